#include "staff/ui/frmRahatMaster.h"

#include "app/data_store.h"
#include "platform/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Twips.h"
#include "staff/PayScales.h"
#include "staff/ui/EditorWindow.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmRahatMaster::frmRahatMaster() {
    setObjectName(QStringLiteral("frmRahatMaster"));
    EditorWindow::setWindowFrame(this, QStringLiteral("Rahat Setting"));
    const QString fy = LegacyFont::fontasy();

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    Label3 = new QLabel(frame);
    Label3->setObjectName(QStringLiteral("Label3"));
    LegacyFont::setLabel(Label3, QStringLiteral("bhf{"), fy, 11.25);
    cmbPost = new QLineEdit(frame);
    cmbPost->setObjectName(QStringLiteral("cmbPost"));
    cmbPost->setReadOnly(true);
    Label5 = new QLabel(frame);
    Label5->setObjectName(QStringLiteral("Label5"));
    LegacyFont::setLabel(Label5, QStringLiteral("/fxt /sd"), fy, 11.25);
    txtdonationamt = new QLineEdit(frame);
    txtdonationamt->setObjectName(QStringLiteral("txtdonationamt"));
    for (QLineEdit* box : {cmbPost, txtdonationamt})
        box->setFont(LegacyFont::font(fy, 11.25));
    cmdChange = new QPushButton(frame);
    cmdChange->setObjectName(QStringLiteral("cmdChange"));
    LegacyFont::setCaption(cmdChange, QStringLiteral("kl/jt{g ug'{xf];\\"), fy, 12);
    cmdUpdate = new QPushButton(frame);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    LegacyFont::setCaption(cmdUpdate, QStringLiteral(";]e ug'{xf];\\"), fy, 12);
    cmdUpdate->setEnabled(false);

    auto* form = new QGridLayout(frame);
    form->addWidget(Label3, 0, 0);
    form->addWidget(cmbPost, 0, 1, 1, 2);
    form->addWidget(Label5, 1, 0);
    form->addWidget(txtdonationamt, 1, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdChange);
    buttons->addWidget(cmdUpdate);
    form->addLayout(buttons, 2, 0, 1, 3);
    form->setColumnStretch(1, 1);

    MSFlexGrid1 = new FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(MSFlexGrid1, 1);

    connect(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
    connect(cmdChange, &QPushButton::clicked, this, [this] { cmdChange_Click(); });
}

void frmRahatMaster::load() {
    resize(Twips::toPixels(4455 - 120), Twips::toPixels(7410 - 480));
    EditorWindow::setUpList(
        MSFlexGrid1, {QStringLiteral("l;=g="), QStringLiteral("bhf{"), QStringLiteral(":s]n")});
    m_keys.clear();
    m_chosenKey.clear();
    try {
        const QList<PayScales::ReliefRow> rows = PayScales::reliefAmounts(db());
        MSFlexGrid1->beginFill();
        for (const PayScales::ReliefRow& r : rows) {
            m_keys << r.rank;
            EditorWindow::setListRow(MSFlexGrid1, int(m_keys.size()), {r.rank, r.amount});
        }
        MSFlexGrid1->endFill();
    } catch (const DbError& e) {
        EditorWindow::failure(e);
    }
}

void frmRahatMaster::MSFlexGrid1_Click() {
    const int r = MSFlexGrid1->row();
    txtdonationamt->setText(MSFlexGrid1->textMatrix(r, 2));
    cmbPost->setText(MSFlexGrid1->textMatrix(r, 1));
    m_chosenKey = r >= 1 && r <= m_keys.size() ? m_keys.at(r - 1) : QString();
}

void frmRahatMaster::cmdChange_Click() {
    if (cmbPost->text().isEmpty()) {
        EditorWindow::information(QStringLiteral("Please enter appropriate post"));
        return;
    }
    if (txtdonationamt->text().isEmpty()) {
        EditorWindow::information(QStringLiteral("Please enter grade for this post"));
        return;
    }
    try {
        const double amount = PayScales::reliefAmountOf(txtdonationamt->text());
        if (!PayScales::isUsableReliefAmount(amount)) {
            EditorWindow::information(PayScales::reliefRangeMessage());
            return;
        }
        if (PayScales::changeReliefAmount(db(), m_chosenKey, amount) == 0) {
            EditorWindow::information(PayScales::noRowChangedMessage());
            return;
        }
    } catch (const DbError& e) {
        EditorWindow::failure(e);
        return;
    }
    EditorWindow::information(QStringLiteral("Successful"));
    EditorWindow::reopen<frmRahatMaster>();
}
