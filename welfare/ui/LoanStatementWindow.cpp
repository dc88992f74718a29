/*
 * Builds the window shared by the loan statements: the welfare header, an export button and a
 * grid. load() restores stored header values where restoresHeader() allows it, then sets the
 * grid's columns, alignment, widths and headings from LoanStatement::layout for the window's kind.
 * The fetch button reads the header boxes, records the year and month in m_fetched and fills the
 * grid from LoanStatement::fetch. The preview button snapshots the grid and passes it to the
 * subclass's exportGrid. Every handler body runs through guarded.
 */
#include "welfare/ui/LoanStatementWindow.h"

#include "controls/XPButton.h"
#include "platform/GridSnapshot.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FieldChain.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Twips.h"
#include "welfare/StoredHeader.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using LoanStatement::Kind;

LoanStatementWindow::LoanStatementWindow(Kind kind, WelfareHeader::Form form, const char* name,
                                         const QString& caption)
    : m_kind(kind) {
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);

    m_header = new WelfareHeader(form, this);
    // The year box and month list are registered here, so noteFetch can record what a fetch used
    // and a later checkUnchanged can compare against it.
    m_fetched.addYear(m_header->txt_Year());
    m_fetched.addMonth(m_header->cmbEngMonth());
    m_grid = new FlexGrid(this);
    m_grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    // Starts as a 2x2 grid with one fixed row and one fixed column, until load() sets the
    // statement's own column count.
    m_grid->setRows(2);
    m_grid->setCols(2);
    m_grid->setFixedRows(1);
    m_grid->setFixedCols(1);
    // The special-loan grid keeps Times New Roman. The other grids start in the legacy font, and
    // load() then switches them to Comic Sans MS.
    if (kind == Kind::SpecialLoan)
        m_grid->setFontName(QStringLiteral("Times New Roman"));
    else
        m_grid->setFontName(LegacyFont::fontasy());
    m_grid->setFontSize(11.25);

    m_preview = new XPButton(this);
    m_preview->setObjectName(QStringLiteral("cmdPreview"));
    LegacyFont::setCaption(m_preview, QStringLiteral("PS;]ndf lgsfNg]"), LegacyFont::fontasy(),
                           14.25);
    m_preview->setMinimumSize(Twips::toPixels(2835), Twips::toPixels(450));
    m_preview->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(Twips::toPixels(120), Twips::toPixels(120), Twips::toPixels(120),
                              Twips::toPixels(120));
    outer->addWidget(m_header);
    auto* exportRow = new QHBoxLayout;
    exportRow->addStretch(1);
    exportRow->addWidget(m_preview);
    outer->addLayout(exportRow);
    outer->addWidget(m_grid, 1);

    auto* chain = new FieldChain(this);
    chain->colourOnFocus(
        {m_header->txtVoucherNo(), m_header->txtKaryalayaCode(), m_header->txtFind()});

    // The special-loan statement's search box searches nothing.
    if (kind != Kind::SpecialLoan)
        m_header->searchIn(m_grid, LoanStatement::layout(kind).nameColumn);
    connect(m_header->cmdjGetEmp(), &XPButton::Click, this, &LoanStatementWindow::cmdjGetEmp_Click);
    connect(m_preview, &XPButton::Click, this, &LoanStatementWindow::cmdPreview_Click);
    setWindowState(Qt::WindowMaximized);
}

LoanStatementWindow::~LoanStatementWindow() = default;

void LoanStatementWindow::load() {
    guarded([this] {
        if (restoresHeader()) {
            using K = StoredHeader::Key;
            // Only the year, bank code and voucher number are asked for. The callback sends every
            // key other than Year and BankCode to the voucher box, so the key list and that choice
            // must change together.
            StoredHeader::load(db(), {K::Year, K::BankCode, K::VoucherNo},
                               [this](K key, const QString& value) {
                                   (key == K::Year       ? m_header->txt_Year()
                                    : key == K::BankCode ? m_header->txtBankCode()
                                                         : m_header->txtVoucherNo())
                                       ->setText(value);
                               });
        }
        const LoanStatement::Layout& l = LoanStatement::layout(m_kind);
        // Only the first alignedCols columns are left-aligned, and only the columns the layout
        // lists widths for are resized. Headings go into row 0.
        m_grid->setCols(l.loadCols);
        if (m_kind != Kind::SpecialLoan)
            m_grid->setFontName(QStringLiteral("Comic Sans MS"));
        for (int c = 0; c < l.alignedCols; ++c)
            m_grid->setColAlignment(c, FlexGrid::LeftTop);
        for (int c = 0; c < int(l.widths.size()); ++c)
            m_grid->setColWidth(c, l.widths[size_t(c)]);
        for (int c = 0; c < l.headers.size(); ++c)
            m_grid->setTextMatrix(0, c, l.headers[c]);
        // Widening runs last, after the columns, widths and headings are all set.
        ColumnFit::widen(m_grid);
    });
}

void LoanStatementWindow::cmdjGetEmp_Click() {
    guarded([this] {
        // The boxes are read first, so a refused year or date ends the handler before the grid is
        // touched.
        m_header->readBoxes();
        const LoanStatement::Layout& l = LoanStatement::layout(m_kind);
        // The fetch sets its own column count, fetchCols, which may differ from the count load()
        // set.
        m_grid->setCols(l.fetchCols);
        m_grid->setRows(2);
        // A fetch that qualifies nobody shows nobody: the one data row is emptied.
        for (int c = 0; c < m_grid->cols(); ++c)
            m_grid->setTextMatrix(1, c, QString());
        // noteFetch runs before the fetch, so the recorded year and month are the ones the fetch
        // then reads.
        m_fetched.noteFetch();
        const QList<QStringList> rows = LoanStatement::fetch(db(), m_kind);
        {
            // The Fill object lasts only for the row writes and ends at the closing brace, before
            // the name column is widened.
            FlexGrid::Fill fill(*m_grid);
            // Keeps at least two rows, so the heading row always has one data row under it: 0 rows
            // fetched gives 2 grid rows, 5 rows fetched gives 6.
            m_grid->setRows(std::max(2, int(rows.size()) + 1));
            for (int k = 0; k < rows.size(); ++k)
                m_grid->setRowTexts(k + 1, rows[k]);
        }
        // A long name reads whole: the designed width was meant for a narrower font.
        if (l.nameColumn >= 0)
            ColumnFit::widen(m_grid, ColumnFit::Texts::AllRows, {l.nameColumn});
    });
}

GridSnapshot LoanStatementWindow::gridTable() const {
    // The snapshot reads every cell, including the heading row and the fixed column.
    return GridSnapshot::fromCells(m_grid->rows(), m_grid->cols(),
                                   [this](int r, int c) { return m_grid->textMatrix(r, c); });
}

void LoanStatementWindow::cmdPreview_Click() {
    // The subclass's exportGrid reads the header itself and reports its own failures.
    guarded([this] { exportGrid(gridTable()); });
}
