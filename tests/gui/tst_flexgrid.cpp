/*
 * Tests FlexGrid, a grid whose row and column counts include fixed rows and columns. The fixed
 * ones become header texts of its QTableView model, so grid cell (r, c) sits at model index (r -
 * fixedRows, c - fixedCols). The tests cover shape changes, texts, fonts, colours, pictures, the
 * current cell, selection, signals and alignment. They also cover bulk fills, between beginFill
 * and endFill or inside a Fill object, that reset the model only once, and texts taken from a
 * shared TextTable. Bad positions throw ProgramError. Two tests show the grid to drive it with the
 * mouse and keys.
 */
#include "platform/ProgramError.h"
#include "platform/TextTable.h"
#include "platform/ui/FlexGrid.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>
#include <functional>

class TestFlexGrid : public QObject {
    Q_OBJECT
private slots:
    void startsAsTheOldGridsDesign();
    void shapeChangesKeepTexts();
    void badPositionsThrowWithADescription_data();
    void badPositionsThrowWithADescription();
    void widthZeroHidesAColumnAndSurvivesRefills();
    void fixedCellsAreHeaders();
    void cellFontsFallBackToTheGridFont();
    void coloursAndPicturesStayWithTheirCells();
    void addItemAndRemoveItem();
    void currentCellEventsAndSelection();
    void mouseAndKeysRaiseTheOldEvents();
    void columnAlignment_data();
    void columnAlignment();
    void tenThousandRowsFillInOneReset();
    void tableTextsAreSharedButCellsChangeAlone();
    void rewritingSharedCellsKeepsEveryText();
    void failedFillStillEnds();
    void topRowScrolls();
};

