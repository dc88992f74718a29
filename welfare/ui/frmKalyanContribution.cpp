/*
 * The welfare-contribution deposit window. It has a deposit-form header with the amount per person
 * and two post counts, a tick list over the grid, and preview and exit buttons. load() restores
 * the stored header values and lays out the grid, and unloads the window if that fails. The fetch
 * hands the typed boxes to DepositList::fetch; that call may refuse a box, or reset the grid with
 * new rows, which are then all ticked. Preview checks that the year, month and amount still match
 * the fetch before DepositWorkbook writes the list. The refresh button replaces the window with a
 * newly loaded one.
 */
#include "welfare/ui/frmKalyanContribution.h"

#include "controls/XPButton.h"
#include "platform/GridSnapshot.h"
#include "platform/ui/CalculatorButton.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FieldChain.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TickMarks.h"
#include "platform/ui/TickedList.h"
#include "platform/ui/Twips.h"
#include "platform/ui/TypedInput.h"
#include "platform/ui/WindowRegistry.h"
#include "welfare/DepositList.h"
#include "welfare/DepositWorkbook.h"
#include "welfare/StoredHeader.h"
#include "welfare/ui/WelfareHeader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

using namespace DepositList;

namespace {

// Bold in the legacy font and no larger than its design size unless its
// caption asks for more.
XPButton* button(QWidget* parent, const char* name, const QString& caption, double points,
                 int widthTwips, int heightTwips) {
    XPButton* b =
        FormControls::legacyButton(parent, name, caption, points, widthTwips, heightTwips);
    // A fixed size policy keeps the layout from stretching the button past its design size.
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return b;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, const QString& family,
              double points) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    LegacyFont::setLabel(l, caption, family, points);
    return l;
}

// Each box uses the bold legacy font and a fixed 1050-twip width.
QLineEdit* countBox(QWidget* parent, const char* name) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setFont(LegacyFont::font(LegacyFont::fontasy(), 11.25, true));
    b->setFixedWidth(Twips::toPixels(1050));
    return b;
}

} // namespace

frmKalyanContribution::frmKalyanContribution() {
    setObjectName(QStringLiteral("frmKalyanContribution"));
    setWindowTitle(QStringLiteral("Kalyan Deposit"));
    build();
    setWindowState(Qt::WindowMaximized);
}

frmKalyanContribution::~frmKalyanContribution() = default;

