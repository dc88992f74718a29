/*
 * Checks that the staff register print fills a template workbook with the office heading, the
 * column header row, one framed row per register row and each column's font, and that every print
 * saves a workbook of its own. A Fixture copies the template description into a temporary data
 * folder and gathers failure reports. A Grid holds the header row and the staff rows and hands
 * them over through a cell-text callback. The first two tests call fill on a workbook opened from
 * the template. The last two go through print with the test database and a recording opener, and
 * the last one reads the saved file back.
 */
#include "ProgramTemplates.h"
#include "RecordingOpener.h"
#include "TestEnv.h"
#include "WorkbookReadBack.h"

#include "platform/Db.h"
#include "platform/Settings.h"
#include "platform/TemplateWorkbook.h"
#include "staff/StaffRegister.h"
#include "staff/StaffRegisterPrint.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QtTest>

namespace {

// A data folder holding the register template and a private exports folder.
struct Fixture {
    TestEnv env;
    RecordingOpener opener;
    QStringList reports;

    Fixture() {
        QDir(env.dir()).mkpath(QStringLiteral("templates"));
        // The template description is copied here so the tests can open it; noOfficeRowStillPrints
        // removes this copy to make the print fail.
        QFile::copy(sourcePath(QStringLiteral("templates/data.json")),
                    QDir(env.dir()).filePath(QStringLiteral("templates/data.json")));
        Settings::setValue(Settings::ExportsFolder,
                           QDir(env.dir()).filePath(QStringLiteral("exports")));
    }
    // Each reported failure is kept by its description. The callback holds this, so the Fixture
    // must outlive any workbook or print given it.
    TemplateWorkbook::FailureReport recorder() {
        return [this](const Failure& e) { reports << e.description(); };
    }
};

// A list of the header row and the given staff rows; every other cell empty.
struct Grid {
    // Row 0 is the header, so rows.size() passed as the row count includes it: a header and two
    // staff rows give 3.
    QVector<QStringList> rows;

    Grid() {
        QStringList header;
        for (const auto& c : StaffRegister::columns())
            header << (c.header ? QString::fromLatin1(c.header) : QString());
        rows << header;
    }
    QStringList& addRow() {
        // The first cell holds the row's number among staff rows. After the first addRow,
        // rows.size() is 2, so it reads "1", which the print shows as the number 1 in A6.
        rows << QStringList(StaffRegister::ColumnCount, QString());
        rows.last()[0] = QString::number(rows.size() - 1);
        return rows.last();
    }
    StaffRegisterPrint::CellText text() const {
        // The callback reads rows through this, so the Grid must live until the fill or print
        // returns. r 0 is the header.
        return [this](int r, int c) { return rows.at(r).at(c); };
    }
};

QString fontName(Workbook& s, const char* cell) {
    return s.cellFont(CellRef(cell)).name;
}

} // namespace

class TestStaffPrint : public QObject {
    Q_OBJECT
private slots:
    void fillsHeaderRowsAndFonts();
    void everyListRowLandsFiveRowsDown();
    void noOfficeRowStillPrints();
    void writtenWorkbookReadsBack();
};

// The header sits in row 5 and the first staff row in row 6. Blanks around text are dropped,
// numeric text becomes numbers, and blank or vacant cells stay empty but keep all their edges.
void TestStaffPrint::fillsHeaderRowsAndFonts() {
    Fixture fx;
    Grid grid;
    QStringList& row = grid.addRow();
    row[StaffRegister::ColName] = QStringLiteral("  ram  ");
    row[StaffRegister::ColComputerCode] = QStringLiteral("555");
    row[StaffRegister::ColSalary] = QStringLiteral("23500");
    row[StaffRegister::ColOldGrade] = QStringLiteral("600"); // a hidden column is printed too
    row[StaffRegister::ColDept] = QStringLiteral("   ");
    grid.addRow(); // a vacant post

    TemplateWorkbook book(FailureMode::StopWithMessage, fx.recorder(), &fx.opener);
    QVERIFY(book.OpenTemplate(QStringLiteral("data.xls")));
    StaffRegisterPrint::fill(book, QStringLiteral("123"), QStringLiteral("Test Office"),
                             grid.rows.size(), grid.text());
    QVERIFY(fx.reports.isEmpty());
    Workbook& s = book.sheet();
    // The office code and name passed to fill go into B2 and A3 behind fixed labels.
    QCOMPARE(s.GetCell("B2").toString(), QStringLiteral("Office Code: 123"));
    QCOMPARE(s.GetCell("A3").toString(), QStringLiteral("Organization: Test Office"));

    // The header row in row 5, in the column's fonts but B5 and E5 in Preeti.
    QCOMPARE(s.GetCell("A5").toString(), QStringLiteral("s|=;="));
    QCOMPARE(s.GetCell("F5").toString(), QStringLiteral("gfd,y/"));
    QCOMPARE(s.GetCell("M5").toString(), QStringLiteral("zfvf"));
    QCOMPARE(fontName(s, "B5"), QStringLiteral("Preeti"));
    QCOMPARE(fontName(s, "E5"), QStringLiteral("Preeti"));
    QCOMPARE(s.cellFont("B5").size, 14.0);

    QCOMPARE(s.GetCell("A6").toDouble(), 1.0);
    QCOMPARE(s.GetCell("B6").toDouble(), 555.0);
    QCOMPARE(s.GetCell("F6").toString(), QStringLiteral("ram"));
    QCOMPARE(s.GetCell("G6").toDouble(), 23500.0);
    QCOMPARE(s.GetCell("H6").toDouble(), 600.0);
    QVERIFY(!s.GetCell("M6").isValid()); // blanks only: empty, still framed
    QCOMPARE(s.cellEdges("M6"), int(AllEdges));
    QVERIFY(!s.GetCell("F7").isValid());
    QCOMPARE(s.cellEdges("F7"), int(AllEdges));

    QCOMPARE(fontName(s, "B6"), QStringLiteral("Times New Roman"));
    QCOMPARE(s.cellFont("B6").size, 14.0);
    QCOMPARE(fontName(s, "D6"), QStringLiteral("Preeti"));
    QCOMPARE(fontName(s, "G6"), QStringLiteral("FONTASY_ HIMALI_ TT"));
    QCOMPARE(s.cellFont("G6").size, 12.0); // the template's size
    // Nothing is written past column M.
    QVERIFY(!s.GetCell("N6").isValid());
    QCOMPARE(s.ColumnWidth(1), 6.0);
}

