/*
 * Builds the monthly remuneration-tax report window: a year and month picker, fetch, preview and
 * exit buttons, a find box and a grid. load sets the grid's captions and widths. The fetch button
 * empties the grid and fills it one row at a time from TaxReport::fetch for the chosen year and
 * month. The preview button exports the grid's first six columns through TaxReport::exportReport.
 * m_fetched notes the year and month boxes at each fetch, and the preview checks them against it
 * before exporting. Every handler runs under guarded, so a failure is shown rather than thrown out
 * of a signal.
 */
#include "tax/ui/frmParishramikKar.h"

#include "controls/XPButton.h"
#include "platform/GridSnapshot.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"
#include "store/Lookups.h"
#include "tax/TaxReport.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Twips; a column whose caption needs more is widened at load.
constexpr int kWidths[] = {400, 1320, 3000, 2490, 2385, 2235, 1620};

YearMonthBoxes::Design period() {
    YearMonthBoxes::Design d;
    // The year the box shows before load replaces it with the default year from the database.
    d.year = QStringLiteral("2071");
    // A month may be typed as well as picked.
    d.typedMonth = true;
    d.tipColour = true;
    d.yearTwips = 1050;
    d.monthTwips = 1800;
    return d;
}

} // namespace

// The controls take the window as their parent through the layout, in the
// order the layout holds them, which is also the order of the Tab key.
frmParishramikKar::frmParishramikKar(QWidget* parent)
    : QWidget(parent), m_period(nullptr, period()) {
    setObjectName(QStringLiteral("frmParishramikKar"));
    setWindowTitle(QStringLiteral("Kar Katti Report"));
    setWindowFlag(Qt::Window);
    const QString fy = LegacyFont::fontasy();

    auto button = [&](const char* name, const char* caption) {
        auto* b = new XPButton;
        b->setObjectName(QLatin1String(name));
        LegacyFont::setCaption(b, QLatin1String(caption), fy, 14.25);
        b->setMinimumHeight(30);
        b->setMinimumWidth(name == QLatin1String("cmdPreview") ? 190 : 90);
        return b;
    };
    XPButton* preview = button("cmdPreview", "PS;]ndf lgsfNg]");
    XPButton* fetch = button("cmdjGetEmp", "lgsfn");
    XPButton* exit = button("XPButton1", "aflx/");

    m_find = new QLineEdit;
    m_find->setObjectName(QStringLiteral("txtFind"));
    m_find->setFont(LegacyFont::font(fy, 11.25, true));
    m_grid = new FlexGrid;
    m_grid->setObjectName(QStringLiteral("MSFlexGrid1"));

    auto* top = new QHBoxLayout;
    top->addWidget(preview);
    top->addStretch();
    m_period.addTo(top);
    top->addWidget(fetch);
    top->addStretch();
    top->addWidget(exit);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(m_find);
    main->addWidget(m_grid, 1);

    // The year box and month list are registered here, so noteFetch and checkUnchanged compare
    // exactly these two controls.
    m_fetched.addYear(m_period.yearBox());
    m_fetched.addMonth(m_period.monthList());
    connect(fetch, &XPButton::Click, this, [this] { cmdjGetEmp_Click(); });
    connect(preview, &XPButton::Click, this, [this] { cmdPreview_Click(); });
    connect(exit, &XPButton::Click, this, [this] { close(); });
    connect(m_find, &QLineEdit::textChanged, this, [this](const QString& typed) {
        // Each keystroke selects the row whose column 2, the employee name filled by the fetch,
        // starts with the typed text.
        guarded([&] { m_grid->selectPrefixMatch(2, typed); });
    });
    setWindowState(Qt::WindowMaximized);
}

void frmParishramikKar::load() {
    guarded([this] {
        m_period.showYear(GetDefaultYear(db()));
        // One fixed header row and one fixed first column. load lays out 8 columns, and only those
        // below TaxReport::ColumnCount get a width and a caption.
        m_grid->setFixedRows(1);
        m_grid->setFixedCols(1);
        m_grid->setRows(2);
        m_grid->setCols(8);
        m_grid->setFontName(LegacyFont::fontasy());
        const QStringList captions = TaxReport::captions();
        for (int c = 0; c < 8; ++c) {
            m_grid->setColAlignment(c, 0);
            if (c < TaxReport::ColumnCount) {
                m_grid->setColWidth(c, kWidths[c]);
                LegacyFont::setCellText(m_grid, 0, c, captions.at(c));
            }
        }
        // Runs after the captions are in, so each column is widened to fit its caption text.
        ColumnFit::widen(m_grid);
    });
}

void frmParishramikKar::cmdjGetEmp_Click() {
    // A year the calendar does not hold is refused before the list is emptied.
    QString year;
    if (!guarded([&] { year = QString::number(m_period.year()); }))
        return;
    // The grid shrinks to the header plus one emptied row, so a fetch that finds no one still
    // shows a blank row under the captions.
    m_grid->setCols(TaxReport::ColumnCount);
    m_grid->setRows(2);
    for (int c = 0; c < TaxReport::ColumnCount; ++c)
        m_grid->setTextMatrix(1, c, QString());
    // Records the year and month now shown, for the preview's checkUnchanged.
    m_fetched.noteFetch();
    // A failure part-way leaves the rows listed before it.
    FlexGrid::Fill fill(*m_grid);
    guarded([&] {
        int n = 0;
        TaxReport::fetch(db(), year, m_period.monthText(), [this, &n](const TaxReport::Row& r) {
            ++n;
            // The nth row received goes to grid row n, one below the header, and the grid grows by
            // one row each time.
            m_grid->setRows(n + 1);
            for (const auto& [c, text] :
                 {std::pair{0, r.serial}, std::pair{1, r.post}, std::pair{3, r.pan},
                  std::pair{4, r.onePercent}, std::pair{5, r.remuneration}, std::pair{6, r.marker}})
                LegacyFont::setCellText(m_grid, n, c, text);
            // The name alone is written in the Preeti font at size 15. The other cells use
            // setCellText.
            LegacyFont::setCell(m_grid, n, 2, r.name, LegacyFont::preeti(), 15);
        });
    });
}

void frmParishramikKar::cmdPreview_Click() {
    guarded([this] {
        const QString year = QString::number(m_period.year());
        // Called before anything is read from the grid, so a refusal stops the export.
        m_fetched.checkUnchanged();
        // Only the first six columns are taken, so column 6, which holds the row's marker, is left
        // out of the workbook.
        const GridSnapshot grid = GridSnapshot::fromCells(
            m_grid->rows(), qMin(m_grid->cols(), 6),
            [this](int row, int col) { return m_grid->textMatrix(row, col); });
        // showFailure is handed on, so the export reports its own failures through the same
        // message path.
        TaxReport::exportReport(db(), grid, year, m_period.monthText(), showFailure);
    });
}
