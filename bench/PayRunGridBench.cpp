// The salary window's fetch: the pay run and the filling of its grid, on the
// offscreen platform. Compared with payrun_store, it shows what the grid adds.
#include "Bench.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/WindowRegistry.h"
#include "salary/MonthOptions.h"
#include "salary/ui/frmTolvanemark.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <cstdio>

namespace Bench {

namespace {

// Sets the window's boxes to the month's options, the way a user would.
void setMonth(frmTolvanemark& form, const MonthOptions& o) {
    // Each helper finds a box by its object name: tick goes through the window's checkBox
    // accessor, and type uses findChild for a QLineEdit.
    auto tick = [&](const char* box, bool on) {
        form.checkBox(QLatin1String(box))->setChecked(on);
    };
    auto type = [&](const char* box, const QString& text) {
        form.findChild<QLineEdit*>(QLatin1String(box))->setText(text);
    };
    form.txt_Year()->setText(o.txt_Year);
    // The month is picked by its text; findText returns -1 when no entry matches, and setting
    // index -1 leaves no month selected.
    form.cmbEngMonth()->setCurrentIndex(form.cmbEngMonth()->findText(o.cmbEngMonth));
    tick("chkDashainKharcha", o.chkDashainKharcha);
    tick("chkMahangiBhatta", o.chkMahangiBhatta);
    type("txtMahangiBhatta", o.txtMahangiBhatta);
    tick("chkSportsKar", o.chkSportsKar);
    type("txtSportsPer", o.txtSportsPer);
    tick("chkAtiriktaKar", o.chkAtiriktaKar);
    type("txtAtiriktaKar", o.txtAtiriktaKar);
    tick("chkRahatChanda", o.chkRahatChanda);
    tick("chkSmarakGuthi", o.chkSmarakGuthi);
    type("txtSmarakGuthi", o.txtSmarakGuthi);
    tick("chkPrintPoshakBhatta", o.chkPrintPoshakBhatta);
    type("txtPoshakBhatta", o.txtPoshakBhatta);
    tick("chkRasan", o.chkRasan);
    type("txtRationDays", o.txtRationDays);
    type("txtDarbandiRasan", o.txtDarbandiRasan);
    tick("chkBima", o.chkBima);
    type("txtBima", o.txtBima);
    tick("chkPrintSthaniyaBhatta", o.chkPrintSthaniyaBhatta);
    tick("chkPrintEkPratiKar", o.chkPrintEkPratiKar);
    tick("chkKalyanSanchayaKosh", o.chkKalyanSanchayaKosh);
    tick("chkNirbrittibharan", o.chkNirbrittibharan);
    tick("chkPrabidhikGrade", o.chkPrabidhikGrade);
}

} // namespace

// Each timed run clicks the fetch and then processes events. forgetStoredMonths is passed as the
// step between runs, as payrunStore does, so that every run stores the month afresh.
void payrunGrid(Figure& f) {
    buildRegister(f.n);
    // Prompts the window raises during the runs are collected here and checked once timing ends.
    ScriptedPrompts prompts;
    prompts.setStrict(false);
    frmTolvanemark* form = WindowRegistry::window<frmTolvanemark>();
    // The window is shown so the grid lays out and paints as it does on screen, which gives
    // processEvents that work to do.
    form->showNormal();
    setMonth(*form, benchMonth());
    f.time(
        [form] {
            form->cmdjGetEmp_Click();
            QCoreApplication::processEvents(); // the grid's layout and first paint
        },
        payRunRuns(f.n), forgetStoredMonths);
    // The row count is read before unloadAll, because the window and its grid go away with it.
    const int shownRows = form->MSFlexGrid1()->rows();
    WindowRegistry::unloadAll();
    // The figure fails if any prompt appeared or if the grid holds fewer rows than there are
    // employees.
    if (!prompts.messages().isEmpty() || shownRows < f.n) {
        std::fprintf(stderr, "payrun_grid: %d rows shown, messages: %s\n", shownRows,
                     qPrintable(prompts.messages().join(QStringLiteral(" | "))));
        std::exit(1);
    }
}

} // namespace Bench
