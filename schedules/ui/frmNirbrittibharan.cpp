/*
 * Sets up the retirement-fund window without year, fetch, refresh, calculator or exit controls.
 * The list is fetched as soon as the grid is laid out at load. A disabled, checked chkAll and a
 * ticked picture sit in the extra row. The export passes the grid snapshot to
 * RetirementFund::exportList, which shows refusals as information messages.
 */
#include "schedules/ui/frmNirbrittibharan.h"

#include "platform/Failure.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TickMarks.h"
#include "schedules/RetirementFund.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>

namespace {

ScheduleFrame::Design design() {
    ScheduleFrame::Design d;
    d.name = QStringLiteral("frmNirbrittibharan");
    d.caption = QStringLiteral("Nirbrittibharan Lists");
    d.yearAndMonth = false;
    d.defaultYear = false;
    d.fetch = false;
    d.refresh = false;
    d.calculator = false;
    d.exit = false;
    d.findFont = LegacyFont::fontasy();
    return d;
}

} // namespace

frmNirbrittibharan::frmNirbrittibharan() : ScheduleWindow(design()) {
    // chkAll starts checked and disabled, and is enabled only after the load-time fetch.
    chkAll = new QCheckBox(this);
    chkAll->setObjectName(QStringLiteral("chkAll"));
    chkAll->setChecked(true);
    chkAll->setEnabled(false);
    picChecked = TickMarks::pictureBox(this, "picChecked", TickMarks::ticked());
    extraRow()->addWidget(chkAll);
    extraRow()->addWidget(picChecked);
    // The grid font is set here and again by setUpGrid in layOutGrid.
    MSFlexGrid1->setFontName(QStringLiteral("Times New Roman"));
    MSFlexGrid1->setFontSize(11.25);
}

void frmNirbrittibharan::layOutGrid() {
    setUpGrid(RetirementFund::captions(), {-1, -1, 2500, -1, 4000, 2000, 2000},
              QStringLiteral("Times New Roman"));
    // With no fetch button, laying out the grid is the only place the list is read.
    fetchInto(RetirementFund::ColumnCount,
              [](QList<QStringList>& rows) { RetirementFund::fetchRows(db(), rows); });
    chkAll->setEnabled(true);
}

void frmNirbrittibharan::exportSchedule() {
    guarded([&] {
        // A refusal, such as the wrong template copy, is shown as an information message; a
        // template that cannot be read goes to report.
        RetirementFund::exportList(
            gridTable(),
            [](const QString& text) { prompts().message(text, Prompts::Icon::Information); },
            report);
    });
}
