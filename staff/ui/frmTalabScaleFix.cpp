/*
 * Edits the monthly salary scale of each post. load fills the inherited grid with key, post and
 * scale, and a row click copies the post and scale into the top boxes. cmdChange checks the scale
 * as an amount before writing it for the chosen key. Below that, one value in txtIncrement, read
 * as a percentage or an amount depending on cmbSelect, raises or lowers every scale at once.
 * cmdSynchronize calls PayScales::synchroniseStaffSalaries. A successful change or shift reopens
 * the window, while synchronising only reports success.
 */
#include "staff/ui/frmTalabScaleFix.h"

#include "controls/XPButton.h"
#include "platform/Failure.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FieldChain.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Twips.h"
#include "platform/ui/TypedInput.h"
#include "staff/PayScales.h"
#include "staff/ui/EditorWindow.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The two entries cmbSelect offers for how shiftAll reads txtIncrement.
const QString kPercentage = QStringLiteral("k|ltzt");
const QString kAmount = QStringLiteral("/sd");

} // namespace

frmTalabScaleFix::frmTalabScaleFix()
    : PayTableEditor("frmTalabScaleFix", QStringLiteral("Talab Scale Fix")) {
    // One font name shared by every caption and list font set below.
    const QString fy = LegacyFont::fontasy();

    using namespace EditorWindow;
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    lblPost = label(frame, "lblPost", QStringLiteral("bhf{"), 11.25);
    cmbPost = box(frame, "cmbPost", 11.25);
    // Locked, so the post can come only from a row clicked in the grid.
    cmbPost->setReadOnly(true);
    lblSalaryScale = label(frame, "lblSalaryScale", QStringLiteral("tna :s]n"), 11.25);
    txtSalaryScale = box(frame, "txtSalaryScale", 11.25);
    cmdChange = new XPButton(frame);
    cmdChange->setObjectName(QStringLiteral("cmdChange"));
    LegacyFont::setCaption(cmdChange, QStringLiteral("kl/jt{g"), fy, 14.25);
    txtIncrement = box(frame, "txtIncrement", 11.25);
    cmbSelect = new QComboBox(frame);
    cmbSelect->setObjectName(QStringLiteral("cmbSelect"));
    // Editable, so its text can differ from the chosen entry, which shiftAll checks.
    cmbSelect->setEditable(true);
    LegacyFont::setListFont(cmbSelect, fy, 11.25);
    LegacyFont::addItem(cmbSelect, kPercentage);
    LegacyFont::addItem(cmbSelect, kAmount);
    cmdIncrement = new XPButton(frame);
    cmdIncrement->setObjectName(QStringLiteral("cmdIncrement"));
    LegacyFont::setCaption(cmdIncrement, QStringLiteral("j(fpg'xf];\\"), fy, 11.25);
    cmdDecrement = new XPButton(frame);
    cmdDecrement->setObjectName(QStringLiteral("cmdDecrement"));
    LegacyFont::setCaption(cmdDecrement, QStringLiteral("#^fpg'xf];\\"), fy, 11.25);

    auto* form = new QGridLayout(frame);
    form->addWidget(lblPost, 0, 0);
    form->addWidget(cmbPost, 0, 1, 1, 3);
    form->addWidget(lblSalaryScale, 1, 0);
    form->addWidget(txtSalaryScale, 1, 1, 1, 3);
    cmdChange->setMinimumHeight(Twips::toPixels(495));
    form->addWidget(cmdChange, 2, 1, 1, 3);
    auto* foot = new QHBoxLayout;
    foot->setSpacing(3);
    txtIncrement->setFixedWidth(Twips::toPixels(480));
    cmbSelect->setFixedWidth(Twips::toPixels(720));
    foot->addWidget(txtIncrement);
    foot->addWidget(cmbSelect);
    // Both buttons get stretch 1, so they split the width that the fixed-width box and list leave
    // in the row.
    for (XPButton* b : {cmdIncrement, cmdDecrement}) {
        b->setMinimumHeight(Twips::toPixels(400));
        foot->addWidget(b, 1);
    }
    form->addLayout(foot, 3, 0, 1, 4);
    form->setColumnStretch(1, 1);
    form->setContentsMargins(6, 6, 6, 6);

    cmdSynchronize = new XPButton(this);
    cmdSynchronize->setObjectName(QStringLiteral("cmdSynchronize"));
    LegacyFont::setCaption(cmdSynchronize, QStringLiteral("l;+s|f]gfOh ug'{xf];\\"), fy, 14.25);
    cmdSynchronize->setMinimumHeight(Twips::toPixels(540));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(frame);
    layout->addWidget(MSFlexGrid1, 1);
    layout->addWidget(cmdSynchronize);

    // Enter moves from the post box to the scale box and from there to cmdChange; both boxes
    // change colour while they have focus.
    auto* chain = new FieldChain(this);
    chain->colourOnFocus({cmbPost, txtSalaryScale});
    chain->enter(cmbPost, txtSalaryScale);
    chain->enter(txtSalaryScale, cmdChange); // the button right under the box

    connect(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
    connect(cmdChange, &XPButton::Click, this, [this] { cmdChange_Click(); });
    connect(cmdIncrement, &XPButton::Click, this, [this] { shiftAll(true); });
    connect(cmdDecrement, &XPButton::Click, this, [this] { shiftAll(false); });
    connect(cmdSynchronize, &XPButton::Click, this, [this] { cmdSynchronize_Click(); });
}

void frmTalabScaleFix::load() {
    resize(Twips::toPixels(4455 - 120), Twips::toPixels(8970 - 480));
    cmbPost->clear();
    txtSalaryScale->clear();
    // Index -1 leaves no entry chosen, so a shift made straight after loading is read as an
    // amount.
    cmbSelect->setCurrentIndex(-1);
    QList<QStringList> rows;
    try {
        for (const PayScales::ScaleRow& r : PayScales::salaryScales(db()))
            rows.append({r.key, r.post, r.scale});
    } catch (const Failure& e) {
        // The failure is shown, and the grid is still filled with the rows read before it.
        EditorWindow::failure(e);
    }
    fillList({QStringLiteral("l;=g="), QStringLiteral("bhf{"), QStringLiteral("tna :s]n")}, rows);
}

void frmTalabScaleFix::MSFlexGrid1_Click() {
    const int r = chooseCurrentRow();
    txtSalaryScale->setText(MSFlexGrid1->textMatrix(r, 2));
    cmbPost->setText(MSFlexGrid1->textMatrix(r, 1));
}

void frmTalabScaleFix::cmdChange_Click() {
    if (changeChosen(cmbPost, txtSalaryScale, QStringLiteral("Please enter salary for this post"),
                     [this](const QString& key) {
                         // The scale is checked as an amount before anything is written, and
                         // changeSalaryScale receives the box's text.
                         TypedInput::amount(txtSalaryScale, QStringLiteral("the salary scale"));
                         return PayScales::changeSalaryScale(db(), key, txtSalaryScale->text());
                     }))
        EditorWindow::reopen<frmTalabScaleFix>();
}

void frmTalabScaleFix::shiftAll(bool raise) {
    // Only the first entry chosen from the list, and not typed over, means a
    // percentage.
    const bool percentage =
        cmbSelect->currentIndex() == 0 && cmbSelect->currentText() == cmbSelect->itemText(0);
    // An empty box changes no scale, as the lowering by 0 it stands for.
    const bool readable = guarded([&] {
        using TypedInput::Empty;
        if (percentage)
            TypedInput::percent(txtIncrement, QStringLiteral("the percentage to change by"),
                                Empty::Zero);
        else
            TypedInput::amount(txtIncrement, QStringLiteral("the amount to change by"),
                               Empty::Zero);
    });
    // An unreadable value stops here, with no scale changed and the window left open.
    if (!readable)
        return;
    try {
        // Example: with the first entry chosen unaltered, 10 typed and cmdDecrement pressed, this
        // passes Way::Percentage, Direction::Lower and the text "10".
        PayScales::shiftAllScales(db(),
                                  percentage ? PayScales::Way::Percentage : PayScales::Way::Amount,
                                  raise ? PayScales::Direction::Raise : PayScales::Direction::Lower,
                                  txtIncrement->text());
    } catch (const Failure& e) {
        EditorWindow::failure(e);
        // A failed shift returns before the success message and the reopen.
        return;
    }
    EditorWindow::information(raise ? QStringLiteral("Incremented Successfully")
                                    : QStringLiteral("Decremented Successfully"));
    EditorWindow::reopen<frmTalabScaleFix>();
}

void frmTalabScaleFix::cmdSynchronize_Click() {
    try {
        // A false result returns quietly, and neither a failure nor a success message is shown.
        if (!PayScales::synchroniseStaffSalaries(db()))
            return;
    } catch (const Failure& e) {
        EditorWindow::failure(e);
        return;
    }
    EditorWindow::information(QStringLiteral("Updated Successfully"));
}