namespace {

// The view's model; its indices are the grid's minus the fixed rows and columns.
QAbstractItemModel* model(FlexGrid& g) {
    return g.view()->model();
}

// Each cell gets the text "r,c", e.g. "2,1" for row 2, column 1, so a test can tell where a text
// came from.
void fill(FlexGrid& g, int rows, int cols) {
    g.setRows(rows);
    g.setCols(cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            g.setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
}

} // namespace

void TestFlexGrid::startsAsTheOldGridsDesign() {
    FlexGrid g;
    QCOMPARE(g.rows(), 2);
    QCOMPARE(g.cols(), 2);
    QCOMPARE(g.fixedRows(), 1);
    QCOMPARE(g.fixedCols(), 1);
    QCOMPARE(g.row(), 1);
    QCOMPARE(g.col(), 1);
    QCOMPARE(g.colWidth(1), FlexGrid::defaultColWidth);
    // Only the scrolling cells are table cells; the fixed ones are headers.
    QCOMPARE(model(g)->rowCount(), 1);
    QCOMPARE(model(g)->columnCount(), 1);
}

void TestFlexGrid::shapeChangesKeepTexts() {
    FlexGrid g;
    fill(g, 3, 3);
    g.setCols(5);
    g.setRows(6);
    // Growing keeps the texts, and new cells start empty; 6 rows and 5 columns give a 5 by 4
    // model.
    QCOMPARE(g.textMatrix(2, 2), QStringLiteral("2,2"));
    QCOMPARE(g.textMatrix(0, 1), QStringLiteral("0,1"));
    QCOMPARE(g.textMatrix(5, 4), QString());
    QCOMPARE(model(g)->rowCount(), 5);
    QCOMPARE(model(g)->columnCount(), 4);

    g.setRows(2);
    g.setCols(2);
    QCOMPARE(g.textMatrix(1, 1), QStringLiteral("1,1"));
    // What was cut off does not come back when the grid grows again.
    g.setRows(3);
    g.setCols(3);
    // Shrinking drops the cut cells' texts for good.
    QCOMPARE(g.textMatrix(2, 2), QString());
    QCOMPARE(g.textMatrix(1, 2), QString());
    QCOMPARE(g.textMatrix(1, 1), QStringLiteral("1,1"));
}

void TestFlexGrid::badPositionsThrowWithADescription_data() {
    QTest::addColumn<int>("what");
    QTest::newRow("text row past the end") << 0;
    QTest::newRow("text negative column") << 1;
    QTest::newRow("current row past the end") << 2;
    QTest::newRow("current column past the end") << 3;
    QTest::newRow("fewer rows than fixed rows") << 4;
    QTest::newRow("remove a fixed row") << 5;
    QTest::newRow("width of a missing column") << 6;
}

void TestFlexGrid::badPositionsThrowWithADescription() {
    QFETCH(int, what);
    FlexGrid g;
    g.setRows(3);
    g.setCols(3);
    g.setFixedRows(2);
    // Each action matches its data row on a 3 by 3 grid with 2 fixed rows: row 3 is past the end,
    // column -1 is negative, current row or column 3 is past the end, 1 row is fewer than the
    // fixed rows, row 1 is fixed, and column 3 does not exist.
    const std::function<void()> actions[] = {
        [&] { g.setTextMatrix(3, 0, QStringLiteral("x")); },
        [&] { g.textMatrix(0, -1); },
        [&] { g.setRow(3); },
        [&] { g.setCol(3); },
        [&] { g.setRows(1); },
        [&] { g.removeItem(1); },
        [&] { g.setColWidth(3, 100); },
    };
    try {
        actions[what]();
        QFAIL("no error");
    } catch (const ProgramError& e) {
        QVERIFY(!e.description().isEmpty());
    }
    // The throwing call leaves the shape as it was.
    QCOMPARE(g.rows(), 3);
    QCOMPARE(g.cols(), 3);
}

void TestFlexGrid::widthZeroHidesAColumnAndSurvivesRefills() {
    FlexGrid g;
    g.setCols(5);
    g.setColWidth(2, 0);
    g.setColWidth(3, 1500);
    QTableView* v = g.view();
    QVERIFY(v->isColumnHidden(1)); // grid column 2 behind one fixed column
    // A grid width of 1500 shows as a 100-pixel section.
    QCOMPARE(v->horizontalHeader()->sectionSize(2), 100);
    QCOMPARE(g.colWidth(2), 0);
    QCOMPARE(g.colWidth(3), 1500);

    // A bulk fill resets the table model, which forgets hidden sections; the
    // grid must lay them out again.
    g.beginFill();
    g.setRows(50);
    g.endFill();
    QVERIFY(v->isColumnHidden(1));
    QCOMPARE(v->horizontalHeader()->sectionSize(2), 100);
    // With no fixed columns, grid column 2 is view column 2 and the vertical header is hidden.
    g.setFixedCols(0);
    QVERIFY(v->isColumnHidden(2));
    QVERIFY(v->verticalHeader()->isHidden());

    // A width of -1 restores the default width and shows the column again.
    g.setColWidth(2, -1);
    QVERIFY(!v->isColumnHidden(2));
    QCOMPARE(g.colWidth(2), FlexGrid::defaultColWidth);
}

void TestFlexGrid::fixedCellsAreHeaders() {
    FlexGrid g;
    g.setCols(3);
    g.setRows(4);
    g.setTextMatrix(0, 1, QStringLiteral("name"));
    g.setTextMatrix(2, 0, QStringLiteral("2"));
    QAbstractItemModel* m = model(g);
    // Row 0's text heads model column 0, which is grid column 1; column 0's text in row 2 heads
    // model row 1.
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("name"));
    QCOMPARE(m->headerData(1, Qt::Vertical).toString(), QStringLiteral("2"));

    // Two fixed rows, the first of height 0: the header shows the second.
    g.setFixedRows(2);
    g.setRowHeight(0, 0);
    g.setTextMatrix(1, 1, QStringLiteral("year"));
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("year"));
    // With two fixed rows, the model has 4 - 2 = 2 rows.
    QCOMPARE(m->rowCount(), 2);

    // Without fixed columns, column 0 is an ordinary cell.
    g.setFixedRows(1);
    g.setRowHeight(0, -1);
    g.setFixedCols(0);
    // Grid cell (2,0) is now model cell (1,0), and model column 1's header is grid column 1's
    // text.
    QCOMPARE(m->data(m->index(1, 0)).toString(), QStringLiteral("2"));
    QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("name"));
}

