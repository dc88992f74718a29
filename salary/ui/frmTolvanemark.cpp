#include "salary/ui/frmTolvanemark.h"

#include "ui_frmTolvanemark.h"

#include "controls/XPButton.h"
#include "platform/Failure.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FieldChain.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/TypedInput.h"
#include "platform/ui/WindowRegistry.h"
#include "salary/MonthDays.h"
#include "salary/MonthOptions.h"
#include "salary/PayRun.h"
#include "salary/SalaryFormSettings.h"
#include "salary/ui/AllowanceBoxes.h"
#include "salary/ui/PayRunHooks.h"
#include "store/Lookups.h"
#include "store/StoredForms.h"
#include "store/StoredSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>

using namespace PaySheet;

namespace {

void inform(const QString& text) {
    prompts().message(text, Prompts::Icon::Information);
}

const QString DearnessRole = QStringLiteral("the dearness allowance");

QString storeFailedText() {
    return QStringLiteral("The month's salary records could not be stored; the records stored "
                          "before for this month are kept as they were.");
}

bool ticked(const QCheckBox* box) {
    return box->checkState() == Qt::Checked;
}

// Keeps the wait cursor up while the run blocks the window.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

frmTolvanemark::frmTolvanemark() : m_ui(std::make_unique<Ui::frmTolvanemark>()) {
    m_ui->setupUi(this);
    setWindowState(Qt::WindowMaximized);
    m_ui->txtSportsPer->hide();
    m_ui->txtOrderId_1->hide();
    m_ui->txtDarbandiRasan->setEnabled(false);
    m_ui->MSFlexGrid1->setFixedCols(0);
    m_ui->cmbEngMonth->setEditable(false);
    for (const MonthEntry& m : MonthTable())
        LegacyFont::addItem(m_ui->cmbEngMonth, QString::fromLatin1(m.nepName));
    m_ui->cmbEngMonth->setCurrentIndex(-1);
    m_filledRationDays = m_ui->txtRationDays->text();
    m_fetched.addYear(m_ui->txt_Year);
    m_fetched.addMonth(m_ui->cmbEngMonth);
    setLegacyCaptions();
    // Laid out for the legacy fonts: in a wider font the window spreads over
    // the screen's width so that every caption and the year show whole.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        TextFit::widenToFit(this, screen->availableGeometry().width());

    // The year and month boxes carry the tooltip colour when not focused.
    const QColor tip = palette().color(QPalette::ToolTipBase);
    FieldChain::setBackColour(m_ui->txt_Year, tip);
    QPalette month = m_ui->cmbEngMonth->palette();
    month.setColor(QPalette::Base, tip);
    month.setColor(QPalette::Button, tip); // a closed list is drawn as a button
    m_ui->cmbEngMonth->setPalette(month);
    auto* chain = new FieldChain(this);
    chain->colourOnFocus({m_ui->txt_Year}, tip);
    chain->colourOnFocus({m_ui->txtMahangiBhatta, m_ui->txtSportsPer, m_ui->txtAtiriktaKar,
                          m_ui->txtSmarakGuthi, m_ui->txtPoshakBhatta, m_ui->txtRationDays,
                          m_ui->txtBima, m_ui->txtSNn, m_ui->txtFind, m_ui->txtFindEnglish});
    chain->enter(m_ui->txt_Year, m_ui->cmbEngMonth);
    chain->enter(m_ui->cmbEngMonth, m_ui->cmdjGetEmp);

    // The lookups' own messages (a missing office ration rate) go to a box.
    setLookupMessenger(inform);
    connectHandlers();
}

frmTolvanemark::~frmTolvanemark() = default;

void frmTolvanemark::setLegacyCaptions() {
    const QString fontasy = LegacyFont::fontasy();
    Ui::frmTolvanemark& u = *m_ui;
    for (QCheckBox* box :
         {u.chkDashainKharcha, u.chkMahangiBhatta, u.chkSportsKar, u.chkAtiriktaKar,
          u.chkRahatChanda, u.chkSmarakGuthi, u.chkPrintPoshakBhatta, u.chkRasan, u.chkBima})
        LegacyFont::setDesignedCaption(box, fontasy, 11.25);
    u.chkBima->setToolTip(LegacyFont::displayText(QStringLiteral(";falws ladf ")));

    LegacyFont::setDesignedCaption(u.fraPrintOptions, fontasy, 14.25, true);
    for (QCheckBox* box :
         {u.chkPrintKasamSapati, u.chkPrintSportsKar, u.chkPrintMahangi, u.chkPrintSthaniyaBhatta,
          u.chkPrintAtiriktaKar, u.chkPrintEkPratiKar, u.chkPrintBrittiBikash, u.chkKalyan,
          u.chkPrintAwash, u.chkPrintBidhut, u.chkKalyanSanchayaKosh, u.chkPrabidhikGrade})
        LegacyFont::setDesignedCaption(box, fontasy, 9.75);
    LegacyFont::setDesignedCaption(u.chkNirbrittibharan, LegacyFont::preeti(), 15.75);

    LegacyFont::setDesignedCaption(u.cmdjGetEmp, fontasy, 14.25);
    LegacyFont::setDesignedCaption(u.cmdReceipt, fontasy, 14.25);
    for (XPButton* b :
         {u.cmdExit, u.XPButton1, u.btnBharpai, u.cmdPreview1, u.cmdBankAcc, u.cmdPreview})
        LegacyFont::setDesignedCaption(b, fontasy, 14.25, true);

    u.txt_Year->setFont(LegacyFont::font(fontasy, 12, true));
    LegacyFont::setListFont(u.cmbEngMonth, fontasy, 11.25);
    u.txtDarbandiRasan->setFont(LegacyFont::font(fontasy, 9.75));
    u.txtBima->setFont(LegacyFont::font(fontasy, 9.75));
    u.txtSNn->setFont(LegacyFont::font(fontasy, 11.25));
    u.txtFind->setFont(LegacyFont::font(LegacyFont::preeti(), 15.75, true));
    u.txtFindEnglish->setFont(LegacyFont::font(QStringLiteral("Times New Roman"), 12, true));
    u.txtOrderId_1->setFont(LegacyFont::font(fontasy, 12));
}

void frmTolvanemark::connectHandlers() {
    Ui::frmTolvanemark& u = *m_ui;
    // Change handlers run also when code sets a box: the month's rules chain
    // through them.
    connect(u.cmdjGetEmp, &XPButton::Click, this, &frmTolvanemark::cmdjGetEmp_Click);
    connect(u.cmbEngMonth, &QComboBox::currentIndexChanged, this,
            &frmTolvanemark::cmbEngMonth_Click);
    // Picking the month shown again recomputes its days too (after a new year).
    connect(u.cmbEngMonth, &QComboBox::activated, this, [this](int index) {
        if (index == m_ui->cmbEngMonth->currentIndex())
            cmbEngMonth_Click();
    });
    connect(u.txt_Year, &QLineEdit::textChanged, this, &frmTolvanemark::txt_Year_Change);
    connect(u.chkAtiriktaKar, &QCheckBox::stateChanged, this,
            &frmTolvanemark::chkAtiriktaKar_Click);
    connect(u.chkBima, &QCheckBox::stateChanged, this, &frmTolvanemark::chkBima_Click);
    // The percent shows while the incentive is on, so that the user sees
    // what the fetch reads, and a refusal of it can take the focus there.
    connect(u.chkSportsKar, &QCheckBox::stateChanged, this,
            [this] { m_ui->txtSportsPer->setVisible(ticked(m_ui->chkSportsKar)); });
    connect(u.chkMahangiBhatta, &QCheckBox::stateChanged, this,
            &frmTolvanemark::chkMahangiBhatta_Click);
    connect(u.txtMahangiBhatta, &QLineEdit::textChanged, this,
            &frmTolvanemark::txtMahangiBhatta_Change);
    connect(u.cmdExit, &XPButton::Click, this, &QWidget::close);

    connect(u.cmdReceipt, &XPButton::Click, this, [this] { PayRunHooks::openReceipt(*this); });
    connect(u.XPButton1, &XPButton::Click, this, [this] { PayRunHooks::openRationPayment(*this); });
    connect(u.btnBharpai, &XPButton::Click, this,
            [this] { PayRunHooks::exportReceiptSheet(*this); });
    connect(u.cmdPreview1, &XPButton::Click, this,
            [this] { PayRunHooks::exportOlderReceiptSheet(*this); });
    connect(u.cmdPreview, &XPButton::Click, this,
            [this] { PayRunHooks::exportPaymentList(*this); });
    connect(u.cmdBankAcc, &XPButton::Click, this, [this] { PayRunHooks::exportBankList(*this); });
    const std::pair<QLineEdit*, int> searches[] = {
        {u.txtSNn, ColSerial}, {u.txtFind, ColName}, {u.txtFindEnglish, ColEngName}};
    for (const auto& [box, column] : searches)
        connect(box, &QLineEdit::textChanged, this, [this, column](const QString& text) {
            PayRunHooks::searchGrid(*this, column, text);
        });
    connect(u.MSFlexGrid1, &FlexGrid::DblClick, this,
            [this] { PayRunHooks::explainRation(*this); });
}

// ---- load ------------------------------------------------------------------------

void frmTolvanemark::load() {
    Ui::frmTolvanemark& u = *m_ui;
    LegacyFont::setCaption(u.btnBharpai, QStringLiteral(R"(tna e/kfO{ agfpg'xf];\)"),
                           LegacyFont::fontasy(), 14.25, true);

    SalaryFormSettings s;
    if (!loadGuarded([&s] { s = SalaryFormSettings::load(db()); })) {
        // The fetch would store the design year, dearness and incentive over
        // the stored ones, and an export the print options: it does not stay.
        WindowRegistry::unload<frmTolvanemark>();
        return;
    }
    for (const SalaryFormSettings::Flag& f : s.printFlags)
        if (QCheckBox* box = checkBox(f.box))
            box->setChecked(f.ticked);
    if (s.year)
        u.txt_Year->setText(*s.year);
    if (s.dearnessOn) {
        {
            // Restored, not chosen: the amount below stores it with the switch.
            const QSignalBlocker restoring(u.chkMahangiBhatta);
            u.chkMahangiBhatta->setChecked(true);
        }
        u.txtMahangiBhatta->setVisible(true);
        if (s.dearnessAmount) {
            u.txtMahangiBhatta->setText(*s.dearnessAmount);
            m_storedDearness = *s.dearnessAmount;
        }
    }
    if (s.incentiveOn) {
        u.chkSportsKar->setChecked(*s.incentiveOn);
        if (*s.incentiveOn)
            u.txtSportsPer->setVisible(true);
        u.txtSportsPer->setText(s.incentivePercent);
    }
    if (s.rationRate)
        u.txtDarbandiRasan->setText(*s.rationRate);
    if (s.insurance)
        u.txtBima->setText(*s.insurance);
    if (!s.error.isEmpty())
        prompts().message(s.error);
}

// ---- month options ---------------------------------------------------------------

void frmTolvanemark::cmbEngMonth_Click() {
    if (m_ui->cmbEngMonth->currentIndex() < 0)
        return;
    m_filledRationDays =
        RationDaysOfMonth(m_ui->txt_Year->text(), m_ui->cmbEngMonth->currentText());
    m_ui->txtRationDays->setText(m_filledRationDays);
}

void frmTolvanemark::txt_Year_Change() {
    if (m_ui->txtRationDays->text() == m_filledRationDays)
        cmbEngMonth_Click();
}

void frmTolvanemark::chkAtiriktaKar_Click() {
    if (ticked(m_ui->chkRahatChanda) && ticked(m_ui->chkAtiriktaKar)) {
        inform(QStringLiteral("Rahat and atirikta kar cannot be true at a time"));
        m_ui->chkAtiriktaKar->setChecked(false);
    }
}

void frmTolvanemark::chkBima_Click() {
    guarded([this] {
        if (!ticked(m_ui->chkBima)) {
            m_ui->txtBima->setVisible(false);
            return;
        }
        m_ui->txtBima->setVisible(true);
        m_ui->txtBima->setText(NumberText(GetBimaAmount(db())));
    });
}

// The switch is kept at once, with the amount, as the amount's edits are:
// the setting stored is always the one shown.
void frmTolvanemark::chkMahangiBhatta_Click() {
    m_ui->txtMahangiBhatta->setVisible(ticked(m_ui->chkMahangiBhatta));
    txtMahangiBhatta_Change();
}

// Every edit is kept at once, so the stored amount is always the one shown;
// an amount without its switch is kept as 0. A text that is no amount (yet:
// a sign typed first, or letters) is not kept; the fetch refuses it.
// An edit that cannot be stored is told, and the box goes back to the stored
// amount, so that what it shows is what the pay run will use.
void frmTolvanemark::txtMahangiBhatta_Change() {
    QLineEdit* box = m_ui->txtMahangiBhatta;
    guarded([this, box] {
        const bool on = ticked(m_ui->chkMahangiBhatta);
        if (!on && box->text() != QLatin1String("0")) {
            box->setText(QStringLiteral("0")); // its own change stores it
            return;
        }
        const QString typed = box->text();
        double amount = 0;
        try {
            amount = TypedValue::amount(typed, DearnessRole, TypedValue::Empty::Zero);
        } catch (const InputRefused&) {
            return;
        }
        try {
            PayRun::storeDearnessAllowance(db(), on, amount);
        } catch (const Failure&) {
            try {
                m_storedDearness = StoredSettings::dearnessAllowanceText(db()).value_or(QString());
            } catch (const Failure&) {
                // Unreadable too: the last amount known to be stored.
            }
            const QSignalBlocker quiet(box);
            box->setText(m_storedDearness);
            throw;
        }
        m_storedDearness = typed;
    });
}

// ---- fetch -----------------------------------------------------------------------

MonthOptions frmTolvanemark::monthOptions() const {
    const Ui::frmTolvanemark& u = *m_ui;
    MonthOptions o;
    o.txt_Year = u.txt_Year->text();
    o.cmbEngMonth = u.cmbEngMonth->currentText();
    AllowanceBoxes::read(u, o);
    o.chkRahatChanda = ticked(u.chkRahatChanda);
    o.chkSmarakGuthi = ticked(u.chkSmarakGuthi);
    o.txtSmarakGuthi = u.txtSmarakGuthi->text();
    o.chkRasan = ticked(u.chkRasan);
    o.txtRationDays = u.txtRationDays->text();
    o.txtDarbandiRasan = u.txtDarbandiRasan->text();
    o.chkBima = ticked(u.chkBima);
    o.txtBima = u.txtBima->text();
    o.chkPrintSthaniyaBhatta = ticked(u.chkPrintSthaniyaBhatta);
    o.chkPrintEkPratiKar = ticked(u.chkPrintEkPratiKar);
    o.chkKalyanSanchayaKosh = ticked(u.chkKalyanSanchayaKosh);
    o.chkNirbrittibharan = ticked(u.chkNirbrittibharan);
    o.chkPrabidhikGrade = ticked(u.chkPrabidhikGrade);
    return o;
}

// The boxes the fetch will use, read as what they hold, once: the run uses
// the numbers read. A refusal names the box and ends the fetch before
// anything is stored. An empty month, year or additional tax is left to the
// run, which refuses it with its own message; a box whose option is off is
// not used, so it is not read.
void frmTolvanemark::readTypedOptions(MonthOptions& o) {
    Ui::frmTolvanemark& u = *m_ui;
    if (u.cmbEngMonth->currentText().isEmpty())
        return;
    if (!u.txt_Year->text().isEmpty())
        TypedInput::year(u.txt_Year, QStringLiteral("the year"));
    o.amounts = readAmounts(o, [this](const char* box, InputRefused& refusal) {
        TypedInput::refuse(findChild<QWidget*>(QLatin1String(box)), refusal);
    });
}

void frmTolvanemark::cmdjGetEmp_Click() {
    PayRun::Result r;
    const bool ran = guarded([&] {
        MonthOptions o = monthOptions();
        readTypedOptions(o);
        WaitCursor wait;
        r = PayRun::run(db(), o);
        if (r.txtBima)
            m_ui->txtBima->setText(*r.txtBima);
        if (r.txtMahangiBhatta)
            m_ui->txtMahangiBhatta->setText(*r.txtMahangiBhatta);
        if (r.laidOut) {
            showSheet(r);
            m_fetched.noteFetch();
        }
    });
    if (!ran)
        return;
    for (const QString& m : r.messages)
        inform(m);
    if (!r.storeError.isEmpty())
        prompts().message(storeFailedText() + QLatin1Char('\n') + r.storeError);
}

// The sheet as the run laid it out: the header row, then every row built, or
// one empty row when there are none.
void frmTolvanemark::showSheet(const PayRun::Result& r) {
    FlexGrid* g = m_ui->MSFlexGrid1;
    FlexGrid::Fill fill(*g);
    g->clear(); // the previous sheet goes with its cell fonts
    g->setCols(ColCount);
    g->setFontName(LegacyFont::fontasy());
    for (int c = 0; c <= ColDearness; ++c)
        g->setColAlignment(c, FlexGrid::LeftTop);
    for (int c = 0; c < ColCount; ++c) {
        LegacyFont::setCellText(g, 0, c, r.headers[c]);
        if (r.widths[c] >= 0)
            g->setColWidth(c, r.widths[c]);
    }
    // The headings were measured for the legacy fonts: a wider font gets
    // wider columns, never narrower ones.
    ColumnFit::widen(g);
    g->setRows(std::max<int>(2, int(r.rows.size()) + 1));
    LegacyFont::setCellTexts(g, 1, r.rows.table());
    for (int i = 0; i < int(r.rows.size()); ++i) {
        const RowKind kind = r.rows.kind(size_t(i));
        for (int c = 0; c < ColCount; ++c)
            if (const std::optional<CellFont> font = cellFont(kind, c))
                g->setCellFont(i + 1, c, font->family, font->pointSize);
    }
}

// ---- accessors -------------------------------------------------------------------

FlexGrid* frmTolvanemark::MSFlexGrid1() const {
    return m_ui->MSFlexGrid1;
}

QLineEdit* frmTolvanemark::txt_Year() const {
    return m_ui->txt_Year;
}

QComboBox* frmTolvanemark::cmbEngMonth() const {
    return m_ui->cmbEngMonth;
}

QCheckBox* frmTolvanemark::checkBox(const QString& name) const {
    return findChild<QCheckBox*>(name);
}
