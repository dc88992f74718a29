/*
 * Shows the relief amount of each rank in the inherited grid and lets one amount be changed. load
 * reads every rank with its amount into three columns, and a click on a row copies its rank and
 * amount into the two boxes. cmdChange hands changeChosen the rank box, the amount box and a
 * change step, and a change it reports reopens the window. cmdUpdate starts disabled and gets no
 * handler here.
 */
#include "staff/ui/frmRahatMaster.h"

#include "platform/Failure.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Twips.h"
#include "platform/ui/TypedInput.h"
#include "staff/PayScales.h"
#include "staff/ui/EditorWindow.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmRahatMaster::frmRahatMaster()
    : PayTableEditor("frmRahatMaster", QStringLiteral("Rahat Setting")) {
    using namespace EditorWindow;
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    Label3 = label(frame, "Label3", QStringLiteral("bhf{"), 11.25);
    cmbPost = box(frame, "cmbPost", 11.25);
    // Read-only, so the rank can come only from a row chosen in the grid.
    cmbPost->setReadOnly(true);
    Label5 = label(frame, "Label5", QStringLiteral("/fxt /sd"), 11.25);
    txtdonationamt = box(frame, "txtdonationamt", 11.25);
    cmdChange = button(frame, "cmdChange", QStringLiteral("kl/jt{g ug'{xf];\\"), 12);
    cmdUpdate = button(frame, "cmdUpdate", QStringLiteral(";]e ug'{xf];\\"), 12);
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

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    // Stretch factor 1 gives the grid all the height the frame above leaves.
    layout->addWidget(MSFlexGrid1, 1);

    connect(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
    connect(cmdChange, &QPushButton::clicked, this, [this] { cmdChange_Click(); });
}

void frmRahatMaster::load() {
    resize(Twips::toPixels(4455 - 120), Twips::toPixels(7410 - 480));
    QList<QStringList> rows;
    try {
        // Each rank fills both the first and the second column; the click handler reads the rank
        // from column 1 and the amount from column 2.
        for (const PayScales::ReliefRow& r : PayScales::reliefAmounts(db()))
            rows.append({r.rank, r.rank, r.amount});
    } catch (const Failure& e) {
        EditorWindow::failure(e);
    }
    // Runs after a failure too, so the grid holds whatever rows were read before it, possibly
    // none.
    fillList({QStringLiteral("l;=g="), QStringLiteral("bhf{"), QStringLiteral(":s]n")}, rows);
}

void frmRahatMaster::MSFlexGrid1_Click() {
    // The row it returns is the one both boxes are filled from.
    const int r = chooseCurrentRow();
    txtdonationamt->setText(MSFlexGrid1->textMatrix(r, 2));
    cmbPost->setText(MSFlexGrid1->textMatrix(r, 1));
}

void frmRahatMaster::cmdChange_Click() {
    const auto change = [this](const QString& key) -> std::optional<int> {
        double amount = 0;
        try {
            // The typed text becomes the amount given to changeReliefAmount; a refusal is handed
            // to TypedInput::refuse along with the box.
            amount = PayScales::typedReliefAmount(txtdonationamt->text());
        } catch (InputRefused& refusal) {
            TypedInput::refuse(txtdonationamt, refusal);
        }
        return PayScales::changeReliefAmount(db(), key, amount);
    };
    if (changeChosen(cmbPost, txtdonationamt, QStringLiteral("Please enter grade for this post"),
                     change))
        EditorWindow::reopen<frmRahatMaster>();
}
