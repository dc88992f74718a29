/*
 * Lists one employee's stored salary months between two year-and-month bounds and opens any of
 * them in the month detail window. load sizes the window and fills both year boxes with the
 * database's default year. A fetch checks both years, builds the bounds and reads the history. It
 * fills the grid below a hidden row 0 and a header row 1 and stores the employee's personal number
 * in shared state. A double-click on a detail cell writes that row's month key into the shared
 * state the receipt window also reads.
 */
#include "salary/ui/frmSalaryRecords.h"

#include "controls/VbColor.h"
#include "controls/XPButton.h"
#include "platform/Failure.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/TypedInput.h"
#include "platform/ui/WindowRegistry.h"
#include "salary/SalaryRecords.h"
#include "salary/ui/RecordFieldSheet.h"
#include "salary/ui/frm_SalaryDetail.h"
#include "store/Lookups.h"
#include "store/StoredForms.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace SalaryRecords;

namespace {

QLabel* caption(QWidget* parent, const char* name, const char* text) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    LegacyFont::setLabel(label, QString::fromUtf8(text), LegacyFont::fontasy(), 9.75);
    return label;
}

// Holds at most four characters; the starting text stays only when load finds no default year or
// cannot read one.
QLineEdit* yearBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(4);
    box->setFont(LegacyFont::font(LegacyFont::fontasy(), 12, true));
    QPalette p = box->palette();
    p.setColor(QPalette::Base, vbColor(0x80000018)); // the tooltip background
    box->setPalette(p);
    box->setText(QStringLiteral("2067"));
    box->setFixedWidth(60);
    return box;
}

// Items follow MonthTable's order; with index -1 no month is chosen until the user picks one.
QComboBox* monthList(QWidget* parent, const char* name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->setEditable(false);
    LegacyFont::setListFont(list, LegacyFont::fontasy(), 11.25);
    for (const MonthEntry& m : MonthTable())
        LegacyFont::addItem(list, QString::fromUtf8(m.nepName));
    list->setCurrentIndex(-1);
    return list;
}

// The employee's name above the grid: underlined and as wide as its text.
void showName(QLabel* label, const QString& text) {
    // The constructor calls this with empty text so the label has its font before any fetch;
    // adjustSize runs after the underline is set, so the width fits the final font.
    LegacyFont::setDataLabel(label, text, LegacyFont::preeti(), 11.25);
    QFont f = label->font();
    f.setUnderline(true);
    label->setFont(f);
    label->adjustSize();
}

} // namespace

