/*
 * Builds the office-information window: three groups of labelled boxes, the dearness box below
 * them and a Change button. The boxes are filled from OfficeInfo::load and stored through
 * OfficeInfo::save. A save first checks the three amounts. It then asks OfficeInfo::rationRates
 * whether a new ration rate would reach records with a rate of their own. If so, it puts the
 * question to the user, whose answer becomes the OwnRates argument. A load that fails unloads the
 * window instead of showing empty boxes.
 */
#include "office/ui/frmaccountantInfo.h"

#include "controls/XPButton.h"
#include "office/OfficeInfo.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/Twips.h"
#include "platform/ui/TypedInput.h"
#include "platform/ui/WindowRegistry.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <optional>

using FormControls::place;

// One box with its label.
struct frmaccountantInfo::Box {
    // bold and italic default to false, so most entries give only the name, label, font family and
    // size.
    const char* name;
    const char* label;
    const char* family;
    double points;
    bool bold = false;
    bool italic = false;
};

// Where the labels and boxes of one group sit.
struct frmaccountantInfo::Columns {
    // Values are in twips inside the group. A label starts at 120 and is labelWidth wide, and its
    // box starts at boxLeft.
    int labelWidth;
    int boxLeft;
    int boxWidth;
};

namespace {

const char* const Preeti = "Preeti";
const char* const Fontasy = "FONTASY_ HIMALI_ TT";
const char* const Times = "Times New Roman";
// These let the Box initialisers read Bold or !Bold in place of bare true and false.
constexpr bool Bold = true;
constexpr bool Italic = true;

QFont boxFont(const char* family, double points, bool bold, bool italic) {
    QFont f = LegacyFont::font(QLatin1String(family), points, bold);
    f.setItalic(italic);
    return f;
}

// The label is not kept. It takes the top and height of its box's row and wraps when its caption
// is wider than the label.
void legacyLabel(QWidget* group, const char* caption, int top, int width, int height) {
    auto* l = new QLabel(group);
    l->setGeometry(Twips::rect(120, top, width, height));
    l->setWordWrap(true);
    LegacyFont::setLabel(l, QLatin1String(caption), LegacyFont::fontasy(), 11.25, true);
}

QGroupBox* group(QWidget* window, const char* caption, int left, int top, int width, int height) {
    auto* g = new QGroupBox(window);
    g->setGeometry(Twips::rect(left, top, width, height));
    LegacyFont::setCaption(g, QLatin1String(caption), LegacyFont::fontasy(), 12, true);
    return g;
}

} // namespace

// The label and the box share top and height, so each row lines up.
QLineEdit* frmaccountantInfo::addBox(QWidget* group, const Columns& at, const Box& b, int top,
                                     int height) {
    legacyLabel(group, b.label, top, at.labelWidth, height);
    auto* box = place(new QLineEdit(group), b.name, at.boxLeft, top, at.boxWidth, height);
    box->setFont(boxFont(b.family, b.points, b.bold, b.italic));
    return box;
}

