/*
 * Runs the staff register window: a form of one employee's salary fields above a grid of the
 * stored employees. It exposes its widgets to StaffFormRules and StaffCommands by StaffField and
 * StaffCheck, through widgetOf, boxOf, text, setText and checkValue. This class wires Qt signals
 * to the rules, moves Enter along a FieldChain and runs the commands. The figure boxes show a
 * figure for the days, except the box the user is in, which shows the full month's figure with a
 * note under it; m_inMonthBox and m_typing track this. State shared with other windows is the
 * StaffFormState from WindowRegistry. Save, change, delete and set-order reload the whole window.
 */
#include "staff/ui/frmPersonalSalaryCriteria.h"

#include "ui_frmPersonalSalaryCriteria.h"

#include "controls/XPButton.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "platform/Settings.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FieldChain.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FullBoxTyping.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowRegistry.h"
#include "staff/StaffCommands.h"
#include "staff/StaffFormRules.h"
#include "staff/StaffRecalc.h"
#include "staff/StaffRegister.h"
#include "staff/StaffRegisterPrint.h"
#include "staff/StaffStore.h"
#include "staff/ui/RegisterHooks.h"
#include "staff/ui/frmGradeAchieverAlert.h"
#include "staff/ui/frmNewGradeCalculator.h"
#include "store/Lookups.h"
#include "store/SchemaUpgrade.h"
#include "store/StoredForms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolTip>
#include <QUrl>
#include <algorithm>

using F = StaffField;
using C = StaffCheck;
using namespace StaffRegister;

namespace {

constexpr int kFieldCount = int(StaffField::Find) + 1;

QString fontasy() {
    return LegacyFont::fontasy();
}
QString preeti() {
    return LegacyFont::preeti();
}
// The font for boxes that hold numbers or English text.
const QString kTimes = QStringLiteral("Times New Roman");

// The boxes of figures worked out for the days, which may also be typed.
constexpr StaffField kFigureBoxes[] = {
    StaffField::SalaryScale,       StaffField::OldGrade,       StaffField::NewGrade,
    StaffField::Nirbrittibharan,   StaffField::OnePercentTax,  StaffField::FifteenPercent,
    StaffField::TwentyFivePercent, StaffField::ParishramikKar, StaffField::Pf};

// Of those, the boxes of the record's full-month figures: the box the user is
// in shows the month's figure, which is what is typed there.
constexpr StaffField kMonthBoxes[] = {StaffField::SalaryScale,      StaffField::OldGrade,
                                      StaffField::NewGrade,         StaffField::Nirbrittibharan,
                                      StaffField::OnePercentTax,    StaffField::FifteenPercent,
                                      StaffField::TwentyFivePercent};

// Pf is a figure box but not in this list, so it never switches to a month figure or shows the
// note.
bool isMonthBox(StaffField field) {
    return std::find(std::begin(kMonthBoxes), std::end(kMonthBoxes), field) !=
           std::end(kMonthBoxes);
}

// The full length of a date part: four for a year, two for a month or a day.
int dateLength(int index) {
    // Indexes 0 and 5 are the promotion and join years; for example dateLength(5) is 4 and
    // dateLength(4) is 2.
    return index == 0 || index == 5 ? 4 : 2;
}

} // namespace

// m_state refers to the StaffFormState held by WindowRegistry, so the calculator and other windows
// read the same chosen entry as this form.
frmPersonalSalaryCriteria::frmPersonalSalaryCriteria(QWidget* parent)
    : QWidget(parent), ui(new Ui::frmPersonalSalaryCriteria),
      m_state(WindowRegistry::windowState<StaffFormState>()) {
    ui->setupUi(this);
    // Indexes 0 to 2 are the promotion date's year, month and day, and 3 to 5 the join date's day,
    // month and year (see widgetOf).
    txtStartDate = {ui->txtStartDate_0, ui->txtStartDate_1, ui->txtStartDate_2,
                    ui->txtStartDate_3, ui->txtStartDate_4, ui->txtStartDate_5};
    for (int i = 0; i < 6; ++i) {
        txtStartDate[i]->setObjectName(QStringLiteral("txtStartDate(%1)").arg(i));
        FullBoxTyping::install(txtStartDate[i], dateLength(i));
    }
    txtPanaNo1 = ui->txtPanaNo_1;
    txtPanaNo1->setObjectName(QStringLiteral("txtPanaNo(1)"));
    txtOrderId1 = ui->txtOrderId_1;
    txtOrderId1->setObjectName(QStringLiteral("txtOrderId(1)"));
    cmbPlaces0 = ui->cmbPlaces_0;
    cmbPlaces0->setObjectName(QStringLiteral("cmbPlaces(0)"));
    MSFlexGrid1 = ui->MSFlexGrid1;
    // The cancel button (Esc) lies under the list, out of sight.
    ui->Command1->move(MSFlexGrid1->pos());
    ui->Command1->setFocusPolicy(Qt::NoFocus);
    ui->Command1->lower();

    // The rules must exist before the wire functions run, because every connection they make calls
    // m_rules.
    m_rules = std::make_unique<StaffFormRules>(*this, m_state, db());
    // Fonts and captions are set before TextFit measures, so the fits use the legacy fonts'
    // widths.
    applyLooks();
    // Captions drawn for the legacy fonts: the fields spread over the screen's
    // width first, and a caption still too wide takes a smaller font.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        TextFit::widenToFit(this, screen->availableGeometry().width() - 24);
    TextFit::shrinkToFit(this);
    // A figure worked out or set from another window (a ration split's
    // average, a prorated grade) shows whole in the fallback font too.
    for (QLineEdit* box : {ui->txtRationAmt, ui->txtsalaryscale, ui->txtOldGrade, ui->txtNewGrade,
                           ui->txtPf, ui->txtNaLaAmt, ui->txtonepercenttax, ui->txtFifteenPercent,
                           ui->txtTwentyFivePercent, ui->txtparishramikKar, ui->txtNirbrittibharan,
                           ui->txtkalyankista, ui->txtspecialloan, ui->txtAwas, ui->txtBritiBikash,
                           ui->txtbidhut, ui->txtHome, ui->txtSthaniyaBhatta, ui->txtKaSamSapati})
        TextFit::keepWhole(box);
    // Under the box the user is in: that it shows a full month's figure.
    m_monthNote = new QLabel(this);
    m_monthNote->setObjectName(QStringLiteral("lblMonthNote"));
    m_monthNote->setFrameShape(QFrame::Box);
    m_monthNote->setMargin(2);
    m_monthNote->setAutoFillBackground(true);
    m_monthNote->setPalette(QToolTip::palette());
    m_monthNote->hide();
    // wireFields connects the rules first; then the Enter chain and the buttons are wired.
    wireFields();
    wireChain();
    wireCommands();
}

frmPersonalSalaryCriteria::~frmPersonalSalaryCriteria() {
    // ui is owned by the window and deleted here; the widgets it set up go with the window as its
    // children.
    delete ui;
}

// ---- The fields as the rules see them ----