void frmKalyanContribution::build() {
    m_header = new WelfareHeader(WelfareHeader::Form::Deposit, this);

    m_refresh = button(this, "XPButton1", QStringLiteral(R"(l/k|m]; ug'{xf];\)"), 12, 1695, 450);
    XPButton* calc = CalculatorButton::create(this, 12);
    calc->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Refresh and the calculator stand left of the fund's name and title.
    m_header->addAtTopLeft(m_refresh);
    m_header->addAtTopLeft(calc);

    m_amount = countBox(this, "txtDepositedAmtPerPerson");
    // A design value that load() overwrites when an amount is stored.
    m_amount->setText(QStringLiteral("500"));
    m_darbandi = countBox(this, "txtDarbandiSankhya");
    m_khali = countBox(this, "txtKhaliSankhya");
    // Inserted in order before the voucher label: amount label, amount, darbandi label, darbandi
    // count, khali label, khali count.
    m_header->addOwnField(label(this, "lblAmountPerPerson",
                                QStringLiteral("l*kf]lh^ /sd k|lt JolSt"), LegacyFont::fontasy(),
                                11.25));
    m_header->addOwnField(m_amount);
    m_header->addOwnField(
        label(this, "lblDarbandi", QStringLiteral("b/jlGb ;+Vof"), LegacyFont::preeti(), 15.75));
    m_header->addOwnField(m_darbandi);
    m_header->addOwnField(
        label(this, "lblKhali", QStringLiteral("vfnL ;+Vof"), LegacyFont::preeti(), 15.75));
    m_header->addOwnField(m_khali);

    m_picChecked = TickMarks::pictureBox(this, "picChecked", TickMarks::ticked());
    m_picUnchecked = TickMarks::pictureBox(this, "picUnchecked", TickMarks::unticked());
    // The two tick pictures stand beside the search box, and TickedList uses them to tick or
    // untick.
    m_header->addBesideSearch(m_picChecked);
    m_header->addBesideSearch(m_picUnchecked);

    m_all = new QCheckBox(this);
    m_all->setObjectName(QStringLiteral("chkAll"));
    // The tick-all box starts checked.
    m_all->setChecked(true);

    m_grid = new FlexGrid(this);
    m_grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_grid->setRows(2);
    m_grid->setFixedRows(1);
    m_grid->setFixedCols(0);
    // The tick list works on the serial, mark-text and mark columns.
    m_ticks = new TickedList(m_grid, {ColSerial, ColMarkText, ColMark});
    m_ticks->pickWith(m_picChecked, m_picUnchecked);
    m_ticks->tickAllWith(m_all);

    m_preview = button(this, "cmdPreview", QStringLiteral("PS;]ndf lgsfNg]"), 14.25, 2535, 495);
    m_exit = button(this, "cmdExit", QStringLiteral("aflx/"), 14.25, 1170, 480);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(Twips::toPixels(195), Twips::toPixels(120), Twips::toPixels(195),
                              Twips::toPixels(120));
    outer->addWidget(m_header);
    auto* allRow = new QHBoxLayout;
    allRow->setContentsMargins(Twips::toPixels(90), 0, 0, 0);
    allRow->addWidget(m_all);
    allRow->addStretch(1);
    outer->addLayout(allRow);
    outer->addWidget(m_grid, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_preview);
    bottom->addStretch(1);
    bottom->addWidget(m_exit);
    outer->addLayout(bottom);

    auto* chain = new FieldChain(this);
    chain->colourOnFocus({m_amount, m_darbandi, m_khali, m_header->txtVoucherNo(),
                          m_header->txtKaryalayaCode(), m_header->txtFind()});

    // The list holds the amount per person it was fetched with.
    m_fetched.addYear(m_header->txt_Year());
    m_fetched.addMonth(m_header->cmbEngMonth());
    // The amount box is registered under AmountRole, so a changed amount also counts as a
    // different list.
    m_fetched.addBox(m_amount, AmountRole);
    // The search box selects rows by their name column.
    m_header->searchIn(m_grid, ColName);
    connect(m_header->cmdjGetEmp(), &XPButton::Click, this,
            &frmKalyanContribution::cmdjGetEmp_Click);
    connect(m_preview, &XPButton::Click, this, &frmKalyanContribution::cmdPreview_Click);
    connect(m_refresh, &XPButton::Click, this, &frmKalyanContribution::XPButton1_Click);
    connect(m_exit, &XPButton::Click, this, &QWidget::close);
}

void frmKalyanContribution::load() {
    // loadGuarded reports whether the body finished without a failure.
    const bool read = loadGuarded([this] {
        StoredHeader::load(db(),
                           {StoredHeader::Key::Year, StoredHeader::Key::WelfareDeposit,
                            StoredHeader::Key::BankCode, StoredHeader::Key::VoucherNo,
                            StoredHeader::Key::DarbandiCount, StoredHeader::Key::KhaliCount},
                           [this](StoredHeader::Key key, const QString& value) {
                               using K = StoredHeader::Key;
                               // The box is chosen by key, and any key not named earlier goes to
                               // m_khali, so this choice must follow the key list above.
                               QLineEdit* box = key == K::Year             ? m_header->txt_Year()
                                                : key == K::WelfareDeposit ? m_amount
                                                : key == K::BankCode       ? m_header->txtBankCode()
                                                : key == K::VoucherNo     ? m_header->txtVoucherNo()
                                                : key == K::DarbandiCount ? m_darbandi
                                                                          : m_khali;
                               box->setText(value);
                           });
        m_grid->setCols(ColCount);
        m_grid->setFontName(QStringLiteral("Comic Sans MS"));
        m_grid->setFontSize(11.25);
        // Widths cover the first eight columns, and the last two of those are hidden with zero.
        // Any column past the eighth keeps its width.
        const int widths[] = {500, 600, 1400, 3000, 3500, 2385, 0, 0};
        for (int c = 0; c < ColCount; ++c) {
            // The code number is text, whether it holds digits or letters.
            if (c <= ColAmount || c == ColSanketNo)
                m_grid->setColAlignment(c, FlexGrid::LeftTop);
            if (c < int(std::size(widths)))
                m_grid->setColWidth(c, widths[c]);
            // headers() must hold at least ColCount entries.
            m_grid->setTextMatrix(0, c, QLatin1String(headers()[c]));
        }
        ColumnFit::widen(m_grid);
    });
    // The fetch would store the boxes' design values over the stored
    // amount, counts, bank code and voucher number: the window does not stay.
    if (!read)
        WindowRegistry::unload<frmKalyanContribution>();
}

