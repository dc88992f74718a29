/*
 * The ration payment window. Choosing a month puts that month's calendar days into the days box.
 * The fetch button checks the month and listing, reads the days and refills the grid with the
 * fetched rows. Preview copies the grid into a RationWorkbook export, and double-clicking an
 * amount opens the detail view for that row. m_fetched watches the year box and month list: each
 * fetch notes them, the export first calls checkUnchanged, and the detail view is given the
 * fetched month and year rather than what the boxes show. load sets the default year and lays out
 * an empty grid.
 */
#include "ration/ui/frmRasanBhuktani.h"

#include "controls/XPButton.h"
#include "platform/LegacyText.h"
#include "platform/Settings.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/TypedInput.h"
#include "ration/Deputation.h"
#include "ration/RationSheet.h"
#include "ration/RationSplitStore.h"
#include "ration/RationWorkbook.h"
#include "ration/ui/RationControls.h"
#include "ration/ui/frmDisplayMultipleRationInfo.h"
#include "store/Lookups.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace RationSheet;
using RationControls::box;
using RationControls::button;
using RationControls::label;

namespace {

const QString kTimes = QStringLiteral("Times New Roman");
// The text TypedInput::days is given for the days box.
const QString DaysRole = QStringLiteral("the ration days");

// The column widths of the sheet, in twips.
constexpr int kWidths[ColCount] = {735, 1605, 2415, 1515, 4965, 4965, 1440, 1440, 1440, 1440};

// Each listing option takes a Preeti caption at 14.25 points, bold.
QRadioButton* option(QWidget* parent, const char* name, const QString& caption) {
    auto* o = new QRadioButton(parent);
    o->setObjectName(QLatin1String(name));
    LegacyFont::setCaption(o, caption, LegacyFont::preeti(), 14.25, true);
    return o;
}

// Only the year text of the design is set; the rest stays as the design's defaults.
YearMonthBoxes::Design period() {
    YearMonthBoxes::Design d;
    d.year = QStringLiteral("2067");
    return d;
}

} // namespace