void TestFlexGrid::cellFontsFallBackToTheGridFont() {
    FlexGrid g;
    g.setCols(4);
    g.setFontName(QStringLiteral("FONTASY_ HIMALI_ TT"));
    g.setCellFont(1, 3, QStringLiteral("Preeti"), 15);
    QCOMPARE(g.fontName(), QStringLiteral("FONTASY_ HIMALI_ TT"));
    QCOMPARE(g.cellFontName(1, 3), QStringLiteral("Preeti"));
    QCOMPARE(g.cellFontSize(1, 3), 15.0);
    QCOMPARE(g.cellFontName(1, 2), QStringLiteral("FONTASY_ HIMALI_ TT"));
    g.setCellFontBold(1, 2, true);
    QVERIFY(g.cellFontBold(1, 2));
    QCOMPARE(g.cellFontName(1, 2), QStringLiteral("FONTASY_ HIMALI_ TT"));

    // A cell with its own size keeps it when the grid's font changes.
    g.setFontName(QStringLiteral("Comic Sans MS"));
    // Cell (1,2) set only bold, so it follows the grid's font name; the model's FontRole for grid
    // cell (1,3), model (0,2), still gives Preeti.
    QCOMPARE(g.cellFontName(1, 2), QStringLiteral("Comic Sans MS"));
    QCOMPARE(g.cellFontName(1, 3), QStringLiteral("Preeti"));
    QAbstractItemModel* m = model(g);
    QCOMPARE(m->data(m->index(0, 2), Qt::FontRole).value<QFont>().family(),
             QStringLiteral("Preeti"));

    // clear also drops the cell formats: the font name goes back to the grid's and bold is off.
    g.clear();
    QCOMPARE(g.cellFontName(1, 3), QStringLiteral("Comic Sans MS"));
    QVERIFY(!g.cellFontBold(1, 2));
}

void TestFlexGrid::coloursAndPicturesStayWithTheirCells() {
    FlexGrid g;
    g.setRows(4);
    g.setCols(3);
    g.setFixedCols(0);
    QPixmap ticked(8, 8), empty(8, 8);
    ticked.fill(Qt::black);
    empty.fill(Qt::white);
    g.setCellPicture(1, 0, ticked);
    g.setCellPicture(2, 0, empty);
    g.setCellPicture(3, 0, ticked);
    g.setCellBackColor(2, 1, QColor(Qt::yellow));
    // Equal cache keys show the same pixmap comes back, not merely one with equal pixels.
    QCOMPARE(g.cellPicture(1, 0).cacheKey(), ticked.cacheKey());
    QCOMPARE(g.cellPicture(2, 0).cacheKey(), empty.cacheKey());
    QVERIFY(g.cellPicture(1, 1).isNull());
    QCOMPARE(g.cellBackColor(2, 1), QColor(Qt::yellow));
    QVERIFY(!g.cellBackColor(1, 1).isValid());

    // Removing row 1 moves row 2's picture and colour up with its texts.
    g.removeItem(1);
    QCOMPARE(g.cellPicture(1, 0).cacheKey(), empty.cacheKey());
    QCOMPARE(g.cellBackColor(1, 1), QColor(Qt::yellow));
    // Shrinking to 2 rows drops the ticked picture of the old row 2; after growing again that row
    // has none.
    g.setRows(2);
    g.setRows(3);
    QVERIFY(g.cellPicture(2, 0).isNull());
    QCOMPARE(g.cellPicture(1, 0).cacheKey(), empty.cacheKey());
}

void TestFlexGrid::addItemAndRemoveItem() {
    FlexGrid g;
    g.setCols(3);
    g.setRows(1);
    // Parts are split on tabs. Parts past the last column ("extra") are dropped and missing ones
    // left empty. Without an index the row is appended; with index 1 it is inserted there, pushing
    // the first row down to 2.
    g.addItem(QStringLiteral("a\tb\tc\textra"));
    g.addItem(QStringLiteral("first\t1"), 1);
    QCOMPARE(g.rows(), 3);
    QCOMPARE(g.textMatrix(1, 0), QStringLiteral("first"));
    QCOMPARE(g.textMatrix(1, 2), QString());
    QCOMPARE(g.textMatrix(2, 2), QStringLiteral("c"));
    g.removeItem(1);
    QCOMPARE(g.rows(), 2);
    QCOMPARE(g.textMatrix(1, 0), QStringLiteral("a"));
    QCOMPARE(model(g)->rowCount(), 1);
}

