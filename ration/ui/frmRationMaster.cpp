/*
 * Builds the rate list window. load fills the grid with every place that RationRates lists, one
 * row per place under a caption row. A click on a row, or a search on the place column, copies
 * that row into the three boxes. Update checks the boxes with RationRates::refusal, reads the
 * rate, and writes it together with the place's legacy-font name; it then unloads and shows the
 * window again. The place box is read-only, so it holds only a place taken from the grid, or
 * nothing.
 */
#include "ration/ui/frmRationMaster.h"

#include "platform/ui/DataStore.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/TypedInput.h"
#include "platform/ui/WindowRegistry.h"
#include "ration/RationRates.h"
#include "ration/ui/RationControls.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTimes = QStringLiteral("Times New Roman");

QLabel* plainLabel(QWidget* parent, const char* name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QLineEdit* plainBox(QWidget* parent, const char* name) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// These are the grid's columns in order. ColCount must stay last, because it gives the number of
// columns.
enum { ColSerial, ColPlace, ColAmount, ColNepaliName, ColCount };

} // namespace

frmRationMaster::frmRationMaster() {
    setObjectName(QStringLiteral("frmRationMaster"));
    setWindowTitle(QStringLiteral("Ration Master"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    lblDistrict = plainLabel(this, "lblDistrict", QStringLiteral("Place"));
    cmbDistrict = plainBox(this, "cmbDistrict");
    cmbDistrict->setReadOnly(true);
    cmbDistrict->setFont(LegacyFont::font(kTimes, 10));
    lblNepaliName = plainLabel(this, "lblNepaliName", QStringLiteral("Nepali Name"));
    txtNepaliName = RationControls::box(this, "txtNepaliName", LegacyFont::preeti(), 14);
    lblRationAmt = plainLabel(this, "lblRationAmt", QStringLiteral("Ration Amt"));
    txtRationAmt = plainBox(this, "txtRationAmt");
    cmdChange = new QPushButton(QStringLiteral("Update"), this);
    cmdChange->setObjectName(QStringLiteral("cmdChange"));
    txtDistrictSearch = plainBox(this, "txtDistrictSearch");
    MSFlexGrid1 = RationControls::grid(this);

    auto* form = new QGridLayout;
    form->addWidget(lblDistrict, 0, 0);
    form->addWidget(cmbDistrict, 0, 1);
    form->addWidget(lblNepaliName, 1, 0);
    form->addWidget(txtNepaliName, 1, 1);
    form->addWidget(lblRationAmt, 2, 0);
    form->addWidget(txtRationAmt, 2, 1);
    form->addWidget(cmdChange, 3, 1, Qt::AlignRight);
    form->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(txtDistrictSearch);
    layout->addWidget(MSFlexGrid1, 1);

    connect(MSFlexGrid1, &FlexGrid::Click, this, &frmRationMaster::MSFlexGrid1_Click);
    connect(txtDistrictSearch, &QLineEdit::textChanged, this,
            &frmRationMaster::txtDistrictSearch_Change);
    connect(cmdChange, &QPushButton::clicked, this, &frmRationMaster::cmdChange_Click);
    // The size is given in twips and turned into pixels.
    resize(Twips::toPixels(7800), Twips::toPixels(8400));
}

void frmRationMaster::load() {
    FlexGrid* g = MSFlexGrid1;
    g->setCols(ColCount);
    // The grid has two rows even with no places, the caption row and one empty row, because the
    // row count is raised only for a non-empty list.
    g->setRows(2);
    g->setFixedRows(1);
    g->setFixedCols(0);
    g->setColWidth(ColSerial, 675);
    g->setColWidth(ColPlace, 3400);
    g->setColWidth(ColNepaliName, 2400);
    const QStringList captions = {QStringLiteral("S.N."), QStringLiteral("Place"),
                                  QStringLiteral("Amount"), QStringLiteral("Nepali Name")};
    for (int c = 0; c < ColCount; ++c)
        g->setTextMatrix(0, c, captions.at(c));
    guarded([&] {
        const QList<RationRates::Place> places = RationRates::list(db());
        FlexGrid::Fill fill(*g);
        if (!places.isEmpty())
            g->setRows(int(places.size()) + 1);
        // The serial number is the grid row, so the first place gets 1; row 0 holds the captions.
        int r = 1;
        for (const RationRates::Place& p : places) {
            g->setTextMatrix(r, ColSerial, QString::number(r));
            g->setTextMatrix(r, ColPlace, p.district);
            g->setTextMatrix(r, ColAmount, p.rate);
            // The Nepali name is drawn in the legacy font at size 15, while its edit box uses size
            // 14.
            LegacyFont::setCell(g, r, ColNepaliName, p.nepaliName, LegacyFont::preeti(), 15);
            ++r;
        }
    });
}

void frmRationMaster::MSFlexGrid1_Click() {
    guarded([this] {
        // Row 0 is the caption row, so a click on it, or with no row, chooses nothing.
        if (MSFlexGrid1->row() >= 1)
            showPlace(MSFlexGrid1->row());
    });
}

void frmRationMaster::showPlace(int row) {
    const FlexGrid* g = MSFlexGrid1;
    // Row 0, the caption row, also counts as no row here and empties the boxes.
    const auto cell = [&](int col) { return row < 1 ? QString() : g->textMatrix(row, col); };
    txtRationAmt->setText(cell(ColAmount));
    cmbDistrict->setText(cell(ColPlace));
    txtNepaliName->setText(cell(ColNepaliName));
}

// The place found is the one an update changes, as if clicked; a search
// that finds none leaves no place chosen.
void frmRationMaster::txtDistrictSearch_Change() {
    guarded(
        [this] { showPlace(MSFlexGrid1->selectPrefixMatch(ColPlace, txtDistrictSearch->text())); });
}

void frmRationMaster::cmdChange_Click() {
    guarded([this] {
        // A message from refusal stops the update before any number is read or anything is
        // written.
        if (const auto refused = RationRates::refusal(cmbDistrict->text(), txtRationAmt->text(),
                                                      txtNepaliName->text())) {
            prompts().message(*refused, Prompts::Icon::Information);
            return;
        }
        // The rate is read as a number only after refusal has found nothing to tell.
        const double rate = TypedInput::amount(txtRationAmt, RationRates::RateRole);
        RationRates::update(db(), cmbDistrict->text(), rate, txtNepaliName->text());
        prompts().message(QStringLiteral("Successful"), Prompts::Icon::Information);
        // The success message is shown first; the window is then replaced by a new instance built
        // from its constructor, so the boxes start empty.
        WindowRegistry::unload<frmRationMaster>();
        WindowRegistry::show<frmRationMaster>();
    });
}
