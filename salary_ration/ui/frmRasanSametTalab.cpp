/*
 * Shows a window that fetches the older pay sheet from the staff register into a grid and exports
 * it. The fetch button lays out the grid afresh, checks the typed options, reads them and shows
 * the computed rows; only after the options read cleanly is the fetch noted in m_fetched, which
 * both exports hand to PaySheetHandlers::sheetToExport. The receipt-sheet preview takes its print
 * options from the tick boxes, and the page-subtotal workbook takes the year, the month and the
 * working folder. load runs after construction: it fills the year and dearness boxes from the
 * stored settings, or closes the window when they cannot be read.
 */
#include "salary_ration/ui/frmRasanSametTalab.h"

#include "controls/XPButton.h"
#include "platform/GridSnapshot.h"
#include "platform/ui/CalculatorButton.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FieldChain.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TypedInput.h"
#include "platform/ui/WindowRegistry.h"
#include "salary/ui/AllowanceBoxes.h"
#include "salary/ui/PaySheetHandlers.h"
#include "salary/ui/frmTolvanemark.h"
#include "salary_ration/OlderPaySheet.h"
#include "salary_ration/OlderReceiptSheet.h"
#include "salary_ration/PageSubtotalWorkbook.h"
#include "ui_frmRasanSametTalab.h"

#include <QDir>

using namespace OlderPaySheet;

namespace {

bool ticked(const QAbstractButton* box) {
    return box->isChecked();
}

} // namespace

frmRasanSametTalab::frmRasanSametTalab() : m_ui(std::make_unique<Ui::frmRasanSametTalab>()) {
    Ui::frmRasanSametTalab& u = *m_ui;
    u.setupUi(this);
    setWindowState(Qt::WindowMaximized);
    setCaptions();

    // These are design values for the year and month boxes; load replaces the design year with the
    // stored one.
    YearMonthBoxes::Design period;
    period.year = QStringLiteral("2067");
    period.typedMonth = true;
    period.tipColour = true;
    period.yearTwips = 735;
    period.yearStretches = true;
    m_period.emplace(u.txt_Year, u.cmbEngMonth, period);
    // The year and month boxes are registered with m_fetched, which the exports pass on when they
    // check the sheet shown.
    m_fetched.addYear(u.txt_Year);
    m_fetched.addMonth(u.cmbEngMonth);
    // The default-tax box, its amount and its label stay disabled, though sheetOptions still reads
    // them.
    for (QWidget* w : {static_cast<QWidget*>(u.chkDefaultTax), static_cast<QWidget*>(u.txtDefTax),
                       static_cast<QWidget*>(u.Label1)})
        w->setEnabled(false);
    u.txtOrderId_1->hide();

    // Chains the year box to the month box, and the month box to the fetch button.
    auto* chain = new FieldChain(this);
    chain->enter(u.txt_Year, u.cmbEngMonth);
    chain->enter(u.cmbEngMonth, u.cmdjGetEmp);

    FlexGrid* g = u.MSFlexGrid1;
    // Until the first fetch the grid is a 2 by 2 placeholder with one fixed row and one fixed
    // column.
    g->setRows(2);
    g->setCols(2);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setFontName(LegacyFont::fontasy());
    g->setFontSize(11.25);

    connect(u.chkMahangiBhatta, &QCheckBox::toggled, this,
            [this](bool on) { m_ui->txtMahangiBhatta->setVisible(on); });
    connect(u.cmdjGetEmp, &XPButton::Click, this, [this] { cmdjGetEmp_Click(); });
    connect(u.cmdPreview1, &XPButton::Click, this, [this] { cmdPreview1_Click(); });
    connect(u.cmdExit, &XPButton::Click, this, [this] { close(); });
    connect(u.txtFind, &QLineEdit::textChanged, this, [this] { txtFind_Change(); });
}

frmRasanSametTalab::~frmRasanSametTalab() = default;