frmSalaryRecords::frmSalaryRecords() {
    RecordFieldSheet::setUpWindow(this, QStringLiteral("frmSalaryRecords"),
                                  QStringLiteral("Salary Records"));

    txtPf = new QLineEdit(this);
    txtPf->setObjectName(QStringLiteral("txtPf"));
    txtPf->setFont(LegacyFont::font(LegacyFont::fontasy(), 11.25));
    txt_Yearfm = yearBox(this, "txt_Yearfm");
    cmbEngMonthfm = monthList(this, "cmbEngMonthfm");
    txt_yearto = yearBox(this, "txt_yearto");
    cmbEngMonthTo = monthList(this, "cmbEngMonthTo");
    cmdjGetEmp = new XPButton(this);
    cmdjGetEmp->setObjectName(QStringLiteral("cmdjGetEmp"));
    LegacyFont::setCaption(cmdjGetEmp, QStringLiteral("lgsfn"), LegacyFont::fontasy(), 14.25);
    cmdjGetEmp->setFixedSize(56, 56);
    lblName = new QLabel(this);
    lblName->setObjectName(QStringLiteral("lblName"));
    showName(lblName, {});

    MSFlexGrid1 = new FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setFontName(LegacyFont::fontasy());
    MSFlexGrid1->setFontSize(11.25);
    // Three rows, two of them fixed: the fetch hides row 0 by giving it zero height and writes the
    // headings into row 1.
    MSFlexGrid1->setRows(3);
    MSFlexGrid1->setFixedRows(2);

    // The fetch button spans both input rows in column 5, and the grid spans all six columns;
    // stretching column 1 and row 2 gives spare space to the number box and the grid.
    auto* layout = new QGridLayout(this);
    layout->addWidget(caption(this, "Label2", "s=;+=sf]if g+="), 0, 0);
    layout->addWidget(txtPf, 0, 1);
    layout->addWidget(txt_Yearfm, 0, 2);
    layout->addWidget(cmbEngMonthfm, 0, 3);
    layout->addWidget(caption(this, "Label1", "b]lv"), 0, 4);
    layout->addWidget(lblName, 1, 0, 1, 2);
    layout->addWidget(txt_yearto, 1, 2);
    layout->addWidget(cmbEngMonthTo, 1, 3);
    layout->addWidget(caption(this, "Label3", ";Dd"), 1, 4);
    layout->addWidget(cmdjGetEmp, 0, 5, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(MSFlexGrid1, 2, 0, 1, 6);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(2, 1);

    connect(cmdjGetEmp, &XPButton::Click, this, &frmSalaryRecords::cmdjGetEmp_Click);
    connect(MSFlexGrid1, &FlexGrid::DblClick, this, &frmSalaryRecords::MSFlexGrid1_DblClick);
}

void frmSalaryRecords::load() {
    setGeometry(Twips::rect(3525, 1785, 6780, 8115));
    guarded([&] {
        if (const std::optional<QString> year = GetDefaultYear(db())) {
            txt_Yearfm->setText(*year);
            txt_yearto->setText(*year);
        }
    });
}

void frmSalaryRecords::cmdjGetEmp_Click() {
    FlexGrid& g = *MSFlexGrid1;
    // A year that is none would only find nothing; say which box is wrong.
    const bool readable = guarded([this] {
        TypedInput::year(txt_Yearfm, QStringLiteral("the first year"));
        TypedInput::year(txt_yearto, QStringLiteral("the last year"));
    });
    // When either year is refused, guarded reports false and the grid, name and shared number keep
    // their previous contents.
    if (!readable)
        return;
    try {
        // Both bounds are built before the grid is touched, so a Failure here leaves the previous
        // listing shown.
        const QString lower = monthBound(txt_Yearfm->text(), cmbEngMonthfm->currentText());
        const QString upper = monthBound(txt_yearto->text(), cmbEngMonthTo->currentText());
        // The grid is cleared before the query, so a query that throws leaves it empty rather than
        // showing the previous employee.
        g.setCols(HistoryCols);
        g.clear();
        const History h = history(db(), txtPf->text(), lower, upper);
        g.setRowHeight(0, 0);
        // With no months, only the two fixed rows remain; the name label and shared personal
        // number still hold the previous fetch's values, since they are set only further down.
        if (h.empty()) {
            g.clear();
            g.setRows(2);
            prompts().message(QStringLiteral("Record Not Found"), Prompts::Icon::Information);
            return;
        }

        FlexGrid::Fill fill(g);
        g.setRows(2);
        for (int c = 0; c < HistoryCols; ++c) {
            LegacyFont::setCellText(&g, 1, c, historyHeaders()[c]);
            g.setColWidth(c, historyWidths()[c]);
        }
        showName(lblName, QStringLiteral("gfdM ") + h.name);
        shared().strPfNumber = h.pfNumber;

        // Each call adds one row at the end: the first month goes to row 2, because setRows(2)
        // left two rows, and the totals row lands after the last month.
        auto append = [&g](const HistoryLine& line) {
            const int r = g.rows();
            g.setRows(r + 1);
            for (int c = 0; c < HistoryCols; ++c)
                LegacyFont::setCellText(&g, r, c, line[c]);
        };
        for (const HistoryLine& line : h.lines)
            append(line);
        append(h.totals);
    } catch (const Failure& e) {
        showFailure(e);
    }
}

void frmSalaryRecords::MSFlexGrid1_DblClick() {
    FlexGrid& g = *MSFlexGrid1;
    try {
        // Only cells in the detail column react; a double-click anywhere else does nothing.
        if (g.col() != HistDetail)
            return;
        // The key is stored before the window is shown and is built from the clicked row's key
        // year and key month cells.
        shared().strMonthKey = historyMonthKey(g.textMatrix(g.row(), HistKeyYear),
                                               g.textMatrix(g.row(), HistKeyMonth));
        WindowRegistry::show<frm_SalaryDetail>();
    } catch (const Failure& e) {
        showFailure(e);
    }
}