void TestFlexGrid::currentCellEventsAndSelection() {
    FlexGrid g;
    fill(g, 5, 4);
    QStringList events;
    connect(&g, &FlexGrid::LeaveCell, this,
            [&] { events << QStringLiteral("leave %1,%2").arg(g.row()).arg(g.col()); });
    connect(&g, &FlexGrid::EnterCell, this,
            [&] { events << QStringLiteral("enter %1,%2").arg(g.row()).arg(g.col()); });
    g.setRow(3);
    g.setCol(2);
    g.setCol(2);
    QCOMPARE(events, QStringList({"leave 1,1", "enter 3,1", "leave 3,1", "enter 3,2"}));
    QCOMPARE(g.text(), QStringLiteral("3,2"));

    // The search's way of marking a row: current column 0 (fixed here, so the
    // view has no current cell there) and the selection to the last column.
    g.setFixedCols(0);
    g.setCol(0);
    g.setColSel(g.cols() - 1);
    const QModelIndexList selected = g.view()->selectionModel()->selectedIndexes();
    // With no fixed columns, the selection from column 0 to 3 of grid row 3 covers 4 cells, all in
    // model row 2.
    QCOMPARE(selected.size(), 4);
    for (const QModelIndex& i : selected)
        QCOMPARE(i.row(), 2);
    // Moving the current cell collapses the selection again.
    g.setRow(1);
    QCOMPARE(g.view()->selectionModel()->selectedIndexes().size(), 1);
    // colSel follows the current column back to 0.
    QCOMPARE(g.colSel(), 0);

    // With the first column fixed, the rest of the row still shows selected.
    g.setFixedCols(1);
    g.setRow(2);
    g.setCol(0);
    g.setColSel(g.cols() - 1);
    QItemSelectionModel* sm = g.view()->selectionModel();
    // Grid row 2 is model row 1; the 3 selected cells are grid columns 1 to 3.
    QVERIFY(sm->isRowSelected(1, QModelIndex()));
    QCOMPARE(sm->selectedIndexes().size(), 3);
    QCOMPARE(sm->currentIndex().row(), 1);
    // A search does the same and brings the row to the top.
    QCOMPARE(g.selectPrefixMatch(1, QStringLiteral("4,1")), 4);
    QVERIFY(sm->isRowSelected(3, QModelIndex()));
    QCOMPARE(sm->selectedIndexes().size(), 3);
}

void TestFlexGrid::mouseAndKeysRaiseTheOldEvents() {
    FlexGrid g;
    fill(g, 6, 4);
    g.resize(400, 300);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QSignalSpy clicks(&g, &FlexGrid::Click);
    QSignalSpy doubles(&g, &FlexGrid::DblClick);
    QSignalSpy keys(&g, &FlexGrid::KeyPress);
    QWidget* viewport = g.view()->viewport();

    // cellRect() must point at the cell the mouse reaches there.
    const QPoint at = viewport->mapFrom(&g, g.cellRect(4, 2).center());
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QCOMPARE(g.row(), 4);
    QCOMPARE(g.col(), 2);
    QCOMPARE(clicks.size(), 1);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    QCOMPARE(doubles.size(), 1);

    QTest::keyClick(g.view(), Qt::Key_5);
    QTest::keyClick(g.view(), Qt::Key_Return);
    QCOMPARE(keys.size(), 2);
    // KeyPress carries the key's character code: 53 for '5', 13 for Return.
    QCOMPARE(keys.at(0).at(0).toInt(), int('5'));
    QCOMPARE(keys.at(1).at(0).toInt(), 13);
    QCOMPARE(g.row(), 4); // typing does not search or move
    QTest::keyClick(g.view(), Qt::Key_Down);
    QCOMPARE(g.row(), 5);
}

void TestFlexGrid::columnAlignment_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flags");
    // General chooses by text: a number aligns right and other text aligns left.
    QTest::newRow("general text") << int(FlexGrid::General) << "abc"
                                  << int(Qt::AlignLeft | Qt::AlignVCenter);
    QTest::newRow("general number")
        << int(FlexGrid::General) << "23500.00" << int(Qt::AlignRight | Qt::AlignVCenter);
    QTest::newRow("left top") << int(FlexGrid::LeftTop) << "23500"
                              << int(Qt::AlignLeft | Qt::AlignTop);
    QTest::newRow("left centre") << int(FlexGrid::LeftCenter) << "x"
                                 << int(Qt::AlignLeft | Qt::AlignVCenter);
    QTest::newRow("right bottom") << int(FlexGrid::RightBottom) << "x"
                                  << int(Qt::AlignRight | Qt::AlignBottom);
}