void frmRasanSametTalab::setCaptions() {
    Ui::frmRasanSametTalab& u = *m_ui;
    const QString fontasy = LegacyFont::fontasy();
    setFont(LegacyFont::font(fontasy, 14.25));
    LegacyFont::setCaption(u.Frame2, QStringLiteral("lk|G^df b]vfpg]"), fontasy, 14.25, true);
    u.Frame1->setTitle(QString());
    // Pairs each tick box with its caption in the legacy font; all of them are set at 11.25 points
    // below.
    const std::pair<QAbstractButton*, const char*> boxes[] = {
        {u.chkPrintDashain, "bz}+ vr{ "},        {u.chkPrintKasamSapati, "s=;+= ;fkl^"},
        {u.chkPrintSportsKar, ":kf]^{; sf]if"},  {u.chkPrintMahangi, "dx+uL eQf"},
        {u.chkPrintAtiriktaKar, "cltl/St s/"},   {u.chkPrintKarmachariKar, "sd{rf/L s/"},
        {u.chkPrintPoshakBhatta, "kf]iffs eQf"}, {u.chkDashainKharcha, "bz}+ vr{ /fVg]"},
        {u.chkMahangiBhatta, "dx+uL eQf /fVg]"}, {u.chkDefaultTax, "sd{rf/L s/"},
        {u.chkSportsKar, ":kf]^{; sf]if"},       {u.chkAtiriktaKar, "cltl/St s/"}};
    for (const auto& [box, caption] : boxes)
        LegacyFont::setCaption(box, QString::fromLatin1(caption), fontasy, 11.25);
    LegacyFont::setCaption(u.optPercentage, QStringLiteral("k|ltzt"), fontasy, 8.25);
    LegacyFont::setCaption(u.optRakam, QStringLiteral("/sd"), fontasy, 8.25);
    // The percent signs use Times New Roman, not the legacy font.
    for (QLabel* percent : {u.Label1, u.Label3})
        LegacyFont::setLabel(percent, QStringLiteral("%"), QStringLiteral("Times New Roman"), 12,
                             true);
    LegacyFont::setLabel(u.Label2, QStringLiteral("/fzg"), fontasy, 12, true);
    u.txtRashan->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    u.txtFind->setFont(LegacyFont::font(fontasy, 11.25, true));
    LegacyFont::setCaption(u.cmdjGetEmp, QStringLiteral("lgsfn"), fontasy, 14.25);
    LegacyFont::setCaption(u.cmdPreview1, QStringLiteral("PS;]ndf lgsfNg]"), fontasy, 14.25, true);
    LegacyFont::setCaption(u.cmdExit, QStringLiteral("aflx/"), fontasy, 14.25, true);
    // Laid out beside wide frames, the buttons keep room for their captions.
    for (XPButton* b : {u.cmdjGetEmp, u.cmdPreview1, u.cmdExit}) {
        b->setMinimumSize(b->sizeHint());
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
}

void frmRasanSametTalab::load() {
    FormSettings s;
    // The settings are read inside a guard, and on failure nothing below runs.
    if (!loadGuarded([&s] { s = loadFormSettings(db()); })) {
        // The fetch would store the design year over the stored one.
        WindowRegistry::unload<frmRasanSametTalab>();
        return;
    }
    m_period->showYear(s.year);
    if (s.dearnessRow) {
        m_ui->chkMahangiBhatta->setChecked(true);
        m_ui->txtMahangiBhatta->show();
    }
    if (s.dearnessAmount)
        m_ui->txtMahangiBhatta->setText(*s.dearnessAmount);
    if (!s.error.isEmpty())
        prompts().message(s.error);
}

FlexGrid* frmRasanSametTalab::grid() const {
    return m_ui->MSFlexGrid1;
}

void frmRasanSametTalab::layOutGrid() {
    FlexGrid* g = m_ui->MSFlexGrid1;
    FlexGrid::Fill fill(*g);
    g->setCols(ColCount);
    for (int c = 0; c < ColCount; ++c) {
        // Columns 0 to 12 are aligned left-top, and the rest keep the grid's default alignment.
        if (c <= 12)
            g->setColAlignment(c, FlexGrid::LeftTop);
        // On screen: serial, rank, name and net pay; the rest keep their values.
        const int width = c == ColSerial ? 735 : c == ColPost ? 1005 : c == ColName ? 2610 : 0;
        // A width of 0 hides a column; net pay is given -1, and serial, post and name get their
        // design widths.
        g->setColWidth(c, c == ColNetPay ? -1 : width);
        g->setTextMatrix(0, c, headerTexts().at(c));
    }
    // Resets the grid to a heading plus one empty line, which clears any earlier fetch.
    g->setRows(2);
    for (int c = 0; c < ColCount; ++c)
        g->setTextMatrix(1, c, QString());
}

Options frmRasanSametTalab::sheetOptions() const {
    const Ui::frmRasanSametTalab& u = *m_ui;
    Options o;
    o.txt_Year = u.txt_Year->text();
    AllowanceBoxes::read(u, o);
    o.chkDefaultTax = ticked(u.chkDefaultTax);
    o.txtDefTax = u.txtDefTax->text();
    return o;
}

// The boxes the sheet uses, read as what they hold once the press's own
// checks have passed, once: the sheet uses the numbers read. A box whose
// option is off is not used, so not read.
void frmRasanSametTalab::readTypedOptions(Options& o) {
    readYear();
    o.amounts = readAmounts(o, [this](const char* box, InputRefused& refusal) {
        TypedInput::refuse(findChild<QWidget*>(QLatin1String(box)), refusal);
    });
}

void frmRasanSametTalab::readYear() {
    m_period->year();
}

void frmRasanSametTalab::cmdjGetEmp_Click() {
    layOutGrid();
    Options o = sheetOptions();
    // refusal checks the options as typed; a non-empty reason is shown and stops the fetch before
    // anything is read or computed.
    const QString refused = refusal(o);
    if (!refused.isEmpty()) {
        prompts().message(refused, Prompts::Icon::Information);
        return;
    }
    if (!guarded([&] { readTypedOptions(o); }))
        return;
    // The fetch is noted once the typed options read cleanly, even if compute then fails.
    m_fetched.noteFetch();
    QList<QStringList> rows;
    const bool done = guarded([&] { compute(db(), o, rows); });
    // What was computed before a failure stays on the sheet.
    FlexGrid* g = m_ui->MSFlexGrid1;
    {
        FlexGrid::Fill fill(*g);
        // There is always at least a heading and one line: no rows gives 2, and five rows give 6.
        g->setRows(std::max<int>(2, int(rows.size()) + 1));
        for (int r = 0; r < rows.size(); ++r)
            g->setRowTexts(r + 1, rows.at(r));
    }
    Q_UNUSED(done);
    // The four columns on screen widen when the font draws their texts wider
    // than their designed widths; the others keep their values out of sight.
    ColumnFit::widen(g, ColumnFit::Texts::AllRows,
                     {int(ColSerial), int(ColPost), int(ColName), int(ColNetPay)});
}

// Builds the receipt sheet's print options and title texts from the boxes as they stand at the
// press.
OlderReceiptSheet::Options frmRasanSametTalab::printOptions() const {
    const Ui::frmRasanSametTalab& u = *m_ui;
    OlderReceiptSheet::Options o;
    o.chkPrintKasamSapati = ticked(u.chkPrintKasamSapati);
    o.chkPrintSportsKar = ticked(u.chkPrintSportsKar);
    o.chkPrintMahangi = ticked(u.chkPrintMahangi);
    o.chkPrintAtiriktaKar = ticked(u.chkPrintAtiriktaKar);
    o.chkPrintKarmachariKar = ticked(u.chkPrintKarmachariKar);
    o.chkPrintPoshakBhatta = ticked(u.chkPrintPoshakBhatta);
    o.chkPrintDashain = ticked(u.chkPrintDashain);
    o.chkDashainKharcha = ticked(u.chkDashainKharcha);
    o.txt_Year = u.txt_Year->text();
    o.cmbEngMonth = u.cmbEngMonth->currentText();
    return o;
}

std::optional<GridSnapshot> frmRasanSametTalab::sheetToExport() {
    return PaySheetHandlers::sheetToExport(*m_ui->MSFlexGrid1, m_fetched, [this] { readYear(); });
}

void frmRasanSametTalab::cmdPreview1_Click() {
    guarded([this] {
        // An empty optional from sheetToExport ends the press with nothing exported; exportSheet
        // reports its own failures through showFailure.
        if (const auto grid = sheetToExport())
            OlderReceiptSheet::exportSheet(db(), *grid, printOptions(), showFailure);
    });
}

void frmRasanSametTalab::txtFind_Change() {
    // Before the first fetch the grid has no name column: nothing to find.
    if (m_ui->MSFlexGrid1->cols() <= ColName)
        return;
    guarded([this] { m_ui->MSFlexGrid1->selectPrefixMatch(ColName, m_ui->txtFind->text()); });
}

void frmRasanSametTalab::WritePageSubtotalWorkbook() {
    guarded([this] {
        const auto grid = sheetToExport();
        if (!grid)
            return;
        PageSubtotalWorkbook::Input in;
        in.txt_Year = m_ui->txt_Year->text();
        in.cmbEngMonth = m_ui->cmbEngMonth->currentText();
        // The folders are made under the process's current working folder.
        in.folderBase = QDir::currentPath();
        PageSubtotalWorkbook::write(db(), *grid, in, showFailure);
    });
}

void frmRasanSametTalab::LaunchCalculator() {
    CalculatorButton::start();
}

void frmRasanSametTalab::SwitchToMainSalaryForm() {
    // The window is unloaded before the main salary form is shown.
    WindowRegistry::unload<frmRasanSametTalab>();
    WindowRegistry::show<frmTolvanemark>();
}
