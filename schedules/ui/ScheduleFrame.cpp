/*
 * Builds the window every schedule shares from a Design, from top to bottom: headings, refresh and
 * calculator buttons, year and month boxes with the fetch button, deposit-date boxes, search box,
 * grid, then exit, export and an extra row for the window's own controls. The handlers run their
 * work through guarded, and a fetch or export goes on only when reading the boxes raised no
 * refusal. fetchInto empties the grid, records the fetch in m_fetched, reads rows and lists them
 * even when the read fails. Each window supplies layOutGrid, fetch, exportSchedule and unloadSelf.
 */
#include "schedules/ui/ScheduleFrame.h"

#include "controls/XPButton.h"
#include "platform/Failure.h"
#include "platform/LegacyText.h"
#include "platform/Settings.h"
#include "platform/ui/CalculatorButton.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TickMarks.h"
#include "schedules/ScheduleCommon.h"
#include "store/Lookups.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The underline is set on a copy of the font that LegacyFont::setLabel gave the label, so it has
// to come after that call or it would be replaced.
QLabel* heading(QWidget* parent, const char* name, const QString& text, double points,
                bool underline) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    LegacyFont::setLabel(label, text, LegacyFont::fontasy(), points, true);
    if (underline) {
        QFont f = label->font();
        f.setUnderline(true);
        label->setFont(f);
    }
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

} // namespace