// Tick pictures are cleared along with the text, so no mark from the last list stays in row 1.
void frmKalyanContribution::resetGrid() {
    m_grid->setCols(ColCount);
    m_grid->setRows(2);
    // A fetch that lists nobody shows nobody: the one data row is emptied.
    for (int c = 0; c < ColCount; ++c) {
        m_grid->setTextMatrix(1, c, QString());
        m_grid->setCellPicture(1, c, QPixmap());
    }
}

void frmKalyanContribution::cmdjGetEmp_Click() {
    guarded([this] {
        m_header->readBoxes();
        // Every field is passed as typed text; the fetch itself validates them.
        Input in;
        in.month = m_header->period().monthText();
        in.officeCode = m_header->txtKaryalayaCode()->text();
        in.bankCode = m_header->txtBankCode()->text();
        in.amount = m_amount->text();
        in.darbandiCount = m_darbandi->text();
        in.khaliCount = m_khali->text();
        in.voucherNo = m_header->txtVoucherNo()->text();
        // The fetch reads the typed boxes; a refused one gets the focus.
        const Result r = fetch(db(), in, [this](const QString& role, InputRefused& refusal) {
            // Any role other than amount or darbandi is sent to the khali box.
            QWidget* box = role == AmountRole     ? m_amount
                           : role == DarbandiRole ? m_darbandi
                                                  : m_khali;
            TypedInput::refuse(box, refusal);
        });
        // Only a reset replaces the grid. Otherwise the grid stays as it was, and only a message
        // may show.
        if (r.gridReset) {
            resetGrid();
            // Recorded after the reset, so the year, month and amount noted are those the new list
            // was fetched with.
            m_fetched.noteFetch();
            FlexGrid::Fill fill(*m_grid);
            m_grid->setRows(std::max(2, int(r.rows.size()) + 1));
            for (size_t i = 0; i < r.rows.size(); ++i) {
                const Row& row = r.rows[i];
                const int g = int(i) + 1;
                // The texts go in from ColSerial on, with the serial being the grid row: the third
                // fetched row shows "3".
                m_grid->setRowTexts(g,
                                    {QString::number(g), row.computerCode, row.designation,
                                     row.name, row.amount, QStringLiteral("1"), row.id,
                                     row.sanketNo},
                                    ColSerial);
            }
            // Every listed row is ticked once all rows are written.
            m_ticks->tickListed();
        }
        // The message shows whether or not the grid was reset.
        if (!r.message.isEmpty())
            prompts().message(r.message, Prompts::Icon::Information);
    });
}

void frmKalyanContribution::cmdPreview_Click() {
    guarded([this] {
        m_header->readBoxes();
        // Before the snapshot, the period and amount are checked against the fetch.
        m_fetched.checkUnchanged();
        const GridSnapshot grid =
            GridSnapshot::fromCells(m_grid->rows(), m_grid->cols(),
                                    [this](int r, int c) { return m_grid->textMatrix(r, c); });
        DepositWorkbook::exportList(db(), grid, showFailure);
    });
}

// Both pictures are the shared TickMarks images, the same ones the picture boxes show.
const QPixmap& frmKalyanContribution::checkedPicture() const {
    return TickMarks::ticked();
}

const QPixmap& frmKalyanContribution::uncheckedPicture() const {
    return TickMarks::unticked();
}

void frmKalyanContribution::chkAll_Click() {
    // Passes the box's new state to the tick list.
    m_ticks->allClick(m_all->isChecked());
}

void frmKalyanContribution::MSFlexGrid1_Click() {
    m_ticks->gridClick();
}

void frmKalyanContribution::picChecked_Click() {
    // The ticked picture passes false and the unticked picture passes true.
    m_ticks->pictureClick(false);
}

void frmKalyanContribution::picUnchecked_Click() {
    m_ticks->pictureClick(true);
}

void frmKalyanContribution::XPButton1_Click() {
    // The window goes once this click is done; the new one loads afresh.
    WindowRegistry::unload<frmKalyanContribution>();
    WindowRegistry::show<frmKalyanContribution>();
}
