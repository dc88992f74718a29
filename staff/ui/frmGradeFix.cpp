/*
 * Builds a window that lists the posts' grade rates and highest step counts read through
 * PayScales. A click on a row copies that post's values into the boxes. The change button writes
 * the two values for the chosen post back through PayScales. The list and its helpers (fillList,
 * chooseCurrentRow, changeChosen, db) come from PayTableEditor, and a successful change reopens
 * the window so the list is read again.
 */
#include "staff/ui/frmGradeFix.h"

#include "platform/Failure.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FieldChain.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Twips.h"
#include "platform/ui/TypedInput.h"
#include "staff/PayScales.h"
#include "staff/ui/EditorWindow.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmGradeFix::frmGradeFix() : PayTableEditor("frmGradeFix", QStringLiteral("Grade Scale Fix")) {
    using namespace EditorWindow;
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    lblPost = label(frame, "lblPost", QStringLiteral("bhf{"), 12);
    cmbPost = box(frame, "cmbPost", 11.25);
    cmbPost->setReadOnly(true);
    lblGrade = label(frame, "lblGrade", QStringLiteral("u]|*"), 12);
    txGradeScale = box(frame, "txGradeScale", 11.25);
    txtMaxGrade = box(frame, "txtMaxGrade", 11.25);
    txtMaxGrade->setFixedWidth(Twips::toPixels(600));
    cmdChange = button(frame, "cmdChange", QStringLiteral("kl/jt{g ug'{xf];\\"), 12);
    cmdUpdate = button(frame, "cmdUpdate", QStringLiteral(";]e ug'{xf];\\"), 12);
    cmdUpdate->setEnabled(false);

    auto* form = new QGridLayout(frame);
    form->addWidget(lblPost, 0, 0);
    form->addWidget(cmbPost, 0, 1, 1, 2);
    form->addWidget(lblGrade, 1, 0);
    form->addWidget(txGradeScale, 1, 1);
    form->addWidget(txtMaxGrade, 1, 2);
    form->addWidget(cmdChange, 2, 0, 1, 2);
    form->addWidget(cmdUpdate, 2, 2);
    form->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(MSFlexGrid1, 1);

    // The boxes keep their back colour when they take the focus.
    (new FieldChain(this))->enter(cmbPost, txGradeScale);

    connect(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
    connect(cmdChange, &QPushButton::clicked, this, [this] { cmdChange_Click(); });
}

void frmGradeFix::load() {
    resize(Twips::toPixels(4335), Twips::toPixels(10110));
    QList<QStringList> rows;
    try {
        // Each row holds the post in columns 0 and 1, the rate in column 2 and the step count in
        // column 3. MSFlexGrid1_Click reads columns 1, 2 and 3 and depends on this layout.
        for (const PayScales::GradeRow& r : PayScales::gradeRates(db()))
            rows.append({r.post, r.post, r.rate, r.maxSteps});
    } catch (const Failure& e) {
        // The failure is reported and the list is still filled. Rows appended before the failing
        // read stay in the list, so a failure part way through shows the posts read up to that
        // point.
        EditorWindow::failure(e);
    }
    fillList({QStringLiteral("l;=g="), QStringLiteral("bhf{"), QStringLiteral(":s]n"),
              QStringLiteral(";+Vof")},
             rows);
    MSFlexGrid1->setColWidth(3, 500);
}

void frmGradeFix::MSFlexGrid1_Click() {
    // The boxes take the row's cells by the column layout built in load. The post box is
    // read-only, so this click is the only way to choose which post a change applies to.
    const int r = chooseCurrentRow();
    txGradeScale->setText(MSFlexGrid1->textMatrix(r, 2));
    cmbPost->setText(MSFlexGrid1->textMatrix(r, 1));
    txtMaxGrade->setText(MSFlexGrid1->textMatrix(r, 3));
}

void frmGradeFix::cmdChange_Click() {
    // The locked post box is the key, and an empty rate box stops the change with the given
    // prompt. Inside the callback, both boxes are checked as an amount and a count before
    // changeGradeRate writes them for that key.
    if (changeChosen(cmbPost, txGradeScale, QStringLiteral("Please enter grade for this post"),
                     [this](const QString& key) {
                         TypedInput::amount(txGradeScale, QStringLiteral("the grade rate"));
                         TypedInput::count(txtMaxGrade, QStringLiteral("the highest grade count"));
                         return PayScales::changeGradeRate(db(), key, txGradeScale->text(),
                                                           txtMaxGrade->text());
                     }))
        EditorWindow::reopen<frmGradeFix>();
}