QWidget* frmPersonalSalaryCriteria::widgetOf(StaffField field) const {
    // The join date's year, month and day are txtStartDate[5], [4] and [3], and the promotion
    // date's are [0], [1] and [2]. dateNext and dateLength index the array the same way.
    switch (field) {
    case F::PanaNo:
        return txtPanaNo1;
    case F::SthaniyaBhatta:
        return ui->txtSthaniyaBhatta;
    case F::PanNo:
        return ui->txtPanNo;
    case F::BankAccount:
        return ui->txtBankAccount;
    case F::SanketNo:
        return ui->txtSanketNo;
    case F::Name:
        return ui->txtName;
    case F::EngName:
        return ui->txtEngName;
    case F::ComputerCode:
        return ui->txtComputerCode;
    case F::Post:
        return ui->cmbPost;
    case F::JoinYear:
        return txtStartDate[5];
    case F::JoinMonth:
        return txtStartDate[4];
    case F::JoinDay:
        return txtStartDate[3];
    case F::PersonalNo:
        return ui->txtPersonalNo;
    case F::Pf:
        return ui->txtPf;
    case F::KaSamSapati:
        return ui->txtKaSamSapati;
    case F::SalaryScale:
        return ui->txtsalaryscale;
    case F::Days:
        return ui->txtDays;
    case F::StartYear:
        return txtStartDate[0];
    case F::StartMonth:
        return txtStartDate[1];
    case F::StartDay:
        return txtStartDate[2];
    case F::NaLaPercentage:
        return ui->txtNaLaPercentage;
    case F::NaLaAmt:
        return ui->txtNaLaAmt;
    case F::OldGrade:
        return ui->txtOldGrade;
    case F::NewGrade:
        return ui->txtNewGrade;
    case F::GradeCount:
        return ui->txtGradeCount;
    case F::NaLaNo:
        return ui->txtNaLaNo;
    case F::Dept:
        return ui->cmbDept;
    case F::ParishramikKar:
        return ui->txtparishramikKar;
    case F::KalyanKista:
        return ui->txtkalyankista;
    case F::SpecialLoan:
        return ui->txtspecialloan;
    case F::SpecialLoanBookNo:
        return ui->txtSpecialLoanBookNo;
    case F::OnePercentTax:
        return ui->txtonepercenttax;
    case F::OnePercentDays:
        return ui->txtonepercentdays;
    case F::FifteenPercent:
        return ui->txtFifteenPercent;
    case F::FifteenPercentDays:
        return ui->txtfifteenpercentdays;
    case F::KalyanRinBookNo:
        return ui->txtKalyanRinBookNo;
    case F::Home:
        return ui->txtHome;
    case F::Book:
        return ui->txtBook;
    case F::RationAmt:
        return ui->txtRationAmt;
    case F::RationDays:
        return ui->txtRationDays;
    case F::TwentyFivePercent:
        return ui->txtTwentyFivePercent;
    case F::TwentyFivePercentDays:
        return ui->txttwentyfivepercentdays;
    case F::Awas:
        return ui->txtAwas;
    case F::BritiBikash:
        return ui->txtBritiBikash;
    case F::Bidhut:
        return ui->txtbidhut;
    case F::Place:
        return cmbPlaces0;
    case F::OfficialNo:
        return ui->txtOfficialNo;
    case F::BimaNo:
        return ui->txtBimaNo;
    case F::AtiDays:
        return ui->txtAtiDays;
    case F::SarbadhikBimaRakam:
        return ui->txtSarbadhikBimaRakam;
    case F::Nirbrittibharan:
        return ui->txtNirbrittibharan;
    case F::Kaiphiyat:
        return ui->txtKaiphiyat;
    case F::BimaRakam:
        return ui->txtBimaRakam;
    case F::OrderId:
        return txtOrderId1;
    case F::Find:
        return ui->txtFind;
    }
    return nullptr;
}

QCheckBox* frmPersonalSalaryCriteria::boxOf(StaffCheck box) const {
    switch (box) {
    case C::NagrikLaganiKosh:
        return ui->chkNagrikLaganiKosh;
    case C::Deputation:
        return ui->Check1;
    case C::KajAeko:
        return ui->chkKajAeko;
    case C::Nirbrittibharan:
        return ui->chkNirbrittibharan;
    case C::More:
        return ui->chkMore;
    case C::Chutrasan:
        return ui->chkchutrasan;
    }
    return nullptr;
}

QString frmPersonalSalaryCriteria::text(StaffField field) const {
    // Post, department and place are combo boxes and give their current text. Every other field is
    // read as a QLineEdit.
    QWidget* w = widgetOf(field);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    return static_cast<QLineEdit*>(w)->text();
}

void frmPersonalSalaryCriteria::setText(StaffField field, const QString& text) {
    QWidget* w = widgetOf(field);
    // On a combo box, setCurrentText puts the text into the edit field when the box is editable,
    // and otherwise selects the item with that text.
    if (auto* combo = qobject_cast<QComboBox*>(w))
        combo->setCurrentText(text);
    else
        static_cast<QLineEdit*>(w)->setText(text);
}

