/*
 * Shows two employee lists that take turns in one window, one with grade details and one with
 * enrolment details, their captions in the legacy font. The constructor puts a search box, two
 * labels and two grids in place, each label and grid on the same spot as its twin. load fills the
 * header rows and shows the first list, and showList decides which label and grid are visible. A
 * double click on a row gives that row's English name to a finder that can be replaced, by default
 * the register's English-name search. Typing in the search box selects a match in the first list.
 */
#include "staff/ui/frmGradeAchieverAlert.h"

#include "platform/Failure.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowRegistry.h"
#include "staff/StaffRegister.h"
#include "staff/ui/frmPersonalSalaryCriteria.h"
#include "ui_frmPersonalSalaryCriteria.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// The English name sits in column 5 of the grade list and column 4 of the enrolment list, matching
// the header orders set in load.
constexpr int kGradeEngName = 5; // the English name's column in each list
constexpr int kJoinEngName = 4;

// The register's English-name search moves its list to the employee.
void findInRegister(const QString& name) {
    // Does nothing while the register window is not loaded.
    if (frmPersonalSalaryCriteria* r = WindowRegistry::loaded<frmPersonalSalaryCriteria>())
        r->findEnglishName(name);
}

// A function-local static holds the finder, so it exists at first use and one replacement applies
// to every instance of the window.
frmGradeAchieverAlert::FindEnglishName& findEnglishName() {
    static frmGradeAchieverAlert::FindEnglishName find = findInRegister;
    return find;
}

void setUpList(FlexGrid* grid, const QStringList& headers) {
    grid->setFontName(LegacyFont::fontasy());
    grid->setFontSize(11.25);
    // No fixed columns; the headers are only the text of row 0.
    grid->setFixedCols(0);
    grid->setCols(int(headers.size()));
    for (int c = 0; c < headers.size(); ++c)
        LegacyFont::setCellText(grid, 0, c, headers.at(c));
}

} // namespace

void frmGradeAchieverAlert::setFindEnglishName(FindEnglishName find) {
    // An empty finder puts back the default, so the static never holds a callable that cannot be
    // called.
    findEnglishName() = find ? std::move(find) : FindEnglishName(findInRegister);
}

frmGradeAchieverAlert::frmGradeAchieverAlert() {
    setObjectName(QStringLiteral("frmGradeAchieverAlert"));
    setWindowTitle(QStringLiteral("Grade Thapieko Message"));
    const QString fy = LegacyFont::fontasy();
    // The window size comes from twip measures converted to pixels; both grids fill the area below
    // the search box and the label.
    const int width = Twips::toPixels(14955 - 120);
    const int height = Twips::toPixels(6090 - 480);

    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->setFont(LegacyFont::font(QStringLiteral("Times New Roman"), 11.25, true));
    txtFind->setGeometry(8, 8, width - 16, 26);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    LegacyFont::setLabel(
        Label1, QStringLiteral("u]|* ylkPsf sd{rfl/x?sf] gfdfjln ... s/ k'g ldnfg ug'{xf];\\ ..."),
        fy, 12);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(LegacyFont::font(fy, 12));
    // Both labels share one position, and showList keeps only one of them visible.
    for (QLabel* l : {Label1, Label2})
        l->move(8, 40);

    MSFlexGrid1 = new FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid2 = new FlexGrid(this);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    for (FlexGrid* g : {MSFlexGrid1, MSFlexGrid2})
        g->setGeometry(8, 68, width - 16, height - 76);
    resize(width, height);

    // Each keystroke reruns the search on the first list.
    connect(txtFind, &QLineEdit::textChanged, this, [this] { txtFind_Change(); });
    connect(MSFlexGrid1, &FlexGrid::DblClick, this, [this] {
        findEnglishName()(MSFlexGrid1->textMatrix(MSFlexGrid1->row(), kGradeEngName));
    });
    connect(MSFlexGrid2, &FlexGrid::DblClick, this, [this] {
        findEnglishName()(MSFlexGrid2->textMatrix(MSFlexGrid2->row(), kJoinEngName));
    });
}

void frmGradeAchieverAlert::load() {
    setUpList(MSFlexGrid1,
              {QStringLiteral("l;=g="), QStringLiteral("bhf{,gfd"), QStringLiteral("xfnsf] u|]*"),
               QStringLiteral("egf{ a('jf ldtL"), QStringLiteral("tna g+"),
               QStringLiteral("c+u|]hL gfd"), QStringLiteral("u|]* ;+Vof")});
    setUpList(MSFlexGrid2, {QStringLiteral("l;=g="), QStringLiteral("bhf{,gfd"),
                            QStringLiteral(";~ro sf]if"), QStringLiteral("egf{ a('jf ldtL"),
                            QStringLiteral("c+u|]hL gfd"), QStringLiteral("kfgf g+")});
    // Label2's text is set here at load, while Label1's is set in the constructor; both are sized
    // to their text afterwards.
    LegacyFont::setLabel(
        Label2, QStringLiteral("lgDg sd{rfl/x?sf] egf{ a('jf ldtL ldnfpg'xf];\\ .h:t} 20640820"),
        LegacyFont::fontasy(), 12);
    for (QLabel* l : {Label1, Label2})
        l->adjustSize();
    move(Twips::toPixels(735), Twips::toPixels(6705));
    showList(1);
}

void frmGradeAchieverAlert::showList(int which) {
    // Any value other than 2 shows the first list.
    const bool first = which != 2;
    Label1->setVisible(first);
    MSFlexGrid1->setVisible(first);
    Label2->setVisible(!first);
    MSFlexGrid2->setVisible(!first);
}

void frmGradeAchieverAlert::txtFind_Change() {
    // guarded runs the search under the handler guard. It matches the search text as a prefix in
    // the first list's English-name column.
    guarded([&] { MSFlexGrid1->selectPrefixMatch(kGradeEngName, txtFind->text()); });
}