// With the header in row 5, staff row i lands in row 5 + i, so the 200th lands in row 205. The
// used range ends there and at column 13, M.
void TestStaffPrint::everyListRowLandsFiveRowsDown() {
    Fixture fx;
    Grid grid;
    for (int i = 0; i < 200; ++i)
        grid.addRow()[StaffRegister::ColName] = QStringLiteral("n%1").arg(i + 1);
    TemplateWorkbook book(FailureMode::StopWithMessage, fx.recorder(), &fx.opener);
    QVERIFY(book.OpenTemplate(QStringLiteral("data.xls")));
    StaffRegisterPrint::fill(book, QString(), QString(), grid.rows.size(), grid.text());
    const auto used = book.sheet().usedRange();
    QVERIFY(used.has_value());
    QCOMPARE(used->last.row, 205);
    QCOMPARE(used->last.col, 13);
    QCOMPARE(book.sheet().GetCell("F205").toString(), QStringLiteral("n200"));
}

void TestStaffPrint::noOfficeRowStillPrints() {
    Fixture fx;
    // With no office row, print must still save and open a workbook without reporting anything.
    testDb().execute(QStringLiteral("DELETE FROM tblAccountantInfo"));
    Grid grid;
    grid.addRow();
    const QString path = StaffRegisterPrint::print(testDb(), grid.rows.size(), grid.text(),
                                                   fx.recorder(), &fx.opener);
    QVERIFY(fx.reports.isEmpty());
    QCOMPARE(fx.opener.opened, QStringList{path});

    // Each print makes a workbook of its own.
    const QString second = StaffRegisterPrint::print(testDb(), grid.rows.size(), grid.text(),
                                                     fx.recorder(), &fx.opener);
    QVERIFY(second != path);
    QCOMPARE(fx.opener.opened.size(), 2);

    // Without its template the print says so and opens nothing.
    QFile::remove(QDir(fx.env.dir()).filePath(QStringLiteral("templates/data.json")));
    const ProgramTemplates none;
    // An empty path means nothing was saved. The single report and the opened count still at two
    // confirm it.
    QVERIFY(StaffRegisterPrint::print(testDb(), grid.rows.size(), grid.text(), fx.recorder(),
                                      &fx.opener)
                .isEmpty());
    QCOMPARE(fx.reports.size(), 1);
    QCOMPARE(fx.opener.opened.size(), 2);
}

void TestStaffPrint::writtenWorkbookReadsBack() {
    SKIP_WITHOUT_XLSX_READER();
    Fixture fx;
    // This office row supplies the code and name print writes into B2 and A3.
    testDb().execute(QStringLiteral("INSERT INTO tblAccountantInfo (tOfficeCode, tEngOfficeName) "
                                    "VALUES ('123', 'Test Office')"));
    Grid grid;
    QStringList& row = grid.addRow();
    row[StaffRegister::ColName] = QStringLiteral("ram");
    row[StaffRegister::ColSalary] = QStringLiteral("23500");
    const QString path = StaffRegisterPrint::print(testDb(), grid.rows.size(), grid.text(),
                                                   fx.recorder(), &fx.opener);
    QVERIFY(fx.reports.isEmpty());

    // readXlsxCells gives an object keyed by cell name, each cell holding its value, font and
    // border. The checks therefore see what the saved file holds.
    const QJsonObject cells = readXlsxCells(path);
    auto cell = [&](const char* name) { return cells[QLatin1String(name)].toObject(); };
    QCOMPARE(cell("B2")[QStringLiteral("value")].toString(), QStringLiteral("Office Code: 123"));
    QCOMPARE(cell("A3")[QStringLiteral("value")].toString(),
             QStringLiteral("Organization: Test Office"));
    QCOMPARE(cell("F6")[QStringLiteral("value")].toString(), QStringLiteral("ram"));
    QCOMPARE(cell("G6")[QStringLiteral("value")].toDouble(), 23500.0);
    QCOMPARE(cell("E5")[QStringLiteral("font")].toObject()[QStringLiteral("name")].toString(),
             QStringLiteral("Preeti"));
    QVERIFY(cell("F6")[QStringLiteral("border")].toObject()[QStringLiteral("left")].toBool());
}

QTEST_GUILESS_MAIN(TestStaffPrint)
#include "tst_staffprint.moc"
