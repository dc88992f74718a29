/*
 * Lays out the branch window: a frame with a name box and Save, Change, Delete and close buttons,
 * and below it a grid of the branches read from Branches::list. load rebuilds the grid with a
 * serial number, the branch name and a hidden id column. A click on a grid row turns that row's id
 * and name into m_picked and copies the name into the box. Save hands the box text to Branches.
 * Change and delete also hand over m_picked, and all three go through FormControls::runAndReload.
 */
#include "office/ui/frmUnitInformation.h"

#include "controls/XPButton.h"
#include "platform/Failure.h"
#include "platform/LegacyText.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FieldChain.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using FormControls::place;

frmUnitInformation::frmUnitInformation() {
    setObjectName(QStringLiteral("frmUnitInformation"));
    setWindowTitle(QStringLiteral("Branch Information"));
    // Sizes are in twips; TextFit::widenToFit at the end of the constructor may still widen the
    // window.
    setFixedSize(Twips::toPixels(4590), Twips::toPixels(6210));

    // Frame1 starts at -30 twips, so its left border sits just outside the window.
    Frame1 = place(new QGroupBox(this), "Frame1", -30, 15, 4605, 2010);
    LegacyFont::setCaption(Frame1, QStringLiteral("zfvfx?"), LegacyFont::fontasy(), 14.25, true);
    Label3 = place(new QLabel(Frame1), "Label3", 195, 525, 600, 360);
    LegacyFont::setLabel(Label3, QStringLiteral("zfvf"), LegacyFont::fontasy(), 12, true);
    txtUnitName = place(new QLineEdit(Frame1), "txtUnitName", 840, 435, 3630, 465);
    txtUnitName->setFont(LegacyFont::font(LegacyFont::preeti(), 15.75));

    const auto button = [this](const char* name, const QString& caption, int left, int top,
                               int width, int height) {
        return place(FormControls::legacyButton(Frame1, name, caption, 11.25), name, left, top,
                     width, height);
    };
    cmdSave = button("cmdSave", QStringLiteral(R"(;]e ug'{xf];\)"), 840, 990, 1485, 450);
    cmdChange = button("cmdChange", QStringLiteral(R"(kl/jt{g ug'{xf];\)"), 2580, 975, 1890, 450);
    cmdDelete = button("cmdDelete", QStringLiteral(R"(l*n]^ ug'{xf];\)"), 2580, 1470, 1860, 495);
    XPButton2 = button("XPButton2", QStringLiteral("aflx/"), 825, 1500, 1485, 450);

    MSFlexGrid1 = place(new FlexGrid(this), "MSFlexGrid1", 0, 2070, 4575, 4125);
    MSFlexGrid1->setFontName(LegacyFont::fontasy());
    MSFlexGrid1->setFontSize(12);

    // Tab runs from the box to Save and Change, then through the grid before Delete, and ends on
    // the close button.
    setTabOrder(txtUnitName, cmdSave);
    setTabOrder(cmdSave, cmdChange);
    setTabOrder(cmdChange, MSFlexGrid1);
    setTabOrder(MSFlexGrid1, cmdDelete);
    setTabOrder(cmdDelete, XPButton2);

    auto* fields = new FieldChain(this);
    fields->colourOnFocus({txtUnitName});
    fields->enter(txtUnitName, cmdSave);

    connect(MSFlexGrid1, &FlexGrid::Click, this, &frmUnitInformation::MSFlexGrid1_Click);
    connect(cmdSave, &XPButton::Click, this, &frmUnitInformation::cmdSave_Click);
    connect(cmdChange, &XPButton::Click, this, &frmUnitInformation::cmdChange_Click);
    connect(cmdDelete, &XPButton::Click, this, &frmUnitInformation::cmdDelete_Click);
    connect(XPButton2, &XPButton::Click, this, &QWidget::close);
    txtUnitName->setFocus();
    // Captions in a font wider than the layout's widen the window.
    TextFit::widenToFit(this);
}

void frmUnitInformation::load() {
    guarded([&] {
        FlexGrid* g = MSFlexGrid1;
        // Column 0 holds the serial number and column 1 the name. Column 2 holds the id at width
        // 0: hidden from view, but read back by the click handler.
        g->setCols(3);
        LegacyFont::setCellText(g, 0, 0, QStringLiteral("s|=;+="));
        LegacyFont::setCellText(g, 0, 1, QStringLiteral("zfvf"));
        g->setColWidth(2, 0);
        g->setColWidth(1, 4000);
        // Two rows are set before the loop, so an empty list still leaves one blank data row. With
        // three branches the grid ends with 4 rows: the header and rows 1 to 3.
        g->setRows(2);
        const QList<Branches::Branch> branches = Branches::list(db());
        {
            FlexGrid::Fill fill(*g);
            for (int k = 1; k <= branches.size(); ++k) {
                const Branches::Branch& b = branches.at(k - 1);
                // The grid grows one row per branch. Row k shows k in column 0, so the numbers run
                // 1, 2, 3 whatever the stored ids are.
                g->setRows(k + 1);
                g->setTextMatrix(k, 0, QString::number(k));
                LegacyFont::setCell(g, k, 1, b.name, LegacyFont::preeti(), 15);
                g->setTextMatrix(k, 2, b.idText);
            }
        }
        move(0, 0);
    });
}

void frmUnitInformation::MSFlexGrid1_Click() {
    guarded([&] {
        // Both assignments come after CInt. If CInt throws, m_picked and the box keep their
        // earlier values.
        const int r = MSFlexGrid1->row();
        // An empty id (the one row of an empty list) is no branch.
        const qint16 id = CInt(MSFlexGrid1->textMatrix(r, 2));
        m_picked = Branches::Pick{id, MSFlexGrid1->textMatrix(r, 1)};
        txtUnitName->setText(m_picked->name);
    });
}

void frmUnitInformation::cmdSave_Click() {
    FormControls::runAndReload<frmUnitInformation>(
        [this] { return Branches::add(db(), txtUnitName->text()); });
}

// m_picked may still be empty here; it is passed on as it stands, together with the box text.
void frmUnitInformation::cmdChange_Click() {
    FormControls::runAndReload<frmUnitInformation>(
        [this] { return Branches::rename(db(), m_picked, txtUnitName->text()); });
}

// The typed name goes along with the pick; Branches::remove decides what to do with the two.
void frmUnitInformation::cmdDelete_Click() {
    FormControls::runAndReload<frmUnitInformation>(
        [this] { return Branches::remove(db(), m_picked, txtUnitName->text()); });
}