// The old check box values: 0 clear, 1 ticked, 2 greyed.
int frmPersonalSalaryCriteria::checkValue(StaffCheck box) const {
    // Checked gives 1, greyed gives 2, and clear gives 0.
    switch (boxOf(box)->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

void frmPersonalSalaryCriteria::setCheckValue(StaffCheck box, int value) {
    // Any value other than 1 or 2 clears the box, for example -1 or 3. Setting the greyed state
    // also makes the box tristate, which the stateChanged handler in wireFields undoes once the
    // box leaves that state.
    boxOf(box)->setCheckState(value == 1   ? Qt::Checked
                              : value == 2 ? Qt::PartiallyChecked
                                           : Qt::Unchecked);
}

void frmPersonalSalaryCriteria::setEnabled(StaffField field, bool enabled) {
    // widgetOf gives the widget, so the rules can lock any single field.
    widgetOf(field)->setEnabled(enabled);
}

void frmPersonalSalaryCriteria::setEnabled(StaffControl control, bool enabled) {
    // Command2 is the ration-split button. CameInFields switches a whole group of boxes and their
    // labels together.
    switch (control) {
    case StaffControl::SaveButton:
        ui->cmdUpdate->setEnabled(enabled);
        break;
    case StaffControl::ChangeButton:
        ui->cmdChange->setEnabled(enabled);
        break;
    case StaffControl::RationSplitButton:
        ui->Command2->setEnabled(enabled);
        break;
    // Name, English name, computer code, post, the join date and the other identity fields are not
    // in this list and stay as they are.
    case StaffControl::CameInFields:
        // Staff come in on deputation are paid by their own office.
        for (QWidget* w : std::initializer_list<QWidget*>{ui->Label22,
                                                          txtPanaNo1,
                                                          ui->lblSthaniya,
                                                          ui->txtSthaniyaBhatta,
                                                          ui->txtPanNo,
                                                          ui->txtPersonalNo,
                                                          ui->txtPf,
                                                          ui->txtKaSamSapati,
                                                          ui->txtsalaryscale,
                                                          ui->txtDays,
                                                          txtStartDate[0],
                                                          txtStartDate[1],
                                                          txtStartDate[2],
                                                          ui->chkNagrikLaganiKosh,
                                                          ui->txtNaLaPercentage,
                                                          ui->txtNaLaAmt,
                                                          ui->txtOldGrade,
                                                          ui->txtNewGrade,
                                                          ui->txtGradeCount,
                                                          ui->txtNaLaNo,
                                                          ui->cmbDept,
                                                          ui->txtparishramikKar,
                                                          ui->txtkalyankista,
                                                          ui->txtspecialloan,
                                                          ui->txtSpecialLoanBookNo,
                                                          ui->txtonepercenttax,
                                                          ui->txtonepercentdays,
                                                          ui->txtFifteenPercent,
                                                          ui->txtfifteenpercentdays,
                                                          ui->txtKalyanRinBookNo,
                                                          ui->txtTwentyFivePercent,
                                                          ui->txttwentyfivepercentdays,
                                                          ui->txtAwas,
                                                          ui->txtBritiBikash,
                                                          ui->txtbidhut})
            w->setEnabled(enabled);
        break;
    }
}

// The box a message sends the user to, its text selected for typing over.
// Sent back to mend the salary, the user finds it as typed: this is no new
// arrival that reloads the post's scale.
void frmPersonalSalaryCriteria::setFocus(StaffField field) {
    // The eventFilter skips salaryBoxEntered while m_inScaleReload is set, so this focus change
    // does not reload the post's scale. The earlier value is restored rather than cleared, so a
    // call made during a reload leaves the guard on.
    QWidget* w = widgetOf(field);
    const bool inReload = m_inScaleReload;
    m_inScaleReload = true;
    w->setFocus(Qt::OtherFocusReason);
    m_inScaleReload = inReload;
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->selectAll();
}

void frmPersonalSalaryCriteria::message(const QString& text, bool informationIcon) {
    // Without the information icon, the message shows with no icon.
    prompts().message(text, informationIcon ? Prompts::Icon::Information : Prompts::Icon::None);
}

// ---- Layout ----

void frmPersonalSalaryCriteria::applyLooks() {
    // One caption: the control, its legacy-font text, the font family and size, and bold.
    struct Caption {
        QWidget* control;
        const char* caption;
        const QString family;
        double size;
        bool bold;
    };
    const QString fy = fontasy();
    const QString pt = preeti();
    const Caption captions[] = {
        {ui->Label22, "tna g+=", fy, 11.25, false},
        {ui->lblSthaniya, ":yflgo eQf", fy, 11.25, false},
        {ui->lblPanNo, "Kofg g+=", fy, 11.25, false},
        {ui->lblBankAccount, "a}+s vftf g+=", fy, 11.25, false},
        {ui->lblSanketNo, ";+s]t g+=", fy, 11.25, false},
        {ui->fraStaff, "JolStut tna ljj/)f", fy, 14.25, false},
        {ui->lblName, "gfd", fy, 11.25, false},
        {ui->lblEngName, "gfd-c+u|]lhdf_", fy, 11.25, false},
        {ui->lblComputerCode, "sDKo'^/ sf]*", fy, 11.25, false},
        {ui->lblPost, "bhf{", fy, 11.25, false},
        {ui->lblJoinDate, "egf{ ldlt ", fy, 11.25, false},
        {ui->lblPersonalNo, "sd{rf/L ;+ro sf]if g+=", fy, 11.25, false},
        {ui->lblKaSamSapati, "+ sf]if ;fkl^", fy, 11.25, false},
        {ui->lblSalary, ":s]n tna", fy, 11.25, false},
        {ui->lblDays, "lbg", fy, 11.25, false},
        {ui->lblStartDate, "a9'jf ldlt", fy, 11.25, false},
        {ui->chkNagrikLaganiKosh, R"(gful/s nuflg sf]if sf^\g])", fy, 9.75, false},
        {ui->lblNaLaPercentage, "k|ltzt", fy, 11.25, false},
        {ui->lblOldGrade, "k||flalws u|]*", fy, 11.25, false},
        {ui->lblNewGrade, "gof u|]*", fy, 11.25, false},
        {ui->lblGradeCount, ";+Vof", fy, 11.25, false},
        {ui->lblNaLaNo, "gf=n=g+=", fy, 11.25, false},
        {ui->lblDept, "zfvf", fy, 11.25, false},
        {ui->lblParishramikKar, "kfl/>lds s/", fy, 11.25, false},
        {ui->lblKalyanKista, "sNof)f ls:tf", fy, 11.25, false},
        {ui->lblSpecialLoan, "sNof)fsf/L C)f", fy, 11.25, false},
        {ui->lblSpecialLoanBookNo, "C)f a's g+=", fy, 11.25, false},
        {ui->lblOnePercent, "Ps k|ltzt", fy, 11.25, false},
        {ui->Label20, "10 k|ltzt", fy, 11.25, false},
        {ui->lblKalyanRinBookNo, "C)f a's g+=", fy, 11.25, false},
        {ui->lblHome, "#/ C)f", fy, 11.25, false},
        {ui->lblBook, " a's g+=", fy, 11.25, false},
        {ui->chkchutrasan, "5'6 b}lgs /fzg", pt, 15.75, false},
        {ui->lblRationDays, "lbg", fy, 11.25, false},
        {ui->Check1, "sfh uPsf]", pt, 15.75, false},
        {ui->Label27, "20 k|ltzt", fy, 11.25, false},
        {ui->lblAwas, "cfjf;", fy, 11.25, false},
        {ui->lblBritiBikash, "j[lt ljsf;", fy, 11.25, false},
        {ui->lblBidhut, "ljw't", fy, 11.25, false},
        {ui->lblPlaces, "b/alGb,sfh", fy, 11.25, false},
        {ui->chkKajAeko, "sfh cfPsf]", pt, 15.75, false},
        {ui->lblOfficialNo, "lgj[Qe/0f g+=", fy, 11.25, false},
        {ui->lblBimaNo, "k|f]T;fxg", fy, 11.25, false},
        {ui->lblBimaPercent, "(%)", fy, 11.25, false},
        {ui->lblAtiDays, "lbg", fy, 11.25, false},
        {ui->lblSarbadhikBimaRakam, "ladf /sd", fy, 11.25, false},
        {ui->chkNirbrittibharan, "lgj[Qe/0f ;b:o", pt, 15.75, false},
        {ui->cmdUpdate, R"(&;]e ug{'xf];\)", fy, 14.25, false},
        {ui->cmdChange, "&kl/jt{g", fy, 14.25, false},
        {ui->cmdDelete, "l&*n]^", fy, 14.25, false},
        {ui->cmdKhali, "vfnL", fy, 14.25, false},
        {ui->cmdSetOrder, "c*{&/", fy, 14.25, false},
        {ui->cmdPrint, "lk|G&^", fy, 14.25, false},
        {ui->cmdRefresh, "l/k&m]|;", fy, 14.25, false},
        {ui->cmdExit, "&aflx/", fy, 14.25, false},
    };
    // Captions are plain Latin-1 bytes drawn in the legacy fonts through LegacyFont::setCaption.
    for (const Caption& c : captions)
        LegacyFont::setCaption(c.control, QLatin1String(c.caption), c.family, c.size, c.bold);

    // Text boxes: the legacy font unless the box holds numbers or English.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->setFont(LegacyFont::font(fy, 11.25));
    // Sheet number, local allowance, PAN, bank account, English name and computer code use bold
    // Times at 12 points.
    for (QWidget* w :
         {static_cast<QWidget*>(txtPanaNo1), static_cast<QWidget*>(ui->txtSthaniyaBhatta),
          static_cast<QWidget*>(ui->txtPanNo), static_cast<QWidget*>(ui->txtBankAccount),
          static_cast<QWidget*>(ui->txtEngName), static_cast<QWidget*>(ui->txtComputerCode)})
        w->setFont(LegacyFont::font(kTimes, 12, true));
    ui->txtSanketNo->setFont(LegacyFont::font(kTimes, 11.25, true));
    ui->txtName->setFont(LegacyFont::font(pt, 15.75, true));
    ui->txtNaLaNo->setFont(LegacyFont::font(kTimes, 11.25));
    ui->txtBimaNo->setFont(LegacyFont::font(fy, 11.25, true));
    ui->txtSarbadhikBimaRakam->setFont(LegacyFont::font(fy, 11.25, true));
    ui->txtFind->setFont(LegacyFont::font(pt, 15.75, true));
    ui->txtFindEng->setFont(LegacyFont::font(kTimes, 11.25, true));
    txtOrderId1->setFont(LegacyFont::font(fy, 9));
    // The post list uses the legacy font, the department list the other legacy font, and the
    // places list Times.
    LegacyFont::setListFont(ui->cmbPost, fy, 11.25);
    LegacyFont::setListFont(ui->cmbDept, pt, 15.75);
    LegacyFont::setListFont(cmbPlaces0, kTimes, 14.25);

    // The link and its note in the system's highlight colour.
    for (QWidget* w : {static_cast<QWidget*>(ui->Label29), static_cast<QWidget*>(ui->Label32)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, p.color(QPalette::Highlight));
        w->setPalette(p);
    }
    // Label29 is watched so that a click on it opens the converter page (see eventFilter).
    ui->Label29->installEventFilter(this);

    // The grid's base font; fillGrid then sets the name, date and department cells separately.
    MSFlexGrid1->setFontName(fy);
    MSFlexGrid1->setFontSize(11.25);
}

// ---- Wiring ----

void frmPersonalSalaryCriteria::wireFields() {
    // Change rules run whenever a field changes, also when code fills it.
    for (F f : {F::Days, F::OnePercentDays, F::FifteenPercentDays, F::TwentyFivePercentDays,
                F::GradeCount, F::NaLaPercentage, F::NewGrade, F::OldGrade, F::SalaryScale,
                F::Nirbrittibharan, F::OnePercentTax, F::FifteenPercent, F::TwentyFivePercent,
                F::ParishramikKar, F::Pf, F::RationAmt})
        connect(static_cast<QLineEdit*>(widgetOf(f)), &QLineEdit::textChanged, this,
                [this, f] { m_rules->fieldChanged(f); });
    // A post set by code also reaches the rules through this signal, while postChosen below runs
    // only for a choice the user makes.
    connect(ui->cmbPost, &QComboBox::currentTextChanged, this,
            [this] { m_rules->fieldChanged(F::Post); });
    // A box that shows a figure worked out for the days shows it once its
    // typing is done.
    for (F f : kFigureBoxes) {
        auto* box = static_cast<QLineEdit*>(widgetOf(f));
        // Focus and key events of the figure boxes drive the switch between the days' and the
        // month's figure in eventFilter.
        box->installEventFilter(this);
        // The end of an edit, by Enter or by losing the focus, shows the days' figures again, but
        // only for the box that was typed into.
        connect(box, &QLineEdit::editingFinished, this, [this, f] { typingDone(f); });
        // The note follows the figure being typed.
        connect(box, &QLineEdit::textChanged, this, [this, f] {
            // Only the box the user is in moves or refreshes the note.
            if (m_inMonthBox == f)
                placeMonthNote();
        });
    }
    // Both signals are connected so that picking the same place again, which does not change the
    // text, still makes the rules look at it.
    connect(cmbPlaces0, &QComboBox::currentTextChanged, this,
            [this] { m_rules->fieldChanged(F::Place); });
    connect(cmbPlaces0, &QComboBox::activated, this, [this] { m_rules->fieldChanged(F::Place); });
    // Key presses in the place box are filtered so the rate follows each key (see eventFilter).
    cmbPlaces0->installEventFilter(this);

    for (C c : {C::NagrikLaganiKosh, C::Deputation, C::KajAeko, C::Nirbrittibharan, C::More,
                C::Chutrasan}) {
        QCheckBox* box = boxOf(c);
        // Code greys a box through setCheckState, which makes it tristate. Clearing tristate on
        // any other state keeps later clicks from cycling back to grey.
        connect(box, &QCheckBox::stateChanged, this, [this, box, c](int state) {
            // Only code greys a box; a click ticks or clears it.
            if (state != Qt::PartiallyChecked)
                box->setTristate(false);
            m_rules->checkChanged(c);
        });
    }

    // activated fires only for the user's choice, so a post set by code does not reload the scale
    // or colour the salary box.
    connect(ui->cmbPost, &QComboBox::activated, this, [this] { postChosen(); });
    // Arrival in the salary box reloads the post's scale (see eventFilter).
    ui->txtsalaryscale->installEventFilter(this);

    for (int i = 0; i < 6; ++i)
        connect(txtStartDate[i], &QLineEdit::textChanged, this, [this, i] { dateChanged(i); });

    // Each search box selects the first row whose cell in its column starts with the typed text.
    connect(ui->txtSNn, &QLineEdit::textChanged, this, [this] { search(ui->txtSNn, ColSerial); });
    connect(ui->txtCCode, &QLineEdit::textChanged, this,
            [this] { search(ui->txtCCode, ColComputerCode); });
    connect(ui->txtFind, &QLineEdit::textChanged, this, [this] { search(ui->txtFind, ColName); });
    connect(ui->txtFindEng, &QLineEdit::textChanged, this,
            [this] { search(ui->txtFindEng, ColEngName); });

    connect(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1, &FlexGrid::KeyPress, this, [this](int k) { MSFlexGrid1_KeyPress(k); });
    // The order editor is committed when the grid leaves a cell or takes the focus back from the
    // editor.
    connect(MSFlexGrid1, &FlexGrid::LeaveCell, this, [this] { commitOrderEditor(); });
    connect(MSFlexGrid1, &FlexGrid::GotFocus, this, [this] { commitOrderEditor(); });

    // Without an MDI area nothing is connected. When this subwindow becomes active, the name box
    // takes the focus with the ActiveWindowFocusReason.
    if (QMdiArea* area = WindowRegistry::mdiArea())
        connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
            if (sub && sub->widget() == this)
                guarded([this] { ui->txtName->setFocus(Qt::ActiveWindowFocusReason); });
        });
}