frmRasanBhuktani::frmRasanBhuktani() : m_period(this, period()) {
    setObjectName(QStringLiteral("frmRasanBhuktani"));
    setWindowTitle(QStringLiteral("Rasan Bharpai"));
    const QString fy = LegacyFont::fontasy();

    Label2 = label(this, "Label2", Trim(Settings::reportHeaderLines().at(0)), fy, 11.25, true);
    Label1 = label(this, "Label1", QStringLiteral("/fzg kmf+^jf/L "), fy, 11.25, true);
    QFont underlined = Label1->font();
    underlined.setUnderline(true);
    Label1->setFont(underlined);
    cmdjGetEmp = button(this, "cmdjGetEmp", QStringLiteral("lgsfn"), 11.25);
    txtRationDays = box(this, "txtRationDays", fy, 9.75);
    txtRationDays->setFixedWidth(
        txtRationDays->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    optKajAeko = option(this, "optKajAeko", QStringLiteral("sfh cfPsf] dfq}"));
    optKajAeko->setEnabled(false);
    optKajAeko->setVisible(false);
    optKajGaeko = option(this, "optKajGaeko", QStringLiteral("sfh uPsf] dfq}"));
    optAll = option(this, "optAll", QStringLiteral(";a}"));
    optAll->setChecked(true);
    // Grouped so that exactly one listing is checked at a time; "all" is checked at first.
    auto* options = new QButtonGroup(this);
    for (QRadioButton* o : {optKajAeko, optKajGaeko, optAll})
        options->addButton(o);
    txtFind = box(this, "txtFind", fy, 11.25, true);
    MSFlexGrid1 = RationControls::grid(this);
    cmdExit = button(this, "cmdExit", QStringLiteral("aflx/"), 14.25);
    cmdPreview = button(this, "cmdPreview", QStringLiteral("PS;]ndf lgsfNg]"), 14.25);

    auto* month = new QHBoxLayout;
    month->addStretch(1);
    m_period.addTo(month);
    month->addWidget(cmdjGetEmp);
    month->addWidget(txtRationDays);
    month->addStretch(1);
    auto* optionColumn = new QVBoxLayout;
    optionColumn->addWidget(optKajAeko);
    optionColumn->addWidget(optKajGaeko);
    optionColumn->addWidget(optAll);
    auto* top = new QGridLayout;
    top->addWidget(Label2, 0, 1, Qt::AlignHCenter);
    top->addWidget(Label1, 1, 1, Qt::AlignHCenter);
    top->addLayout(month, 2, 1);
    top->addLayout(optionColumn, 0, 0, 3, 1, Qt::AlignLeft | Qt::AlignBottom);
    top->setColumnStretch(1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdExit);
    bottom->addStretch(1);
    bottom->addWidget(cmdPreview);
    bottom->addStretch(2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(txtFind);
    layout->addWidget(MSFlexGrid1, 1);
    layout->addLayout(bottom);

    // m_fetched watches these two boxes between a fetch and its later uses.
    m_fetched.addYear(m_period.yearBox());
    m_fetched.addMonth(m_period.monthList());
    QComboBox* list = m_period.monthList();
    // currentIndexChanged covers a new month. activated also re-runs the handler when the same
    // month is picked again, which currentIndexChanged does not report, so re-picking a month
    // resets the days.
    connect(list, &QComboBox::currentIndexChanged, this, &frmRasanBhuktani::cmbEngMonth_Click);
    connect(list, &QComboBox::activated, this, [this, list](int index) {
        if (index == list->currentIndex())
            cmbEngMonth_Click();
    });
    connect(cmdjGetEmp, &XPButton::Click, this, &frmRasanBhuktani::cmdjGetEmp_Click);
    connect(cmdPreview, &XPButton::Click, this, &frmRasanBhuktani::cmdPreview_Click);
    connect(cmdExit, &XPButton::Click, this, &QWidget::close);
    connect(MSFlexGrid1, &FlexGrid::DblClick, this, &frmRasanBhuktani::MSFlexGrid1_DblClick);
    resize(Twips::toPixels(11970), Twips::toPixels(8310));
    // The twips size is the restored size; the window opens maximized.
    setWindowState(Qt::WindowMaximized);
}

// Two separate guards, so a failure reading the default year still lets the grid be laid out.
void frmRasanBhuktani::load() {
    guarded([this] { m_period.showYear(GetDefaultYear(db())); });
    guarded([this] { layOutGrid(); });
}

void frmRasanBhuktani::layOutGrid() {
    FlexGrid* g = MSFlexGrid1;
    g->setCols(ColCount);
    g->setRows(2);
    g->setFixedRows(1);
    g->setFixedCols(0);
    g->setFontName(LegacyFont::fontasy());
    const QStringList captions = RationSheet::captions();
    for (int c = 0; c < ColCount; ++c) {
        // Columns up to the place column are aligned left-top; the rest keep the grid's alignment.
        if (c <= ColPlace)
            g->setColAlignment(c, FlexGrid::LeftTop);
        g->setColWidth(c, kWidths[c]);
        LegacyFont::setCellText(g, 0, c, captions.at(c));
    }
    ColumnFit::widen(g);
}

void frmRasanBhuktani::cmbEngMonth_Click() {
    // An index below zero means no month is chosen, and the days box is left as it is.
    if (m_period.monthList()->currentIndex() < 0)
        return;
    // A year the calendar cannot take leaves the days as they were.
    if (const auto days = RationSheet::monthDays(m_period.yearBox()->text(), m_period.monthText()))
        txtRationDays->setText(QString::number(*days));
}

// Month and listing are checked before the year or the days are read. The days box falls back to
// the month's calendar days, or 0 when the calendar cannot take the year.
void frmRasanBhuktani::cmdjGetEmp_Click() {
    guarded([this] {
        Request request;
        request.monthName = m_period.monthText();
        // When both options are somehow checked, GoneOut wins over CameIn; with neither checked,
        // the listing is All.
        request.listing = optKajGaeko->isChecked()  ? Listing::GoneOut
                          : optKajAeko->isChecked() ? Listing::CameIn
                                                    : Listing::All;
        if (const auto refused = RationSheet::refusal(request)) {
            prompts().message(*refused, Prompts::Icon::Information);
            return;
        }
        request.year = QString::number(m_period.year());
        request.monthDays =
            TypedInput::days(txtRationDays, DaysRole,
                             RationSheet::monthDays(request.year, request.monthName).value_or(0));
        FlexGrid* g = MSFlexGrid1;
        const Result result = RationSheet::fetch(db(), request);
        // Noted only after fetch returns, so a fetch that throws leaves the previous fetch's note
        // in place.
        m_fetched.noteFetch();
        {
            FlexGrid::Fill fill(*g);
            g->setCols(ColCount);
            // Reset to the caption row plus one blank row, so an empty result still shows one
            // empty row.
            g->setRows(2);
            // The personal-number column has zero width but keeps its text, which the double-click
            // reads.
            g->setColWidth(ColPfNumber, 0);
            for (int c = 0; c < ColCount; ++c)
                g->setTextMatrix(1, c, QString());
            g->setCellFontName(1, ColName, g->fontName());
            g->setCellFontName(1, ColPlace, g->fontName());
            if (!result.rows.isEmpty())
                g->setRows(int(result.rows.size()) + 1);
            int r = 1;
            for (const Row& row : result.rows) {
                for (int c = 0; c < ColCount; ++c) {
                    // Names are written in Preeti at 15 points. A place found by key is written in
                    // Times New Roman at the cell's current size. Every other cell keeps the
                    // grid's font.
                    if (c == ColName)
                        LegacyFont::setCell(g, r, c, row.cells[c], LegacyFont::preeti(), 15);
                    else if (c == ColPlace && row.placeByKey)
                        LegacyFont::setCell(g, r, c, row.cells[c], kTimes, g->cellFontSize(r, c));
                    else
                        LegacyFont::setCellText(g, r, c, row.cells[c]);
                }
                ++r;
            }
        }
        // The failure is shown after the grid is filled, so the rows the result holds stay on
        // screen.
        if (result.failure)
            prompts().message(result.failure->numberedText());
    });
}

void frmRasanBhuktani::cmdPreview_Click() {
    guarded([this] {
        // The year is read before checkUnchanged, and the export uses this number, not the box's
        // text.
        const QString year = QString::number(m_period.year());
        m_fetched.checkUnchanged();
        const FlexGrid* g = MSFlexGrid1;
        RationWorkbook::Grid grid;
        for (int r = 0; r < g->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < ColCount; ++c)
                cells << (c < g->cols() ? g->textMatrix(r, c) : QString());
            grid.rows.append(cells);
            // Every row gets a place font, the caption row included; without a place column, the
            // grid's font is used.
            grid.placeFonts.append(g->cols() > ColPlace ? g->cellFontName(r, ColPlace)
                                                        : g->fontName());
        }
        const RationWorkbook::Title title{year, m_period.monthText(), GetOfficeName(db()).text(),
                                          GetOfficeAddress(db()).text()};
        // The returned file name is not used here; failures reach the user through showFailure.
        RationWorkbook::exportSheet(grid, title, showFailure);
    });
}

void frmRasanBhuktani::MSFlexGrid1_DblClick() {
    guarded([this] {
        const FlexGrid* g = MSFlexGrid1;
        // Only the amount cell of a data row opens the detail; the caption row and other columns
        // do nothing.
        if (g->row() < 1 || g->col() != ColAmount)
            return;
        const QString personalNumber = g->textMatrix(g->row(), ColPfNumber);
        // An employee with a deputation message sees that message instead of the detail view.
        if (const auto message = Ration::deputationMessage(db(), personalNumber)) {
            prompts().message(*message, Prompts::Icon::Information);
            return;
        }
        // The row is of the month fetched, whatever the boxes show now.
        frmDisplayMultipleRationInfo::openFor({personalNumber, g->textMatrix(g->row(), ColDays),
                                               m_fetched.fetchedText(m_period.monthList()),
                                               m_fetched.fetchedText(m_period.yearBox())});
    });
}