frmaccountantInfo::frmaccountantInfo() {
    setObjectName(QStringLiteral("frmaccountantInfo"));
    setWindowTitle(QStringLiteral("Accountant/Office Information"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(Twips::toPixels(11805), Twips::toPixels(5400));

    // The office, and the dearness allowance below it.
    QGroupBox* office = group(this, "sfof{no ljj/)f", 15, 105, 5850, 4320);
    // With wide, a label spans 120 to 1620 and its box 1680 to 5730, inside the 5850-twip office
    // group.
    const Columns wide{1500, 1680, 4050};
    const auto officeBox = [&](const Box& b, int row) {
        // Office rows are 560 twips apart from 330. Row 6 sits at 330 + 6 * 560 = 3690 and ends at
        // 4155, inside the 4320-high group.
        return addBox(office, wide, b, 330 + row * 560, 465);
    };
    txtOfficeName = officeBox({"txtOfficeName", "gfd", Preeti, 15.75}, 0);
    txtEngOfficeName =
        officeBox({"txtEngOfficeName", "c+u|]hL gfd", Times, 14.25, !Bold, Italic}, 1);
    txtAddress = officeBox({"txtAddress", "&&]ufgf", Preeti, 18}, 2);
    txtEngOfficeAddress =
        officeBox({"txtEngOfficeAddress", "c+u|]hL &&]ufgf", Times, 14.25, !Bold, Italic}, 3);
    txtOfficeCode = officeBox({"txtOfficeCode", "sfof{no sf]*", Times, 14.25, !Bold, Italic}, 4);
    txtIncharge = officeBox({"txtIncharge", "k|d'v", Preeti, 14.25, !Bold, Italic}, 5);
    txtInchargeDarja = officeBox({"txtInchargeDarja", "bhf{", Preeti, 14.25, !Bold, Italic}, 6);
    // The dearness box sits on the window itself, below the office group, which ends at 105 + 4320
    // = 4425. It uses its own columns, with a 2000-wide box.
    txtMahangiBhatta = addBox(this, {1500, 1695, 2000},
                              {"txtMahangiBhatta", "dx+uL eQf", Times, 14.25, Bold}, 4530, 420);

    // The chief accountant.
    QGroupBox* accountant = group(this, "n]vfk|d'v ljj/)f", 5910, 120, 5820, 2370);
    const auto accountantBox = [&](const Box& b, int row) {
        // Accountant rows are 490 apart from 360. Row 3 sits at 1830 and ends at 2280, inside the
        // 2370-high group.
        return addBox(accountant, wide, b, 360 + row * 490, 450);
    };
    txtName = accountantBox({"txtName", "gfd", Preeti, 18}, 0);
    txtPost = accountantBox({"txtPost", "bhf{", Preeti, 14.25}, 1);
    txtEmail = accountantBox({"txtEmail", "O d]n", Times, 14.25, Bold}, 2);
    txtPhoneNo = accountantBox({"txtPhoneNo", ";Dks{ g+", Times, 14.25, Bold}, 3);

    // Ration and insurance.
    QGroupBox* insurance = group(this, "", 5925, 2490, 5820, 2370);
    // With narrow, labels span 120 to 2520 and boxes 2520 to 5700, inside the 5820-wide group.
    const Columns narrow{2400, 2520, 3180};
    txtRationScale =
        addBox(insurance, narrow, {"txtRationScale", "b}lgs /fzg", Times, 14.25, Bold}, 210, 420);
    txtBimaRakam =
        addBox(insurance, narrow, {"txtBimaRakam", "ladf /sd", Times, 14.25, Bold}, 645, 420);
    // The bank label and its text box are 780 twips tall. With the horizontal scroll bar off, the
    // plain-text box wraps long lines at its width.
    legacyLabel(insurance, ";falws ladf /sd bflvnf a}+ssf] gfd &&]ufgf", 1080, narrow.labelWidth,
                780);
    txtBimaBank = place(new QPlainTextEdit(insurance), "txtBimaBank", narrow.boxLeft, 1080,
                        narrow.boxWidth, 780);
    txtBimaBank->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtBimaBank->setFont(boxFont(Preeti, 15.75, false, false));
    txtBimaCode =
        addBox(insurance, narrow, {"txtBimaCode", ";falws ladf sfof{no sf]*", Fontasy, 11.25, Bold},
               1905, 435);

    cmdChange = place(FormControls::legacyButton(this, "cmdChange",
                                                 QStringLiteral(R"(kl/jt{g ug'{xf];\)"), 11.25),
                      "cmdChange", 9810, 4905, 1830, 420);
    connect(cmdChange, &XPButton::Click, this, &frmaccountantInfo::cmdChange_Click);
    // Captions in a font wider than the layout's widen the window.
    TextFit::widenToFit(this);
}

void frmaccountantInfo::load() {
    OfficeInfo::Record r;
    if (!guarded([&r] { r = OfficeInfo::load(db()); })) {
        // Empty boxes would be saved over the stored office and every
        // employee's ration rate and insurance: the window does not stay.
        WindowRegistry::unload<frmaccountantInfo>();
        return;
    }
    // Each field goes back into the same box that cmdChange_Click reads it from. A field added to
    // Record needs a line in both lists.
    txtName->setText(r.accountantName);
    txtPost->setText(r.accountantPost);
    txtOfficeName->setText(r.officeName);
    txtAddress->setText(r.officeAddress);
    txtEngOfficeName->setText(r.engOfficeName);
    txtEngOfficeAddress->setText(r.engOfficeAddress);
    txtOfficeCode->setText(r.officeCode);
    txtEmail->setText(r.email);
    txtPhoneNo->setText(r.contactNo);
    txtRationScale->setText(r.rationScale);
    txtBimaRakam->setText(r.bimaAmount);
    txtBimaBank->setPlainText(r.bimaBankDetail);
    txtIncharge->setText(r.incharge);
    txtBimaCode->setText(r.sabadhikBimaCode);
    txtInchargeDarja->setText(r.inchargeDarja);
    txtMahangiBhatta->setText(r.mahangiBhatta);
}

void frmaccountantInfo::cmdChange_Click() {
    // The amounts go into every staff record: one the pay cannot use is
    // refused before anything is stored (after the save's own name check).
    // An empty box stores 0.
    const bool readable =
        txtName->text().isEmpty() || guarded([this] {
            using TypedInput::Empty;
            TypedInput::amount(txtRationScale, QStringLiteral("the office's daily ration rate"),
                               Empty::Zero);
            TypedInput::amount(txtBimaRakam, QStringLiteral("the insurance amount"), Empty::Zero);
            TypedInput::amount(txtMahangiBhatta, QStringLiteral("the dearness allowance"),
                               Empty::Zero);
        });
    if (!readable)
        return;
    // The record is built from the boxes as typed; the amount boxes' text is stored as it stands.
    OfficeInfo::Record r;
    r.accountantName = txtName->text();
    r.accountantPost = txtPost->text();
    r.officeName = txtOfficeName->text();
    r.officeAddress = txtAddress->text();
    r.engOfficeName = txtEngOfficeName->text();
    r.engOfficeAddress = txtEngOfficeAddress->text();
    r.officeCode = txtOfficeCode->text();
    r.email = txtEmail->text();
    r.contactNo = txtPhoneNo->text();
    r.rationScale = txtRationScale->text();
    r.bimaAmount = txtBimaRakam->text();
    r.bimaBankDetail = txtBimaBank->toPlainText();
    r.incharge = txtIncharge->text();
    r.sabadhikBimaCode = txtBimaCode->text();
    r.inchargeDarja = txtInchargeDarja->text();
    r.mahangiBhatta = txtMahangiBhatta->text();
    // A new ration rate replaces a rate of an employee's own only when the
    // user says so.
    auto own = OfficeInfo::OwnRates::Keep;
    // answer stays empty unless the question is asked. An empty optional equals neither Cancel nor
    // Yes, so the save then keeps Keep.
    std::optional<Prompts::Answer> answer;
    // With an empty name, rationRates is not read and no question is asked. A failure inside, as
    // guarded reports it, stops the click before saving.
    const bool asked = r.accountantName.isEmpty() || guarded([&r, &answer] {
                           const OfficeInfo::RationRates rates = OfficeInfo::rationRates(db(), r);
                           // Example: the stored rate is 50, the typed rate 60, and 4 records hold
                           // a rate of their own, so the question is asked. With own at 0 nothing
                           // is asked and Keep stands.
                           if (rates.changes && rates.own > 0)
                               answer = prompts().question(OfficeInfo::ownRatesQuestion(rates),
                                                           Prompts::Buttons::YesNoCancel);
                       });
    if (!asked || answer == Prompts::Answer::Cancel)
        return;
    // No leaves own at Keep, as an unasked question does.
    if (answer == Prompts::Answer::Yes)
        own = OfficeInfo::OwnRates::Replace;
    FormControls::run([&r, own] { return OfficeInfo::save(db(), r, own); });
}
