#include "staff/ui/frmGradeFix.h"

#include "app/data_store.h"
#include "platform/DbError.h"
#include "platform/ui/FieldChain.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Twips.h"
#include "staff/PayScales.h"
#include "staff/ui/EditorWindow.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmGradeFix::frmGradeFix() {
    setObjectName(QStringLiteral("frmGradeFix"));
    EditorWindow::setWindowFrame(this, QStringLiteral("Grade Scale Fix"));
    const QString fy = LegacyFont::fontasy();

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    lblPost = new QLabel(frame);
    lblPost->setObjectName(QStringLiteral("lblPost"));
    LegacyFont::setLabel(lblPost, QStringLiteral("bhf{"), fy, 12);
    cmbPost = new QLineEdit(frame);
    cmbPost->setObjectName(QStringLiteral("cmbPost"));
    cmbPost->setReadOnly(true);
    lblGrade = new QLabel(frame);
    lblGrade->setObjectName(QStringLiteral("lblGrade"));
    LegacyFont::setLabel(lblGrade, QStringLiteral("u]|*"), fy, 12);
    txGradeScale = new QLineEdit(frame);
    txGradeScale->setObjectName(QStringLiteral("txGradeScale"));
    txtMaxGrade = new QLineEdit(frame);
    txtMaxGrade->setObjectName(QStringLiteral("txtMaxGrade"));
    txtMaxGrade->setFixedWidth(Twips::toPixels(600));
    for (QLineEdit* box : {cmbPost, txGradeScale, txtMaxGrade})
        box->setFont(LegacyFont::font(fy, 11.25));
    cmdChange = new QPushButton(frame);
    cmdChange->setObjectName(QStringLiteral("cmdChange"));
    LegacyFont::setCaption(cmdChange, QStringLiteral("kl/jt{g ug'{xf];\\"), fy, 12);
    cmdUpdate = new QPushButton(frame);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    LegacyFont::setCaption(cmdUpdate, QStringLiteral(";]e ug'{xf];\\"), fy, 12);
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

    MSFlexGrid1 = new FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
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
    EditorWindow::setUpList(MSFlexGrid1, {QStringLiteral("l;=g="), QStringLiteral("bhf{"),
                                          QStringLiteral(":s]n"), QStringLiteral(";+Vof")});
    MSFlexGrid1->setColWidth(3, 500);
    m_keys.clear();
    m_chosenKey.clear();
    try {
        const QList<PayScales::GradeRow> rows = PayScales::gradeRates(db());
        MSFlexGrid1->beginFill();
        for (const PayScales::GradeRow& r : rows) {
            m_keys << r.post;
            EditorWindow::setListRow(MSFlexGrid1, int(m_keys.size()), {r.post, r.rate, r.maxSteps});
        }
        MSFlexGrid1->endFill();
    } catch (const DbError& e) {
        EditorWindow::failure(e);
    }
}

void frmGradeFix::MSFlexGrid1_Click() {
    const int r = MSFlexGrid1->row();
    txGradeScale->setText(MSFlexGrid1->textMatrix(r, 2));
    cmbPost->setText(MSFlexGrid1->textMatrix(r, 1));
    txtMaxGrade->setText(MSFlexGrid1->textMatrix(r, 3));
    m_chosenKey = r >= 1 && r <= m_keys.size() ? m_keys.at(r - 1) : QString();
}

void frmGradeFix::cmdChange_Click() {
    if (cmbPost->text().isEmpty()) {
        EditorWindow::information(QStringLiteral("Please enter appropriate post"));
        return;
    }
    if (txGradeScale->text().isEmpty()) {
        EditorWindow::information(QStringLiteral("Please enter grade for this post"));
        return;
    }
    try {
        if (PayScales::changeGradeRate(db(), m_chosenKey, txGradeScale->text(),
                                       txtMaxGrade->text()) == 0) {
            EditorWindow::information(PayScales::noRowChangedMessage());
            return;
        }
    } catch (const DbError& e) {
        EditorWindow::failure(e);
        return;
    }
    EditorWindow::information(QStringLiteral("Successful"));
    EditorWindow::reopen<frmGradeFix>();
}