void frmPersonalSalaryCriteria::wireChain() {
    m_chain = new FieldChain(this);
    FieldChain& c = *m_chain;
    // The save and change buttons are the ones the chain's save steps press.
    c.setSaveButtons(ui->cmdUpdate, ui->cmdChange);
    // Enter moves from the name through the identity boxes to the salary box and then into the
    // promotion date.
    c.enter(ui->txtName, ui->txtEngName)
        .enter(ui->txtEngName, ui->txtComputerCode)
        .enter(ui->txtComputerCode, ui->cmbPost)
        .enter(ui->cmbPost, ui->txtPersonalNo)
        .enter(ui->txtPersonalNo, ui->txtKaSamSapati)
        .enter(ui->txtKaSamSapati, ui->txtsalaryscale)
        .enter(ui->txtsalaryscale, txtStartDate[0]);
    // The promotion date runs from year to month to day, and the join date from year to month to
    // day backwards through the array. Both end at the citizen investment check box.
    for (int i = 0; i < 6; ++i)
        c.enter(txtStartDate[i], dateNext(i));
    // Enter in the grade count or the new grade opens the tax calculator by the same checks as its
    // button.
    c.enter(ui->chkNagrikLaganiKosh, ui->txtGradeCount)
        .enter(ui->txtNaLaPercentage, ui->txtOldGrade)
        .enter(ui->txtOldGrade, ui->txtGradeCount)
        .enter(ui->txtGradeCount, [this] { cmdParishramiKar_Click(); })
        .enter(ui->txtNewGrade, [this] { cmdParishramiKar_Click(); })
        .enter(ui->txtparishramikKar, ui->cmdParishramiKar)
        .enter(ui->txtNaLaNo, ui->cmbDept)
        .enterToSave(ui->cmbDept)
        .enter(ui->txtkalyankista, ui->txtBritiBikash)
        .enter(ui->txtBritiBikash, ui->txtAwas)
        .enter(ui->txtAwas, ui->txtbidhut)
        .enterToSave(ui->txtbidhut);
    // These boxes take the chain's focus colour when entered.
    c.colourOnFocus({ui->txtName, ui->txtEngName, ui->txtComputerCode, ui->cmbPost,
                     ui->txtPersonalNo, ui->txtKaSamSapati, ui->txtsalaryscale, txtStartDate[0],
                     txtStartDate[1], txtStartDate[2], txtStartDate[3], txtStartDate[4],
                     txtStartDate[5], ui->txtNaLaPercentage, ui->txtOldGrade, ui->txtNewGrade,
                     ui->txtparishramikKar, ui->txtNaLaNo, ui->cmbDept});
    c.setCancelButton(ui->Command1);
}