ScheduleFrame::ScheduleFrame(const Design& design) : m_design(design) {
    setObjectName(design.name);
    setWindowTitle(design.caption);

    // With no heading in the design, Label2 takes the first header line, trimmed; value(0) gives
    // empty text when the setting has no lines.
    const QString heading2 =
        design.heading.isEmpty() ? Trim(Settings::reportHeaderLines().value(0)) : design.heading;
    Label2 = heading(this, "Label2", heading2, design.titlePoints, false);
    Label1 = heading(this, "Label1", design.title, design.titlePoints, true);
    // A window without a title carries no headings.
    Label1->setVisible(!design.title.isEmpty());
    Label2->setVisible(!design.title.isEmpty());

    // Only column 1 stretches, which keeps the headings centred. Column 0 holds refresh in row 0
    // and the calculator in row 1, row 2 holds the period and fetch row, and column 2 holds the
    // date boxes.
    auto* top = new QGridLayout;
    top->setColumnStretch(1, 1);
    top->addWidget(Label2, 0, 1, Qt::AlignHCenter);
    top->addWidget(Label1, 1, 1, Qt::AlignHCenter);
    if (design.refresh) {
        XPButton1 =
            FormControls::legacyButton(this, "XPButton1", QStringLiteral("l/k|m]; ug'{xf];\\"),
                                       design.buttonPoints, 1695, 450);
        top->addWidget(XPButton1, 0, 0);
        connect(XPButton1, &XPButton::Click, this, &ScheduleFrame::XPButton1_Click);
    }
    if (design.calculator) {
        top->addWidget(CalculatorButton::create(this, design.buttonPoints,
                                                design.calculatorRuns
                                                    ? CalculatorButton::Press::Starts
                                                    : CalculatorButton::Press::DoesNothing),
                       1, 0);
    }

    auto* choose = new QHBoxLayout;
    choose->addStretch(1);
    if (design.yearAndMonth) {
        YearMonthBoxes::Design period;
        period.year = design.designYear;
        period.tipColour = true;
        period.yearTwips = 735;
        period.monthTwips = 1800;
        // m_period exists only for yearAndMonth designs; monthChosen and period() dereference it,
        // so only those windows may call them.
        m_period.emplace(this, period);
        m_period->addTo(choose);
        // The year box and month list are registered with m_fetched so that the export's
        // checkUnchanged can compare them against the fetch.
        m_fetched.addYear(m_period->yearBox());
        m_fetched.addMonth(m_period->monthList());
    }
    if (design.fetch) {
        cmdjGetEmp = FormControls::legacyButton(this, "cmdjGetEmp", QStringLiteral("lgsfn"),
                                                design.buttonPoints, 1320, 450);
        choose->addWidget(cmdjGetEmp);
        connect(cmdjGetEmp, &XPButton::Click, this, &ScheduleFrame::cmdjGetEmp_Click);
    }
    choose->addStretch(1);
    top->addLayout(choose, 2, 1);

    if (design.dateBoxes != DateBoxes::None) {
        // The fetch button is handed to the date boxes and is still null here when the design has
        // no fetch.
        m_date.emplace(this, QStringLiteral("txtStartDate(%1)"), cmdjGetEmp,
                       design.dateBoxes == DateBoxes::Full ? DepositDateBoxes::Habits::Full
                                                           : DepositDateBoxes::Habits::AdvanceOnly);
        auto* date = new QHBoxLayout;
        m_date->addTo(date);
        top->addLayout(date, 2, 2, Qt::AlignRight);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->setFont(LegacyFont::font(design.findFont, 11.25, true));
    txtFind->setVisible(design.find);
    layout->addWidget(txtFind);
    // The box may still be shown with searchColumn -1, but then typing in it does nothing.
    if (design.searchColumn >= 0)
        connect(txtFind, &QLineEdit::textChanged, this, &ScheduleFrame::txtFind_Change);

    MSFlexGrid1 = new FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setFixedCols(0);
    layout->addWidget(MSFlexGrid1, 1);

    auto* bottom = new QHBoxLayout;
    if (design.exit) {
        cmdExit =
            FormControls::legacyButton(this, "cmdExit", QStringLiteral("aflx/"), 14.25, 1170, 480);
        bottom->addWidget(cmdExit);
        connect(cmdExit, &XPButton::Click, this, &ScheduleFrame::cmdExit_Click);
    }
    bottom->addStretch(1);
    cmdPreview = FormControls::legacyButton(this, "cmdPreview", QStringLiteral("PS;]ndf lgsfNg]"),
                                            14.25, 2535, 495);
    bottom->addWidget(cmdPreview);
    connect(cmdPreview, &XPButton::Click, this, &ScheduleFrame::cmdPreview_Click);
    m_extra = new QHBoxLayout;
    bottom->addLayout(m_extra);
    bottom->addStretch(1);
    layout->addLayout(bottom);

    setWindowState(Qt::WindowMaximized);
}

void ScheduleFrame::load() {
    guarded([&] {
        // The stored default year is shown only when the window has year boxes and asks for it.
        if (m_design.defaultYear && m_period)
            m_period->showYear(GetDefaultYear(db()));
        layOutGrid();
    });
}

void ScheduleFrame::txtFind_Change() {
    guarded([&] { MSFlexGrid1->selectPrefixMatch(m_design.searchColumn, txtFind->text()); });
}

void ScheduleFrame::cmdjGetEmp_Click() {
    // guarded returns false when readBoxes refused a year or date, and then nothing is fetched.
    if (guarded([&] { readBoxes(); }))
        fetch();
}

void ScheduleFrame::cmdPreview_Click() {
    // With periodInWorkbook, a year or month changed since the fetch is refused here, before
    // anything is exported.
    const bool ready = guarded([&] {
        readBoxes();
        if (m_design.periodInWorkbook)
            m_fetched.checkUnchanged();
    });
    if (ready)
        exportSchedule();
}

void ScheduleFrame::readBoxes() const {
    if (m_period) {
        // The values are discarded; these calls are made only for their refusal. sheetYear refuses
        // an empty year too, otherwise only a typed year that cannot be used.
        if (m_design.sheetYear)
            m_period->year();
        else
            m_period->yearIfTyped();
    }
    if (m_date)
        m_date->date();
}

void ScheduleFrame::XPButton1_Click() {
    unloadSelf(true);
}

void ScheduleFrame::cmdExit_Click() {
    unloadSelf(false);
}

// The snapshot copies every cell's text through the grid pointer at this moment, so the export
// reads no live control.
GridSnapshot ScheduleFrame::gridTable() const {
    const FlexGrid* g = MSFlexGrid1;
    return GridSnapshot::fromCells(g->rows(), g->cols(),
                                   [g](int r, int c) { return g->textMatrix(r, c); });
}

void ScheduleFrame::setUpGrid(const QStringList& captions, const QList<int>& widths,
                              const QString& fontName, int cols) {
    FlexGrid* g = MSFlexGrid1;
    // The grid gets the larger of the caption count and cols: 3 captions with cols 5 give 5
    // columns, and only the first 3 get a caption, width and alignment.
    g->setCols(qMax(int(captions.size()), cols));
    g->setRows(2);
    g->setFixedRows(1);
    g->setFixedCols(0);
    g->setFontName(fontName);
    for (int c = 0; c < captions.size(); ++c) {
        g->setColAlignment(c, FlexGrid::LeftTop);
        LegacyFont::setCellText(g, 0, c, captions.at(c));
        // A width list shorter than the captions, or -1, gives the default width; {500} for three
        // captions sets only column 0.
        const int width = c < widths.size() ? widths.at(c) : -1;
        g->setColWidth(c, width < 0 ? FlexGrid::defaultColWidth : width);
    }
    ColumnFit::widen(g);
}

void ScheduleFrame::clearRows(int cols) {
    FlexGrid* g = MSFlexGrid1;
    // Two rows drop every listed row, and row 1 loses both its text and any tick picture left in
    // it.
    g->setCols(cols);
    g->setRows(2);
    for (int c = 0; c < cols; ++c) {
        g->setTextMatrix(1, c, QString());
        g->setCellPicture(1, c, QPixmap());
    }
}

void ScheduleFrame::fillRows(const QList<QStringList>& rows, int cols) {
    FlexGrid* g = MSFlexGrid1;
    FlexGrid::Fill fill(*g);
    clearRows(cols);
    // Rows plus the header, and at least two: no rows give 2 (header and one empty row), three
    // rows give 4.
    g->setRows(qMax(2, int(rows.size()) + 1));
    for (int r = 0; r < rows.size(); ++r)
        g->setRowTexts(r + 1, rows.at(r));
}

void ScheduleFrame::fetchInto(int cols, const std::function<void(QList<QStringList>&)>& read) {
    QList<QStringList> rows;
    guarded([&] {
        clearRows(cols);
        // The fetch is noted before reading, so a read that fails still counts as the fetch the
        // export compares against.
        m_fetched.noteFetch();
        try {
            read(rows);
        } catch (const Failure&) {
            fillRows(rows, cols);
            throw;
        }
        fillRows(rows, cols);
    });
}

void ScheduleFrame::addTicks(const TickedList::Design& design) {
    // The two tick pictures go into the extra row before the TickedList is built, so windows can
    // hand them on to it afterwards.
    picChecked = TickMarks::pictureBox(this, "picChecked", TickMarks::ticked());
    picUnchecked = TickMarks::pictureBox(this, "picUnchecked", TickMarks::unticked());
    m_extra->addWidget(picChecked);
    m_extra->addWidget(picUnchecked);
    m_ticks = new TickedList(MSFlexGrid1, design);
}

void ScheduleFrame::report(const Failure& e) {
    showFailure(e);
}

bool ScheduleFrame::monthChosen() const {
    // A month counts as chosen when the month list shows any text.
    if (!m_period->monthText().isEmpty())
        return true;
    prompts().message(ScheduleCommon::NoMonthMessage, Prompts::Icon::Information);
    return false;
}