void TestFlexGrid::columnAlignment() {
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(int, flags);
    FlexGrid g;
    g.setCols(3);
    g.setColAlignment(2, code);
    g.setTextMatrix(1, 2, text);
    QCOMPARE(g.colAlignment(2), code);
    QAbstractItemModel* m = model(g);
    // Grid column 2 is model column 1.
    QCOMPARE(m->data(m->index(0, 1), Qt::TextAlignmentRole).toInt(), flags);
}

void TestFlexGrid::tenThousandRowsFillInOneReset() {
    FlexGrid g;
    QAbstractItemModel* m = model(g);
    QSignalSpy changed(m, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(m, &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(m, &QAbstractItemModel::modelReset);
    // During the fill, the shape and text changes send no dataChanged or rowsInserted, and endFill
    // resets once. 10001 rows less one fixed row give 10000 model rows; the last cell holds 10000
    // * 100 + 39 = 1000039 at model (9999, 38).
    g.beginFill();
    g.setCols(40);
    g.setRows(10001);
    QStringList texts;
    for (int c = 0; c < 40; ++c)
        texts << QString();
    for (int r = 1; r <= 10000; ++r) {
        for (int c = 0; c < 40; ++c)
            texts[c] = QString::number(r * 100 + c);
        g.setRowTexts(r, texts);
    }
    g.setCellFont(10000, 3, QStringLiteral("Preeti"), 15);
    g.endFill();
    QCOMPARE(changed.size(), 0);
    QCOMPARE(inserted.size(), 0);
    QCOMPARE(resets.size(), 1);
    QCOMPARE(m->rowCount(), 10000);
    QCOMPARE(g.textMatrix(10000, 39), QStringLiteral("1000039"));
    QCOMPARE(m->data(m->index(9999, 38)).toString(), QStringLiteral("1000039"));
    QCOMPARE(g.cellFontName(10000, 3), QStringLiteral("Preeti"));
}

// A table's texts fill the grid at once; a cell that shows a text the table
// shares with other cells changes alone.
void TestFlexGrid::tableTextsAreSharedButCellsChangeAlone() {
    FlexGrid g;
    g.setCols(4);
    g.setRows(5);
    g.setTextMatrix(2, 3, QStringLiteral("kept"));
    g.setTextMatrix(2, 0, QStringLiteral("replaced"));
    TextTable t(3);
    // A text added once gives one index; every row's column 1 shares the index of "0.00".
    const TextTable::Index zero = t.add(QStringLiteral("0.00"));
    for (int r = 0; r < 4; ++r) {
        t.addRow();
        t.set(r, 0, t.add(QString::number(r + 1)));
        t.set(r, 1, zero);
    }
    QSignalSpy changed(model(g), &QAbstractItemModel::dataChanged);
    g.setTexts(2, t); // rows 2 to 4: the table's last row is beyond the grid
    // One dataChanged per grid row written. The table's unset column 2 gives empty cells, and grid
    // column 3, beyond the table's three columns, keeps "kept".
    QCOMPARE(changed.size(), 3);
    QCOMPARE(g.textMatrix(2, 0), QStringLiteral("1"));
    QCOMPARE(g.textMatrix(4, 0), QStringLiteral("3"));
    QCOMPARE(g.textMatrix(3, 1), QStringLiteral("0.00"));
    QCOMPARE(g.textMatrix(3, 2), QString());
    QCOMPARE(g.textMatrix(2, 3), QStringLiteral("kept"));
    QCOMPARE(g.textMatrix(1, 0), QString());

    // Writing a shared cell gives it a text of its own; the other cells that showed "0.00" keep
    // it.
    g.setTextMatrix(3, 1, QStringLiteral("5.00"));
    QCOMPARE(g.textMatrix(3, 1), QStringLiteral("5.00"));
    QCOMPARE(g.textMatrix(2, 1), QStringLiteral("0.00"));
    QCOMPARE(g.textMatrix(4, 1), QStringLiteral("0.00"));
    g.setTextMatrix(3, 1, QStringLiteral("6.00"));
    g.setTextMatrix(4, 1, QString());
    QCOMPARE(g.textMatrix(3, 1), QStringLiteral("6.00"));
    QCOMPARE(g.textMatrix(2, 1), QStringLiteral("0.00"));
    QCOMPARE(g.textMatrix(4, 1), QString());

    g.removeItem(2);
    g.addItem(QStringLiteral("a\tb"), 2);
    QCOMPARE(g.textMatrix(2, 1), QStringLiteral("b"));
    QCOMPARE(g.textMatrix(3, 1), QStringLiteral("6.00"));
    // After the remove and insert at row 2, "6.00" is still in row 3. Shrinking cuts columns 2 and
    // 3 and rows 3 and 4, and growing back brings them empty.
    g.setCols(2);
    g.setCols(4);
    g.setRows(3);
    g.setRows(5);
    QCOMPARE(g.textMatrix(3, 0), QString());
    QCOMPARE(g.textMatrix(2, 0), QStringLiteral("a"));
    QCOMPARE(g.textMatrix(2, 2), QString());
    QCOMPARE(model(g)->data(model(g)->index(1, 0)).toString(), QStringLiteral("b"));
    g.clear();
    QCOMPARE(g.textMatrix(2, 0), QString());
}

// Thousands of shared cells written one by one: the texts the cells left are
// reclaimed along the way, and every cell still shows its own.
void TestFlexGrid::rewritingSharedCellsKeepsEveryText() {
    constexpr int rows = 6000;
    FlexGrid g;
    g.setCols(2);
    g.setRows(rows + 1);
    TextTable t(2);
    const TextTable::Index same = t.add(QStringLiteral("same"));
    for (int r = 0; r < rows; ++r) {
        t.addRow();
        t.set(r, 0, same);
        t.set(r, 1, t.add(QString::number(r)));
    }
    // The Fill object holds the fill open for the rest of the scope. The loop rewrites every odd
    // row, 3000 of them, while the texts they left are reclaimed.
    FlexGrid::Fill fill(g);
    g.setTexts(1, t);
    for (int r = 1; r <= rows; r += 2) {
        g.setTextMatrix(r, 0, QString::number(-r));
        g.setTextMatrix(r, 1, QString());
    }
    for (int r = 1; r <= rows; ++r) {
        const bool rewritten = r % 2 == 1;
        QCOMPARE(g.textMatrix(r, 0), rewritten ? QString::number(-r) : QStringLiteral("same"));
        // Grid row r shows table row r - 1, so an untouched row's column 1 reads r - 1.
        QCOMPARE(g.textMatrix(r, 1), rewritten ? QString() : QString::number(r - 1));
    }
}

// A fill whose step throws still ends: later changes reach the view at once.
void TestFlexGrid::failedFillStillEnds() {
    FlexGrid g;
    g.setCols(3);
    g.setRows(3);
    QAbstractItemModel* m = model(g);
    QSignalSpy resets(m, &QAbstractItemModel::modelReset);
    QSignalSpy changed(m, &QAbstractItemModel::dataChanged);
    try {
        // The Fill object's destructor ends the fill when the throw leaves the try block, which
        // gives the one reset. After that a single write sends one dataChanged, and grid cell
        // (2,1) reads back at model (1,0).
        FlexGrid::Fill fill(g);
        g.setTextMatrix(1, 1, QStringLiteral("a"));
        g.setTextMatrix(99, 1, QStringLiteral("b"));
        QFAIL("a cell outside the grid was written");
    } catch (const ProgramError&) {
    }
    QCOMPARE(resets.size(), 1);
    g.setTextMatrix(2, 1, QStringLiteral("c"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(m->data(m->index(1, 0)).toString(), QStringLiteral("c"));
}

void TestFlexGrid::topRowScrolls() {
    FlexGrid g;
    fill(g, 101, 3);
    g.resize(300, 200);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    // With 101 rows in a 200-pixel-high window, the view scrolls so grid row 50 is the top row.
    g.setTopRow(50);
    QCOMPARE(g.topRow(), 50);
    g.setTopRow(1);
    QCOMPARE(g.topRow(), 1);
}

QTEST_MAIN(TestFlexGrid)
#include "tst_flexgrid.moc"