void frmPersonalSalaryCriteria::wireCommands() {
    connect(ui->cmdUpdate, &XPButton::Click, this, [this] { cmdUpdate_Click(); });
    connect(ui->cmdChange, &XPButton::Click, this, [this] { cmdChange_Click(); });
    connect(ui->cmdDelete, &XPButton::Click, this, [this] { cmdDelete_Click(); });
    connect(ui->cmdKhali, &XPButton::Click, this, [this] { cmdKhali_Click(); });
    connect(ui->cmdSetOrder, &XPButton::Click, this, [this] { cmdSetOrder_Click(); });
    connect(ui->cmdPrint, &XPButton::Click, this, [this] { cmdPrint_Click(); });
    // Refresh reopens the window through reload, with failures caught by guarded.
    connect(ui->cmdRefresh, &XPButton::Click, this, [this] { guarded([this] { reload(); }); });
    // Exit closes the register and also unloads the grade alert window. Any failure closing the
    // alert is ignored.
    connect(ui->cmdExit, &XPButton::Click, this, [this] {
        closeWindow();
        try {
            WindowRegistry::unload<frmGradeAchieverAlert>();
        } catch (...) {
        }
    });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { closeWindow(); });
    connect(ui->cmdParishramiKar, &QPushButton::clicked, this,
            [this] { cmdParishramiKar_Click(); });
    connect(ui->cmdNewGradeCalculator, &QPushButton::clicked, this,
            [this] { cmdNewGradeCalculator_Click(); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

bool frmPersonalSalaryCriteria::eventFilter(QObject* watched, QEvent* e) {
    // Several boxes share this filter, so the loop first finds which figure box, if any, the event
    // is for.
    for (F f : kFigureBoxes) {
        if (watched != widgetOf(f))
            continue;
        // A menu of the box (paste) leaves the user in it.
        const bool popup = (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) &&
                           static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason;
        // A focus change caused by the box's own context menu is neither an arrival nor a leaving.
        if (popup)
            continue;
        if (e->type() == QEvent::FocusIn) {
            enterFigureBox(f);
        } else if (e->type() == QEvent::KeyPress) {
            // Typed into without an arrival (the figures were shown for the
            // days meanwhile): the month's figure first.
            if (m_inMonthBox != f)
                enterFigureBox(f);
            // m_typing records the box being typed into; typingDone then acts only for that box.
            m_typing = f;
        } else if (e->type() == QEvent::FocusOut) {
            leaveFigureBox(f);
        }
    }
    if (watched == ui->txtsalaryscale && e->type() == QEvent::FocusIn) {
        // Coming back from a message box is no new arrival in the box.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // An arrival reloads the post's scale, except while m_inScaleReload is set by setFocus or
        // by this branch itself, and except on window reactivation or popup return. This keeps a
        // focus change made inside salaryBoxEntered from reloading again.
        if (!m_inScaleReload && reason != Qt::ActiveWindowFocusReason &&
            reason != Qt::PopupFocusReason) {
            m_inScaleReload = true;
            m_rules->salaryBoxEntered();
            m_inScaleReload = false;
        }
    } else if (watched == cmbPlaces0 && e->type() == QEvent::KeyPress) {
        // The place's rate follows every key, read before the key applies.
        m_rules->fieldChanged(F::Place);
    } else if (watched == ui->Label29 && e->type() == QEvent::MouseButtonRelease) {
        openConverterPage();
        // The click is consumed once the page is opened.
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

// The list takes the height and width the window has below the entry fields,
// with the converter link under it, so the whole register fits the screen.
void frmPersonalSalaryCriteria::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // For example, a window 700 pixels high with the grid at y 300 and a 20-pixel link gives a
    // grid of 700 - 300 - 20 - 15 = 365 pixels and the link at y 300 + 365 + 5 = 670.
    constexpr int margin = 10;
    const int linkHeight = ui->Label29->height();
    const int top = MSFlexGrid1->y();
    // The grid keeps at least 80 pixels of height in a small window.
    const int height = std::max(80, this->height() - top - linkHeight - 3 * margin / 2);
    // The grid is never narrower than the staff frame above it.
    const int width = std::max(ui->fraStaff->width(), this->width() - 2 * margin);
    MSFlexGrid1->setGeometry(MSFlexGrid1->x(), top, width, height);
    const int linkTop = top + height + margin / 2;
    for (QWidget* w : {static_cast<QWidget*>(ui->Label29), static_cast<QWidget*>(ui->Label32)})
        w->move(w->x(), linkTop);
}

// ---- The load ----

void frmPersonalSalaryCriteria::load() {
    // Failures of the load are passed over: what can be read is shown. Only
    // a read of a database that cannot be read at all ends it: an empty grid
    // and a next id of 1 would let a save give a second employee a stored id.
    // The upgrades write, so a file that can only be read still loads.
    auto quietly = [](auto step) {
        try {
            step();
        } catch (const Failure&) {
        }
    };
    // Inside an MDI subwindow, the register opens maximised.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->setWindowState(sub->windowState() | Qt::WindowMaximized);
    // Lookup messages show as information boxes.
    setLookupMessenger(
        [](const QString& text) { prompts().message(text, Prompts::Icon::Information); });

    // m_loading stops dateChanged from moving the focus while the load fills the date boxes.
    m_loading = true;
    const bool read = loadGuarded([&] {
        fillPlaceList();
        quietly([] { SchemaUpgrade::RunStaffFormDefaults(db()); });
        // The next id is read outside quietly, so a failure to read it ends the load instead of
        // leaving an id of 1.
        m_state.load(StaffStore::nextStaffId(db()));
        // The new entry is shown once the state holds the next id.
        quietly([this] { m_rules->showNewEntry(); });
        // fillGrid and the fillList steps rethrow only an unreadable database, which ends the
        // load.
        fillGrid();
        fillBranchList();
        fillPostList();
        quietly([] { SchemaUpgrade::RunStaffFormUpgrade(db()); });
    });
    m_loading = false;
    if (!read) {
        // A database that cannot be read closes the register instead of showing an empty one.
        WindowRegistry::unload<frmPersonalSalaryCriteria>();
        return;
    }
    // The window opens, also after a save or a change, with the focus on the
    // name, never on a box a stray key would tick.
    ui->txtName->setFocus(Qt::OtherFocusReason);
}

namespace {

// A list whose read fails says why and stays as it was; a database that
// cannot be read at all ends the load instead.
template <class Body> void fillList(Body&& body) {
    try {
        body();
    } catch (const Failure& e) {
        // An unreadable database is passed on to end the load; any other failure is shown, and the
        // list keeps its earlier items.
        if (DbError::isUnreadable(e))
            throw;
        showFailure(e);
    }
}

} // namespace

void frmPersonalSalaryCriteria::fillPlaceList() {
    fillList([this] {
        const QStringList places = StaffStore::placeList(db());
        // Adding to the list leaves the box's text as it is.
        const QSignalBlocker quiet(cmbPlaces0);
        // The typed place is saved, the items are added, and the selection is dropped, and then
        // the text is put back. The signals are blocked, so the rules do not see this.
        const QString shown = cmbPlaces0->currentText();
        for (const QString& place : places)
            LegacyFont::addItem(cmbPlaces0, place);
        cmbPlaces0->setCurrentIndex(-1);
        cmbPlaces0->setEditText(shown);
    });
}

void frmPersonalSalaryCriteria::fillBranchList() {
    fillList([this] {
        const auto branches = StaffStore::branchList(db());
        // With no list read, the department box keeps its items.
        if (!branches)
            return;
        const QSignalBlocker quiet(ui->cmbDept);
        ui->cmbDept->clear();
        for (const QString& b : *branches)
            LegacyFont::addItem(ui->cmbDept, b);
        // After a fill, no department or post is selected until a row is chosen.
        ui->cmbDept->setCurrentIndex(-1);
    });
}

void frmPersonalSalaryCriteria::fillPostList() {
    fillList([this] {
        const auto posts = StaffStore::postList(db());
        if (!posts)
            return;
        const QSignalBlocker quiet(ui->cmbPost);
        ui->cmbPost->clear();
        for (const QString& p : *posts)
            LegacyFont::addItem(ui->cmbPost, p);
        ui->cmbPost->setCurrentIndex(-1);
    });
}

void frmPersonalSalaryCriteria::fillGrid() {
    FlexGrid* g = MSFlexGrid1;
    QVector<QStringList> rows;
    try {
        // A failed read other than an unreadable database leaves no rows. The grid then shows its
        // heading and one empty row, since setRows takes at least 2.
        rows = StaffRegister::load(db());
    } catch (const Failure& e) {
        if (DbError::isUnreadable(e))
            throw;
    }
    {
        // The grid is filled inside the scope of a FlexGrid::Fill object, which ends before
        // ColumnFit measures it.
        FlexGrid::Fill fill(*g);
        g->setCols(ColumnCount);
        g->setRows(std::max(2, int(rows.size()) + 1));
        for (int c = 0; c < ColumnCount; ++c) {
            const ColumnSpec& spec = StaffRegister::columns()[c];
            if (spec.header)
                LegacyFont::setCellText(g, 0, c, QLatin1String(spec.header));
            // The sheet-number and order columns take the widths of the boxes drawn over them;
            // txtOrderId1 is placed over the order cell.
            if (c == ColPanaNo)
                g->setColWidth(c, Twips::fromPixels(txtPanaNo1->width()));
            else if (c == ColOrder)
                g->setColWidth(c, Twips::fromPixels(txtOrderId1->width()));
            else if (spec.widthTwips >= 0)
                g->setColWidth(c, spec.widthTwips);
        }
        for (int i = 0; i < rows.size(); ++i) {
            // Row 0 is the heading, so record i goes to row i + 1.
            const int r = i + 1;
            const QStringList& cells = rows.at(i);
            g->setRowTexts(r, cells);
            // Name, promotion date and department cells are redrawn in the legacy fonts after the
            // plain row texts are set.
            LegacyFont::setCell(g, r, ColName, cells.at(ColName), preeti(), 15);
            LegacyFont::setCell(g, r, ColStartDate, cells.at(ColStartDate), fontasy(), 13);
            LegacyFont::setCell(g, r, ColDept, cells.at(ColDept), preeti(), 15);
        }
    }
    // Widths drawn for the legacy fonts: a heading in a wider font widens its
    // column, and a figure or date drawn wider than its column widens it, so
    // that none shows cut (a grade of 1219.95 read as 219.95).
    ColumnFit::widen(g);
    // These columns are widened to fit every row's text, not only the heading.
    ColumnFit::widen(g, ColumnFit::Texts::AllRows,
                     {int(ColSerial), int(ColSalary), int(ColNewGrade), int(ColPersonalNo),
                      int(ColNaLaPercentage), int(ColOrder), int(ColJoinDate)});
    // With no rows, the alignment and date steps below are skipped.
    if (rows.isEmpty())
        return;
    g->setColAlignment(ColName, FlexGrid::LeftCenter);
    // The promotion-date boxes show the last record's date, as they always did.
    const BsDateParts last = SplitBsDateText(rows.last().at(ColStartDate));
    txtStartDate[0]->setText(last.year);
    txtStartDate[1]->setText(last.month);
    txtStartDate[2]->setText(last.day);
}

void frmPersonalSalaryCriteria::reload() {
    // The window is unloaded and shown again, so it is rebuilt and loaded afresh from the
    // database.
    WindowRegistry::unload<frmPersonalSalaryCriteria>();
    WindowRegistry::show<frmPersonalSalaryCriteria>();
}

void frmPersonalSalaryCriteria::closeWindow() {
    // Closing ignores every failure.
    try {
        WindowRegistry::unload<frmPersonalSalaryCriteria>();
    } catch (...) {
    }
}

// ---- Commands ----

void frmPersonalSalaryCriteria::typingDone(StaffField field) {
    // Only the box being typed into ends its typing. m_typing is cleared before showFigures, so
    // typing() is false while the rules work.
    if (m_typing != field)
        return;
    m_typing.reset();
    m_rules->showFigures();
}

// The rules ask these three to decide what each figure box shows.
bool frmPersonalSalaryCriteria::typing(StaffField field) const {
    return m_typing == field;
}

bool frmPersonalSalaryCriteria::showsMonth(StaffField field) const {
    return m_inMonthBox == field;
}

QString frmPersonalSalaryCriteria::fullMonthText(StaffField field) const {
    return m_rules->fullMonthText(field);
}

void frmPersonalSalaryCriteria::enterFigureBox(StaffField field) {
    // Pf, and a box the user is already in, need nothing.
    if (!isMonthBox(field) || m_inMonthBox == field)
        return;
    auto* box = static_cast<QLineEdit*>(widgetOf(field));
    const QString before = box->text();
    // m_inMonthBox is set before showFigures, so showsMonth tells the rules to put the month's
    // figure in this box.
    m_inMonthBox = field;
    m_rules->showFigures();
    // The month's figure in place of the days': ready to be typed over.
    if (box->text() != before)
        box->selectAll();
    // The note is placed even when the text is unchanged; placeMonthNote hides it when there is
    // nothing to say.
    placeMonthNote();
}

void frmPersonalSalaryCriteria::leaveFigureBox(StaffField field) {
    // A typed figure is taken first; then the box goes back to the days' figure.
    typingDone(field);
    if (m_inMonthBox != field)
        return;
    m_inMonthBox.reset();
    m_monthNote->hide();
    m_rules->showFigures();
}

void frmPersonalSalaryCriteria::showFiguresOfTheDays() {
    // Typing is ended and the month box is left, so every box holds its days' figure before a save
    // or change reads it.
    if (m_typing)
        typingDone(*m_typing);
    if (m_inMonthBox)
        leaveFigureBox(*m_inMonthBox);
}

void frmPersonalSalaryCriteria::resumeFigureBox() {
    // After a failed save, the box that still has the focus goes back to showing the month's
    // figure.
    for (F f : kMonthBoxes)
        if (widgetOf(f)->hasFocus())
            enterFigureBox(f);
}

// Under the box the user is in, while it shows another figure than the
// days': that the figure is a full month's, and what the box shows after.
void frmPersonalSalaryCriteria::placeMonthNote() {
    const auto shown = m_inMonthBox ? m_rules->daysFigureIn(*m_inMonthBox) : std::nullopt;
    // The note is hidden when no box is being worked in, when the rules give no days' figure, or
    // when the days equal a full month and both figures are the same.
    if (!shown || shown->days == StaffRecalc::FullMonthDays) {
        m_monthNote->hide();
        return;
    }
    auto* box = static_cast<QLineEdit*>(widgetOf(*m_inMonthBox));
    // For 12 days, for example, the note reads "For 12 days: …", and for one day "For 1 day: …".
    m_monthNote->setText(
        QStringLiteral("Full month (%1 days): %2. For %3 %4: %5, shown when you leave the box.")
            .arg(StaffRecalc::FullMonthDays)
            .arg(Trim(box->text()))
            .arg(shown->days)
            .arg(shown->days == 1 ? QStringLiteral("day") : QStringLiteral("days"))
            .arg(NumberText(shown->figure)));
    m_monthNote->adjustSize();
    // The note sits one pixel below the box. Its x is clamped to keep it inside the window, and it
    // starts at 0 when the note is wider than the window.
    QPoint at = box->mapTo(this, QPoint(0, box->height() + 1));
    at.setX(std::clamp(at.x(), 0, std::max(0, width() - m_monthNote->width())));
    m_monthNote->move(at);
    m_monthNote->show();
    m_monthNote->raise();
}

void frmPersonalSalaryCriteria::cmdUpdate_Click() {
    guarded([this] {
        // What is stored is what the boxes show for the days once the typing
        // is done.
        showFiguresOfTheDays();
        // A save that succeeds reloads the window; a refused one returns the focused box to its
        // month figure.
        if (StaffCommands::save(*this, m_state, db()))
            reload();
        else
            resumeFigureBox();
    });
}

void frmPersonalSalaryCriteria::cmdChange_Click() {
    guarded([this] {
        showFiguresOfTheDays();
        if (StaffCommands::change(*this, m_state, db()))
            reload();
        else
            resumeFigureBox();
    });
}

void frmPersonalSalaryCriteria::takeTaxParts(const HandedTaxParts& parts) {
    m_rules->takeTaxParts(parts);
}

void frmPersonalSalaryCriteria::takeNewGrade(const QString& grade, const QString& count) {
    m_rules->takeNewGrade(grade, count);
}

void frmPersonalSalaryCriteria::cmdDelete_Click() {
    guarded([this] {
        // Delete needs a chosen row. A cancelled password box passes an empty string, and
        // StaffCommands::remove decides on it.
        if (!m_state.chosen) {
            message(StaffCommands::NothingChosen, true);
            return;
        }
        const QString typed =
            prompts()
                .inputBox(QStringLiteral("Please enter the password to delete data"),
                          QStringLiteral("Permission Password"), QString(), true)
                .value_or(QString());
        if (StaffCommands::remove(*this, m_state, db(), typed))
            reload();
    });
}

void frmPersonalSalaryCriteria::cmdKhali_Click() {
    guarded([this] {
        if (!m_state.chosen) {
            message(StaffCommands::NothingChosen, true);
            return;
        }
        // Only a Yes blanks the row. No reload follows here.
        if (prompts().question(QStringLiteral("Are you sure to blank this row"),
                               Prompts::Buttons::YesNo) != Prompts::Answer::Yes)
            return;
        StaffCommands::blank(*this, m_state, db());
    });
}

void frmPersonalSalaryCriteria::cmdSetOrder_Click() {
    guarded([this] {
        QVector<StaffStore::OrderCell> rows;
        // The order and id of each data row are taken from the grid as it shows them, including
        // order cells edited in place.
        for (int r = 1; r < MSFlexGrid1->rows(); ++r)
            rows.push_back(
                {MSFlexGrid1->textMatrix(r, ColOrder), MSFlexGrid1->textMatrix(r, ColId)});
        if (StaffCommands::setOrder(*this, db(), rows))
            reload();
    });
}

void frmPersonalSalaryCriteria::cmdPrint_Click() {
    guarded([this] {
        FlexGrid* g = MSFlexGrid1;
        // Printing uses the grid's rows as shown, and failures are reported through showFailure.
        StaffRegisterPrint::print(
            db(), g->rows(), [g](int r, int c) { return g->textMatrix(r, c); }, showFailure);
    });
}

void frmPersonalSalaryCriteria::cmdParishramiKar_Click() {
    guarded([this] {
        // Exactly empty: a text of blanks passes.
        if (ui->txtName->text().isEmpty()) {
            message(QStringLiteral("Please enter name"), true);
            return;
        }
        if (ui->cmbPost->currentText().isEmpty()) {
            message(QStringLiteral("Please enter post"), true);
            return;
        }
        if (ui->txtsalaryscale->text().isEmpty()) {
            message(QStringLiteral("Please enter salary"), true);
            return;
        }
        // The tax calculator opens only if the focus could move to the citizen investment number.
        if (!FieldChain::moveFocus(ui->txtNaLaNo))
            return;
        RegisterHooks::open(RegisterHooks::Window::TaxCalculator);
    });
}

// Relabels the two tax slab captions in the legacy font.
void frmPersonalSalaryCriteria::setSlabCaptions(const QString& second, const QString& third) {
    const QString fy = LegacyFont::fontasy();
    LegacyFont::setLabel(ui->Label20, second, fy, 11.25);
    LegacyFont::setLabel(ui->Label27, third, fy, 11.25);
}

// These three give other windows the grid's rows and cells.
int frmPersonalSalaryCriteria::listRows() const {
    return MSFlexGrid1->rows();
}

QString frmPersonalSalaryCriteria::listText(int row, int col) const {
    return MSFlexGrid1->textMatrix(row, col);
}

void frmPersonalSalaryCriteria::setListText(int row, int col, const QString& text) {
    MSFlexGrid1->setTextMatrix(row, col, text);
}

void frmPersonalSalaryCriteria::cmdNewGradeCalculator_Click() {
    // Opened from another employee, the calculator starts afresh for him.
    guarded([] { OpenedFromRegister::open<frmNewGradeCalculator>(); });
}

void frmPersonalSalaryCriteria::Command2_Click() {
    guarded([this] {
        // The ration split needs a computer code.
        if (ui->txtComputerCode->text().isEmpty()) {
            message(QStringLiteral("Please enter proper data"), true);
            return;
        }
        RegisterHooks::open(RegisterHooks::Window::RationSplit);
    });
}

void frmPersonalSalaryCriteria::openConverterPage() {
    // The page address is read from the settings, with a search page as the default.
    const QUrl page(Settings::value(
        ConverterPageKey, QStringLiteral("https://www.google.com/search?q=unicode+to+preeti")));
    // Only a web page, never a local program or file.
    if (page.scheme() == QLatin1String("https") || page.scheme() == QLatin1String("http"))
        QDesktopServices::openUrl(page);
}

// ---- The list ----

void frmPersonalSalaryCriteria::MSFlexGrid1_Click() {
    guarded([this] {
        FlexGrid* g = MSFlexGrid1;
        const int row = g->row();
        // Row 0 is the heading and chooses nothing.
        if (row < 1)
            return;
        // The order editor is hidden before the row is copied into the form.
        txtOrderId1->hide();
        QStringList cells;
        for (int c = 0; c < ColumnCount; ++c)
            cells << g->textMatrix(row, c);
        // The rules copy the row's cells into the form and remember the row.
        m_rules->copyRow(cells, row);
        // A click in the order column opens the editor with a space, which keeps the cell's text.
        if (g->col() == ColOrder)
            openOrderEditor(32);
    });
}

void frmPersonalSalaryCriteria::MSFlexGrid1_KeyPress(int keyAscii) {
    const int col = MSFlexGrid1->col();
    // A key in any column except post and name opens the order editor with that key.
    if (col != ColPost && col != ColName)
        guarded([this, keyAscii] { openOrderEditor(keyAscii); });
}

void frmPersonalSalaryCriteria::openOrderEditor(int keyAscii) {
    FlexGrid* g = MSFlexGrid1;
    g->setCol(ColOrder);
    m_orderRow = g->row();
    QRect cell = g->cellRect(m_orderRow, ColOrder);
    cell.translate(g->pos());
    txtOrderId1->setGeometry(cell);
    txtOrderId1->show();
    txtOrderId1->raise();
    // A printable key starts the editor with that character: '5' (53) gives "5". Space (32), Enter
    // (13) and other control keys keep the cell's current order text.
    if (keyAscii > 32 || keyAscii < 0)
        txtOrderId1->setText(QString(QChar(keyAscii)));
    else
        txtOrderId1->setText(g->textMatrix(m_orderRow, ColOrder));
    txtOrderId1->selectAll();
    txtOrderId1->setFocus(Qt::OtherFocusReason);
}

void frmPersonalSalaryCriteria::commitOrderEditor() {
    guarded([this] {
        // Nothing is committed unless the order column is current, the editor is open and a data
        // row was taken.
        if (MSFlexGrid1->col() != ColOrder || !txtOrderId1->isVisible() || m_orderRow < 1)
            return;
        MSFlexGrid1->setTextMatrix(m_orderRow, ColOrder, txtOrderId1->text());
        txtOrderId1->hide();
    });
}

void frmPersonalSalaryCriteria::search(const QLineEdit* box, int column) {
    guarded([this, box, column] { MSFlexGrid1->selectPrefixMatch(column, box->text()); });
}

// ---- Dates ----

QWidget* frmPersonalSalaryCriteria::dateNext(int index) const {
    // The promotion date runs from index 0 to 1 to 2, and the join date from 5 to 4 to 3. Both
    // date ends go to the citizen investment check box.
    switch (index) {
    case 0:
        return txtStartDate[1];
    case 1:
        return txtStartDate[2];
    case 5:
        return txtStartDate[4];
    case 4:
        return txtStartDate[3];
    default:
        return ui->chkNagrikLaganiKosh;
    }
}

void frmPersonalSalaryCriteria::dateChanged(int index) {
    // A full part moves on; before the window shows, and into a field that
    // cannot take the focus, nothing moves and nothing is said.
    if (txtStartDate[index]->text().size() != dateLength(index) || !isVisible() || m_loading)
        return;
    QWidget* next = dateNext(index);
    // A next field that is locked or hidden keeps the focus where it is.
    if (next->isEnabled() && next->isVisible())
        next->setFocus(Qt::OtherFocusReason);
}

void frmPersonalSalaryCriteria::postChosen() {
    m_rules->postChosen();
    // The salary box takes the focus colour to show that its scale was set from the post.
    FieldChain::setBackColour(ui->txtsalaryscale, FieldChain::focusColour());
}

void frmPersonalSalaryCriteria::findEnglishName(const QString& name) {
    // Setting the English search box fires its search, which selects the first row whose English
    // name starts with the name.
    ui->txtFindEng->setText(name);
}
