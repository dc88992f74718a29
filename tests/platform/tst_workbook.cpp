/*
 * Tests the spreadsheet export layer: cell addresses and ranges, how Workbook stores text that
 * looks like a number, fonts, borders, formats, column widths and sheet protection, how JSON
 * templates are found, checked and opened, and how TemplateWorkbook runs export steps, reports
 * failures and writes and opens the finished file. Fixture gives a test a data folder with the
 * example template, an exports folder set in Settings, a RecordingOpener and a list of reported
 * failures. A TemplateWorkbook is used in order: open a template, run steps that each get the
 * Workbook, then ReleaseWorkbook, which writes the file, hands its path to the opener and returns
 * it. failureOf turns a thrown ProgramError into text.
 */
#include "PipeWatch.h"
#include "ProgramTemplates.h"
#include "TestEnv.h"
#include "TestFiles.h"
#include "WorkbookReadBack.h"
#include "platform/ProgramError.h"
#include "tests/staff/RecordingOpener.h"

#include "platform/GridSnapshot.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/TemplateWorkbook.h"
#include "platform/Workbook.h"
#include "platform/WorkbookTemplate.h"
#include "platform/XlsxWriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>
#include <sys/stat.h>

namespace {

// A data folder with the example template of the tests, a private exports folder
// and a recording opener.
struct Fixture {
    // Members are built before the constructor body runs, so env's folder already exists when
    // templates/ is made inside it.
    TestEnv env{false};
    // Tests compare its opened list with the paths ReleaseWorkbook returns. Setting its result to
    // false makes opening fail.
    RecordingOpener opener;
    // Failure descriptions in the order recorder() received them. Tests compare the whole list, so
    // an extra or missing report fails.
    QStringList reports;

    // Copies the example template from the source tree into <data>/templates/example.json. It also
    // points the exports setting at <data>/exports, so the test's exports land inside its own data
    // folder.
    Fixture() {
        QDir(env.dir()).mkpath(QStringLiteral("templates"));
        QFile::copy(sourcePath(QStringLiteral("tests/fixtures/example.json")), templateFile());
        Settings::setValue(Settings::ExportsFolder, exportsDir());
    }
    // A template name maps to templates/<base>.json under the data folder. The default base is the
    // example the constructor copies.
    QString templateFile(const QString& base = QStringLiteral("example")) const {
        return QDir(env.dir()).filePath(QStringLiteral("templates/") + base +
                                        QStringLiteral(".json"));
    }
    QString exportsDir() const { return QDir(env.dir()).filePath(QStringLiteral("exports")); }
    // Lists only files, sorted by name. If the folder does not exist yet, the list is empty, which
    // tests use to mean nothing was exported.
    QStringList exported() const { return QDir(exportsDir()).entryList(QDir::Files, QDir::Name); }
    // A copy of the example with its protection flag set as given.
    void writeVariant(const QString& base, bool isProtected) const {
        // Reads the example and replaces its whole protection object with one that holds only the
        // protected flag. Any other protection settings the example had are dropped in the copy.
        QFile in(templateFile());
        in.open(QIODevice::ReadOnly);
        QJsonObject root = QJsonDocument::fromJson(in.readAll()).object();
        root[QStringLiteral("protection")] =
            QJsonObject{{QStringLiteral("protected"), isProtected}};
        writeTemplate(base, QJsonDocument(root).toJson());
    }
    // Truncate makes a shorter content fully replace an earlier file of the same name, as when
    // protectedTemplate writes sanketno twice.
    void writeTemplate(const QString& base, const QByteArray& content) const {
        QFile out(templateFile(base));
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(content);
    }
    // The lambda keeps this, so the Fixture must outlive each TemplateWorkbook given the recorder.
    // Each test declares its Fixture before its runs, so it is destroyed after them.
    TemplateWorkbook::FailureReport recorder() {
        return [this](const Failure& e) { reports << e.description(); };
    }
};

// Under StopWithMessage, a step that throws this leaves exactly "boom" as the only report.
ProgramError boom() {
    return ProgramError(ProgramError::General, QStringLiteral("boom"));
}

// Returns the description of a ProgramError thrown by f, or an empty string when f returns
// normally. Other exception types pass through. Tests read an empty result as "accepted" and use
// contains() to check the wording of a refusal.
QString failureOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ProgramError& e) {
        return e.description();
    }
    return QString();
}

} // namespace

class TestWorkbook : public QObject {
    Q_OBJECT
private slots:
    void addresses_data();
    void addresses();
    void ranges();
    void numericText_data();
    void numericText();
    void textFormatKeepsNumberLikeText();
    void lineBreaks();
    void fontsBordersAndFormats();
    void hiddenColumnsAndAutoFit();
    void protection();
    void templateFaults_data();
    void templateFaults();
    void failureModes_data();
    void failureModes();
    void templatesLookedUpFileByFile_data();
    void templatesLookedUpFileByFile();
    void changedTemplateAloneFromDataFolder();
    void templateThatIsNoFileIsNamed_data();
    void templateThatIsNoFileIsNamed();
    void missingTemplateReportedInBothModes_data();
    void missingTemplateReportedInBothModes();
    void protectedTemplate();
    void twoExportsGiveTwoFiles();
    void unopenedWorkbookIsNoFailure();
    void roundTrip();
    void readBack_data();
    void readBack();
    void totalsOnlyWhileRunning();
    void officeHeader();
    void gridSnapshot();
};

void TestWorkbook::addresses_data() {
    QTest::addColumn<QString>("name");
    // Rows and columns count from 1. For example, AK is 1·26+11 = 37, AN is 26+14 = 40, and XFD is
    // 24·676+6·26+4 = 16384, the last column. 1048576 is the last row.
    QTest::addColumn<int>("row"); // 0: refused
    QTest::addColumn<int>("col");
    QTest::newRow("A1") << "A1" << 1 << 1;
    QTest::newRow("AK57") << "AK57" << 57 << 37;
    QTest::newRow("AN8") << "AN8" << 8 << 40;
    QTest::newRow("last cell") << "XFD1048576" << 1048576 << 16384;
    QTest::newRow("lower case") << "s6" << 6 << 19;
    QTest::newRow("empty") << "" << 0 << 0;
    QTest::newRow("row 0") << "A0" << 0 << 0;
    // A leading zero, an inner blank, '$' signs or anything past XFD1048576 is refused, not
    // normalised into a valid address.
    QTest::newRow("leading zero") << "A01" << 0 << 0;
    QTest::newRow("digits first") << "1A" << 0 << 0;
    QTest::newRow("no row") << "AB" << 0 << 0;
    QTest::newRow("blank inside") << "A 1" << 0 << 0;
    QTest::newRow("column past XFD") << "XFE1" << 0 << 0;
    QTest::newRow("row past end") << "A1048577" << 0 << 0;
    QTest::newRow("absolute") << "$A$1" << 0 << 0;
}

void TestWorkbook::addresses() {
    QFETCH(QString, name);
    QFETCH(int, row);
    QFETCH(int, col);
    // A refused name must fail with the parse message. The round-trip checks below apply only to
    // valid names.
    if (row == 0) {
        QVERIFY(
            failureOf([&] { CellRef r(name); }).contains(QStringLiteral("is not a cell address")));
        return;
    }
    const CellRef ref(name);
    QCOMPARE(ref.row, row);
    QCOMPARE(ref.col, col);
    // name() writes the upper-case form, so "s6" comes back as "S6" and the round trip compares
    // against name.toUpper().
    QCOMPARE(CellRef(row, col).name(), name.toUpper());
    // Adding 16384 to any valid column passes XFD, so the (row, col) constructor must refuse what
    // the name parser refuses as "XFE1".
    QVERIFY(!failureOf([&] { CellRef r(row, col + 16384); }).isEmpty());
}

void TestWorkbook::ranges() {
    // Reversed ends are put in order on parsing: "D:A" becomes columns 1 to 4.
    const ColumnSpan span(QStringLiteral("D:A"));
    QCOMPARE(span.first, 1);
    QCOMPARE(span.last, 4);
    // A single column is a span of one; AH is 26+8 = 34.
    QCOMPARE(ColumnSpan(QStringLiteral("AH")).first, 34);
    // "C6:A1" is reordered so first is A1 and last is C6, each as a (row, column) pair.
    const CellRange block(QStringLiteral("C6:A1"));
    QCOMPARE(block.first, CellRef(1, 1));
    QCOMPARE(block.last, CellRef(6, 3));
    // A whole-column range keeps its column form when named again, instead of gaining row numbers.
    QCOMPARE(CellRange(QStringLiteral("A:D")).name(), QStringLiteral("A:D"));
    // Three parts, or a cell address where a column is wanted, are refused.
    QVERIFY(!failureOf([] { CellRange r(QStringLiteral("A1:B2:C3")); }).isEmpty());
    QVERIFY(!failureOf([] { ColumnSpan s(QStringLiteral("A1")); }).isEmpty());
}

void TestWorkbook::numericText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("stored");
    // Text is stored as a double when all of it, apart from blanks around it, is a decimal number
    // with an optional sign, point and exponent. Anything else stays text, formulas included.
    // Empty text clears the cell and leaves an invalid QVariant.
    QTest::newRow("amount") << "1234.50" << QVariant(1234.5);
    QTest::newRow("negative amount") << "-12.00" << QVariant(-12.0);
    QTest::newRow("zero") << "0.00" << QVariant(0.0);
    QTest::newRow("negative zero") << "-0" << QVariant(0.0);
    QTest::newRow("blanks around") << " 15 " << QVariant(15.0);
    QTest::newRow("leading zeros") << "007" << QVariant(7.0);
    QTest::newRow("exponent") << "1E+15" << QVariant(1e15);
    QTest::newRow("point first") << ".5" << QVariant(0.5);
    QTest::newRow("plus sign") << "+5" << QVariant(5.0);
    QTest::newRow("15 digits") << "123456789012345" << QVariant(123456789012345.0);
    // The cut is by digit count: 15 digits read as a number and 16 stay text, in line with the 15
    // significant digits a double always keeps.
    QTest::newRow("16 digits stay text")
        << "1234567890123456" << QVariant(QStringLiteral("1234567890123456"));
    QTest::newRow("formula") << "=SUM(A1:A2)" << QVariant(QStringLiteral("=SUM(A1:A2)"));
    QTest::newRow("formula of numbers") << "=1+1" << QVariant(QStringLiteral("=1+1"));
    QTest::newRow("name with =") << "=Ram" << QVariant(QStringLiteral("=Ram"));
    QTest::newRow("grouping") << "1,234" << QVariant(QStringLiteral("1,234"));
    QTest::newRow("trailing letters") << "12abc" << QVariant(QStringLiteral("12abc"));
    QTest::newRow("dotted date") << "2076.01.15" << QVariant(QStringLiteral("2076.01.15"));
    QTest::newRow("bare sign") << "-" << QVariant(QStringLiteral("-"));
    QTest::newRow("bare point") << "." << QVariant(QStringLiteral("."));
    QTest::newRow("exponent only") << "e5" << QVariant(QStringLiteral("e5"));
    QTest::newRow("infinity") << "inf" << QVariant(QStringLiteral("inf"));
    QTest::newRow("hex") << "0x1A" << QVariant(QStringLiteral("0x1A"));
    QTest::newRow("legacy font text") << "s'n hDdf" << QVariant(QStringLiteral("s'n hDdf"));
    QTest::newRow("empty") << "" << QVariant();
}

void TestWorkbook::numericText() {
    QFETCH(QString, text);
    QFETCH(QVariant, stored);
    Workbook book;
    // The cell is filled first, so the empty row shows that empty text clears an old value.
    book.PutCell(QStringLiteral("C8"), QStringLiteral("before"));
    book.PutCell(QStringLiteral("C8"), text);
    const QVariant got = book.GetCell(QStringLiteral("C8"));
    // The type is compared on its own, so storing text where a number belongs fails here even
    // before the values are compared.
    QCOMPARE(got.typeId(), stored.typeId());
    QCOMPARE(got, stored);
    // "-0" must be stored as plain 0. A negative zero compares equal to 0.0, so only signbit tells
    // them apart.
    if (got.typeId() == QMetaType::Double && got.toDouble() == 0.0)
        QVERIFY(!std::signbit(got.toDouble()));
}

void TestWorkbook::textFormatKeepsNumberLikeText() {
    Fixture fx;
    // The ".xls" name is accepted and opens example.json, the template the Fixture copied.
    Workbook book = Workbook::OpenTemplate(QStringLiteral("example.xls"));
    book.PutCell(QStringLiteral("B4"), QStringLiteral("0012")); // column B is "@"
    book.PutCell(QStringLiteral("D4"), QStringLiteral("0012")); // column D is "0.00"
    QCOMPARE(book.GetCell(QStringLiteral("B4")), QVariant(QStringLiteral("0012")));
    // The same "0012" becomes 12 outside the text column, losing its leading zeros.
    QCOMPARE(book.GetCell(QStringLiteral("D4")), QVariant(12.0));
    // A number put as a number stays one even in a text column.
    book.PutCell(QStringLiteral("B5"), 3.0);
    // The text format governs only how text is read. A value put as a double stays a double.
    QCOMPARE(book.GetCell(QStringLiteral("B5")), QVariant(3.0));
}

void TestWorkbook::lineBreaks() {
    Workbook book;
    // Each \r\n becomes \n, and blanks at the start and end of lines are kept. This is the shape
    // officeHeaderText builds.
    book.PutCell(QStringLiteral("A1"), QStringLiteral("     one     \r\ntwo\r\nOffice,Address"));
    QCOMPARE(book.GetCell(QStringLiteral("A1")),
             QVariant(QStringLiteral("     one     \ntwo\nOffice,Address")));
    // A cell holding a line break gets wrap turned on, while the empty cell below keeps it off.
    QVERIFY(book.cellStyle(QStringLiteral("A1")).wrap);
    QVERIFY(!book.cellStyle(QStringLiteral("A2")).wrap);
    // Text one character over MaxTextLength throws a ProgramError.
    QVERIFY(!failureOf([&] {
                 book.PutCell(QStringLiteral("A2"),
                              QString(Workbook::MaxTextLength + 1, QLatin1Char('x')));
             }).isEmpty());
}

void TestWorkbook::fontsBordersAndFormats() {
    Fixture fx;
    Workbook book = Workbook::OpenTemplate(QStringLiteral("example"));
    // The sheet name, fonts, borders and heading text here all come from
    // tests/fixtures/example.json.
    QCOMPARE(book.sheetName(), QStringLiteral("Example"));
    // From the template: sheet font, column font, heading cell.
    QCOMPARE(book.cellFont(QStringLiteral("A9")),
             (CellFont{QStringLiteral("Arial"), 10, false, false}));
    // C9 has no font of its own, so column C's font applies. A9 above shows the sheet font, and
    // C3's heading style adds bold.
    QCOMPARE(book.cellFont(QStringLiteral("C9")),
             (CellFont{QStringLiteral("Preeti"), 12, false, false}));
    QCOMPARE(book.cellFont(QStringLiteral("C3")),
             (CellFont{QStringLiteral("Arial"), 10, true, false}));
    QCOMPARE(book.cellEdges(QStringLiteral("E3")), int(AllEdges));
    QCOMPARE(book.GetCell({3, 4}), QVariant(QStringLiteral("Amount"))); // row 3, column D

    // One attribute per call; the others keep what the template gives.
    book.SetCellFont(QStringLiteral("C9"), FontAttribute::Name, QStringLiteral("Comic Sans MS"));
    book.SetCellFont(QStringLiteral("C9"), FontAttribute::Bold, true);
    book.SetCellFont(QStringLiteral("C9"), FontAttribute::Underline, true);
    book.SetCellFont(QStringLiteral("C9"), FontAttribute::Size, 13);
    QCOMPARE(book.cellFont(QStringLiteral("C9")),
             (CellFont{QStringLiteral("Comic Sans MS"), 13, true, true}));
    // Only C9 changed. C10 in the same column still shows the column font.
    QCOMPARE(book.cellFont(QStringLiteral("C10")).name, QStringLiteral("Preeti"));
    // A size of 0 or an empty font name is refused with a ProgramError.
    QVERIFY(!failureOf([&] {
                 book.SetCellFont(QStringLiteral("C9"), FontAttribute::Size, 0);
             }).isEmpty());
    QVERIFY(!failureOf([&] {
                 book.SetCellFont(QStringLiteral("C9"), FontAttribute::Name, QString());
             }).isEmpty());

    // FrameCell gives one cell all four edges. BorderAround draws only the outer edges of a block:
    // corner B11 gets left and top, C11 on the top row only top, corner D12 right and bottom, and
    // C13 below the block none.
    book.FrameCell(QStringLiteral("A9"));
    QCOMPARE(book.cellEdges(QStringLiteral("A9")), int(AllEdges));
    book.BorderAround(QStringLiteral("B11:D12"));
    QCOMPARE(book.cellEdges(QStringLiteral("B11")), LeftEdge | TopEdge);
    QCOMPARE(book.cellEdges(QStringLiteral("C11")), int(TopEdge));
    QCOMPARE(book.cellEdges(QStringLiteral("D12")), RightEdge | BottomEdge);
    QCOMPARE(book.cellEdges(QStringLiteral("C13")), int(NoEdge));
    // A:D spans 4 × 1048576 cells, so a border around it is refused as too many cells.
    QVERIFY(failureOf([&] {
                book.BorderAround(QStringLiteral("A:D"));
            }).contains(QStringLiteral("too many cells")));

    // A column format replaces the cells' own formats in that column.
    book.SetNumberFormat(QStringLiteral("D9"), QStringLiteral("0"));
    QCOMPARE(book.cellStyle(QStringLiteral("D9")).numberFormat, QStringLiteral("0"));
    // D10 still shows the template's column format "0.00"; the "0" set on D9 touched only D9,
    // until the column format below overwrites it too.
    QCOMPARE(book.cellStyle(QStringLiteral("D10")).numberFormat, QStringLiteral("0.00"));
    book.SetColumnNumberFormat(QStringLiteral("D"), QStringLiteral("0.000"));
    QCOMPARE(book.cellStyle(QStringLiteral("D9")).numberFormat, QStringLiteral("0.000"));

    // The template merges A1:F1. A new merge that overlaps it is refused with a message naming
    // A1:F1.
    QCOMPARE(book.mergedRanges(), QList<CellRange>{CellRange(QStringLiteral("A1:F1"))});
    QVERIFY(failureOf([&] {
                book.MergeCells(QStringLiteral("B1:B2"));
            }).contains(QStringLiteral("A1:F1")));
}

void TestWorkbook::hiddenColumnsAndAutoFit() {
    Workbook book;
    // Ten plain letters at the default font give the width a that every other column is measured
    // against.
    const QString ten = QStringLiteral("abcdefghij");
    book.PutCell(QStringLiteral("A1"), ten);
    book.PutCell(QStringLiteral("A2"), QStringLiteral("abc"));
    book.PutCell(QStringLiteral("B1"), ten);
    book.SetCellFont(QStringLiteral("B1"), FontAttribute::Size, 22);
    book.PutCell(QStringLiteral("C1"), ten);
    book.SetCellFont(QStringLiteral("C1"), FontAttribute::Bold, true);
    book.PutCell(QStringLiteral("D1"),
                 QStringLiteral("abc\nabcdefghij\nab")); // longest line counts
    book.PutCell(QStringLiteral("E5"), QStringLiteral("x"));
    // E is set to 30 before the fit, and the fit shrinks it to its one letter, so fitting can
    // narrow a column as well as widen it.
    book.SetColumnWidth(QStringLiteral("E"), 30);
    book.SetNumberFormat(QStringLiteral("F1"), QStringLiteral("0.00"));
    book.PutCell(QStringLiteral("F1"), 1234.5);                    // shows as 1234.50
    book.PutCell(QStringLiteral("G1"), QStringLiteral("1234.50")); // a number shown as 1234.5
    book.PutCell(QStringLiteral("H1"), QStringLiteral("a very long title that spans the sheet"));
    book.MergeCells(QStringLiteral("H1:J1"));
    book.SetColumnWidth(QStringLiteral("L"), 14);
    book.PutCell(QStringLiteral("L1"), ten);
    // L gets a width and text, then is hidden. After the fit it still reports width 0.
    book.HideColumn(QStringLiteral("L"));

    // The fit covers A to L, so K, which holds nothing, shows what happens to an empty column
    // inside the range.
    book.AutoFitColumns(QStringLiteral("A:L"));
    const double a = book.ColumnWidth(1);
    // a is only bounded, between 9 and 13, and the other columns are checked against it rather
    // than against fixed numbers.
    QVERIFY2(a > 9 && a < 13, qPrintable(QString::number(a)));
    QVERIFY(book.ColumnWidth(2) > 1.8 * a); // twice the font size
    QVERIFY(book.ColumnWidth(3) > a);       // bold
    // D's longest line is the same ten letters as A, and the widths come out exactly equal.
    QCOMPARE(book.ColumnWidth(4), a);
    QVERIFY(book.ColumnWidth(5) < 3);                             // narrowed to its one letter
    // F shows seven characters and G six, and the widths differ by exactly 1.0.
    QCOMPARE(book.ColumnWidth(6) - book.ColumnWidth(7), 1.0);     // "1234.50" against "1234.5"
    QCOMPARE(book.ColumnWidth(8), Workbook::DefaultColumnWidth);  // merged text does not count
    QCOMPARE(book.ColumnWidth(11), Workbook::DefaultColumnWidth); // empty column keeps its width
    QCOMPARE(book.ColumnWidth(12), 0.0);                          // hidden stays hidden
    QVERIFY(book.isColumnHidden(12));

    // The used range: every column from the first to the last that holds anything.
    Workbook used;
    // B2 and D3 make B to D the used range. C inside it holds nothing and keeps the default, and A
    // outside it is not touched.
    used.PutCell(QStringLiteral("B2"), ten);
    used.PutCell(QStringLiteral("D3"), ten);
    used.AutoFitUsedColumns();
    QCOMPARE(used.ColumnWidth(2), a);
    QCOMPARE(used.ColumnWidth(3), Workbook::DefaultColumnWidth);
    QCOMPARE(used.ColumnWidth(4), a);
    QCOMPARE(used.ColumnWidth(1), Workbook::DefaultColumnWidth);
}

void TestWorkbook::protection() {
    Fixture fx;
    const QString password = QStringLiteral("Guard#2080");
    // The password comes from Settings, while the template only says the sheet is protected.
    Settings::setValue(Settings::SheetPassword, password);
    fx.writeVariant(QStringLiteral("guarded"), true);
    Workbook book = Workbook::OpenTemplate(QStringLiteral("guarded.xls"));
    QVERIFY(book.ProtectContents());

    // Each kind of change, including auto-fit and hiding a column, must be refused with a message
    // mentioning protection while the sheet is protected.
    const QList<std::function<void()>> changes = {
        [&] { book.PutCell(QStringLiteral("A4"), QStringLiteral("1")); },
        [&] { book.PutCell(QStringLiteral("A4"), 1.0); },
        [&] { book.SetCellFont(QStringLiteral("A4"), FontAttribute::Bold, true); },
        [&] { book.FrameCell(QStringLiteral("A4")); },
        [&] { book.HideColumn(QStringLiteral("F")); },
        [&] { book.AutoFitColumns(QStringLiteral("A:F")); },
        [&] { book.SetColumnNumberFormat(QStringLiteral("D"), QStringLiteral("0")); },
    };
    for (const auto& change : changes)
        QVERIFY(failureOf(change).contains(QStringLiteral("protected")));
    QVERIFY(!book.GetCell(QStringLiteral("A3")).isNull()); // reading is allowed

    // A wrong password is refused as not correct. The message contains neither the wrong password
    // nor the right one, and the sheet stays protected.
    const QString wrong = failureOf([&] { book.Unprotect(QStringLiteral("fim@zo")); });
    QVERIFY(wrong.contains(QStringLiteral("not correct")));
    QVERIFY(!wrong.contains(password) && !wrong.contains(QStringLiteral("fim@zo")));
    QVERIFY(book.ProtectContents());

    // The password from Settings lifts protection so A4 can be written. Protect turns it back on,
    // after which a write fails again.
    book.Unprotect(Settings::sheetPassword());
    QVERIFY(!book.ProtectContents());
    book.PutCell(QStringLiteral("A4"), QStringLiteral("1"));
    book.Protect(Settings::sheetPassword());
    QVERIFY(book.ProtectContents());
    QVERIFY(!failureOf([&] { book.PutCell(QStringLiteral("A5"), QStringLiteral("2")); }).isEmpty());
}

void TestWorkbook::templateFaults_data() {
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::addColumn<QString>("fault");
    // Empty content means no file is written, so the template is found in neither folder.
    QTest::newRow("missing") << QByteArray() << "was not found";
    QTest::newRow("not JSON") << QByteArray("{\"cells\": [") << "is not valid JSON";
    QTest::newRow("not an object") << QByteArray("[]") << "does not hold a template";
    // Unknown keys are refused by name instead of being ignored, so a misspelt setting is caught.
    QTest::newRow("misspelt key") << QByteArray("{\"colums\": []}")
                                  << "\"colums\" is not a setting";
    QTest::newRow("bad cell") << QByteArray("{\"cells\": [{\"cell\": \"A0\", \"value\": 1}]}")
                              << "\"A0\" is not a cell address";
    // Errors inside arrays name the key path with an index, such as columns[0].width.
    QTest::newRow("text for a number")
        << QByteArray("{\"columns\": [{\"columns\": \"A\", \"width\": \"wide\"}]}")
        << "columns[0].width must be a number";
    QTest::newRow("font size") << QByteArray("{\"font\": {\"size\": 0}}") << "not a usable font";
    QTest::newRow("overlapping merges")
        << QByteArray("{\"merges\": [\"A1:C1\", \"B1:B2\"]}") << "overlaps";
    // A1:Z100000 is 26 × 100000 cells, so the border is refused as too many cells.
    QTest::newRow("huge block")
        << QByteArray("{\"cells\": [{\"range\": \"A1:Z100000\", \"border\": true}]}")
        << "too many cells";
    QTest::newRow("unknown paper")
        << QByteArray("{\"page\": {\"paper\": \"B9\"}}") << "page.paper: \"B9\"";
    QTest::newRow("repeat rows") << QByteArray("{\"page\": {\"repeatRows\": \"7:6\"}}")
                                 << "repeatRows";
}

void TestWorkbook::templateFaults() {
    QFETCH(QByteArray, content);
    QFETCH(QString, fault);
    Fixture fx;
    // The missing row writes nothing, so no faulty.json must exist in the program's templates
    // either.
    if (!content.isEmpty())
        fx.writeTemplate(QStringLiteral("faulty"), content);
    const QString message = failureOf([] { Workbook::OpenTemplate(QStringLiteral("faulty.xls")); });
    QVERIFY2(message.contains(fault), qPrintable(message));
    // The data folder's file, or the program's where the data folder has none.
    const QString file = content.isEmpty()
                             ? QDir(Paths::templatesDir()).filePath(QStringLiteral("faulty.json"))
                             : fx.templateFile(QStringLiteral("faulty"));
    // The path in the message uses the platform's own separators, so the expected path is
    // converted the same way.
    QVERIFY2(message.contains(QDir::toNativeSeparators(file)), qPrintable(message));
}

void TestWorkbook::failureModes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<bool>("laterStepRuns");
    // StopWithMessage reports the failure once and runs no later step. SkipFailedStep reports
    // nothing and runs the following steps.
    QTest::newRow("stop and report")
        << int(FailureMode::StopWithMessage) << QStringList{"boom"} << false;
    QTest::newRow("skip and go on") << int(FailureMode::SkipFailedStep) << QStringList{} << true;
}

void TestWorkbook::failureModes() {
    QFETCH(int, mode);
    QFETCH(QStringList, reports);
    QFETCH(bool, laterStepRuns);
    Fixture fx;
    TemplateWorkbook run(FailureMode(mode), fx.recorder(), &fx.opener);
    // The ".xls" name opens example.json here as it does in Workbook::OpenTemplate.
    QVERIFY(run.OpenTemplate(QStringLiteral("example.xls")));
    QVERIFY(run.step([](Workbook& b) { b.PutCell(QStringLiteral("A4"), QStringLiteral("1")); }));
    // A throwing step returns false in both modes. Only the report and what comes after it differ.
    QVERIFY(!run.step([](Workbook&) { throw boom(); }));
    bool ran = false;
    QCOMPARE(run.step([&](Workbook& b) {
        ran = true;
        b.PutCell(QStringLiteral("A5"), QStringLiteral("2"));
    }),
             laterStepRuns);
    QCOMPARE(ran, laterStepRuns);
    QCOMPARE(fx.reports, reports);
    // stopped() is true only in the stopping mode.
    QCOMPARE(run.stopped(), !laterStepRuns);

    // What was written before a stop is still written out and opened.
    QCOMPARE(run.sheet().GetCell(QStringLiteral("A4")), QVariant(1.0));
    // Release writes the workbook even after a stop, hands the path to the opener and adds no
    // further report.
    const QString path = run.ReleaseWorkbook();
    QVERIFY(QFile::exists(path));
    QCOMPARE(fx.opener.opened, QStringList{path});
    QCOMPARE(fx.reports, reports);
    // After release, step returns false without calling the lambda.
    QVERIFY(!run.step([](Workbook&) {})); // released: nothing runs any more
}

namespace {

// Builds the smallest template: cell A1 holding the heading, so A1 shows which file was read. The
// heading is pasted into the JSON as is, so it must contain no quotes or backslashes.
QByteArray headed(const char* heading) {
    return QByteArray("{\"cells\": [{\"cell\": \"A1\", \"value\": \"") + heading + "\"}]}";
}

// Builds one line of a record file in sha256sum form: the lowercase hex digest, two spaces, the
// file name and a newline.
QByteArray digestLine(const QByteArray& content, const char* name) {
    return QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex() + "  " + name +
           "\n";
}

} // namespace

void TestWorkbook::templatesLookedUpFileByFile_data() {
    QTest::addColumn<QByteArray>("own"); // the data folder's a.json; null: none
    QTest::addColumn<QString>("heading");
    // ownUsed says whether the data folder's a.json wins. That happens only when its bytes match
    // no digest recorded for a.json, installed or shipped.
    QTest::addColumn<bool>("ownUsed");
    QTest::newRow("none in the data folder") << QByteArray() << "A 3" << false;
    // These are the same bytes as the installed a.json, so the installed record marks it as the
    // program's own.
    QTest::newRow("a copy of what the build installed") << headed("A 3") << "A 3" << false;
    // Copied there by an earlier version: the program's newer one is used.
    QTest::newRow("a copy of a version shipped before") << headed("A 1") << "A 3" << false;
    QTest::newRow("the office's own") << headed("Office") << "Office" << true;
    // "B 1" is a shipped digest, but for b.json. Recorded digests count only under their own file
    // name, so as a.json it is the office's own.
    QTest::newRow("another template's version") << headed("B 1") << "B 1" << true;
}

// A file of the data folder's templates stands in for the program's file of
// its name only, and only when it is no version the program ever had.
void TestWorkbook::templatesLookedUpFileByFile() {
    QFETCH(QByteArray, own);
    QFETCH(QString, heading);
    QFETCH(bool, ownUsed);
    TestEnv env{false};
    const ProgramTemplates program;
    const QDir from(program.dir());
    // Program folder: a.json as "A 3" and b.json as "B 2", both in the installed record. The
    // shipped record lists earlier versions A 1 and A 2 of a.json, B 1 of b.json, and Z 1 of a
    // z.json the program no longer has.
    writeFile(from.filePath("a.json"), headed("A 3"));
    writeFile(from.filePath("b.json"), headed("B 2"));
    writeFile(from.filePath(WorkbookTemplate::InstalledRecord),
              digestLine(headed("A 3"), "a.json") + digestLine(headed("B 2"), "b.json"));
    writeFile(from.filePath(WorkbookTemplate::ShippedRecord),
              digestLine(headed("A 1"), "a.json") + digestLine(headed("A 2"), "a.json") +
                  digestLine(headed("B 1"), "b.json") + digestLine(headed("Z 1"), "z.json"));
    // Data folder: b.json with a heading that matches no record, and z.json equal to the shipped Z
    // 1.
    const QDir data(Paths::ownTemplatesDir());
    writeFile(data.filePath("b.json"), headed("B office"));
    writeFile(data.filePath("z.json"), headed("Z 1"));
    if (!own.isNull())
        writeFile(data.filePath("a.json"), own);

    // The .xls name maps to a.json in whichever folder the case picks.
    QCOMPARE(WorkbookTemplate::fileFor(QStringLiteral("a.xls")),
             (ownUsed ? data : from).filePath("a.json"));
    QCOMPARE(Workbook::OpenTemplate(QStringLiteral("a.xls")).GetCell(QStringLiteral("A1")),
             QVariant(heading));
    // The others go their own way whatever a.json is; a copy of a version of
    // one the program no longer ships is the only one there is.
    QCOMPARE(WorkbookTemplate::fileFor(QStringLiteral("b")), data.filePath("b.json"));
    QCOMPARE(WorkbookTemplate::fileFor(QStringLiteral("z")), data.filePath("z.json"));
}

// As an earlier version's move left it: the program's templates copied whole
// into the data folder, one of them with the office's headings. That one
// comes from the data folder, every other from the program; and every
// template the program ships is on the list that tells its copies apart.
void TestWorkbook::changedTemplateAloneFromDataFolder() {
    TestEnv env{false};
    const QDir build(Paths::templatesDir());
    // Before ProgramTemplates is created, the program's templates folder is the build's templates
    // folder.
    QCOMPARE(build.absolutePath(), QDir(buildPath(QStringLiteral("templates"))).absolutePath());
    // The build's templates with their lists, in a folder where one can be
    // changed as an office changes it beside the program.
    const ProgramTemplates copy;
    // From here on, copy.dir() is where fileFor looks for the program's templates, as the expected
    // paths below show.
    const QDir program(copy.dir());
    // QDir::Hidden also copies dot files, which entryList leaves out by default.
    for (const QString& name : build.entryList(QDir::Files | QDir::Hidden))
        QVERIFY(QFile::copy(build.filePath(name), program.filePath(name)));
    const QDir data(Paths::ownTemplatesDir());
    const QStringList names =
        QDir(sourcePath(QStringLiteral("templates"))).entryList({QStringLiteral("*.json")});
    QFile shippedList(sourcePath(QStringLiteral("tools/ShippedTemplates.sha256")));
    QVERIFY(shippedList.open(QIODevice::ReadOnly));
    const QByteArray shipped = shippedList.readAll();
    const QString changed = QStringLiteral("bankbhuktani.json");
    // Each source template must appear in tools/ShippedTemplates.sha256 with its exact digest.
    // Otherwise an unchanged copy in the data folder would not be recognised as the program's own,
    // and fileFor would pick it.
    for (const QString& name : names) {
        QFile source(sourcePath(QStringLiteral("templates/") + name));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray bytes = source.readAll();
        QVERIFY2(shipped.contains(digestLine(bytes, qPrintable(name))),
                 qPrintable(name + QStringLiteral(" is not in tools/ShippedTemplates.sha256")));
        writeFile(data.filePath(name), bytes);
    }
    // The program's bank payment list under another heading.
    const auto withHeading = [&](const char* heading) {
        // Only the quoted "Bank Payment List" changes. The rest of the template stays byte for
        // byte as shipped.
        QFile source(sourcePath(QStringLiteral("templates/") + changed));
        source.open(QIODevice::ReadOnly);
        return source.readAll().replace("\"Bank Payment List\"", QByteArray("\"") + heading + "\"");
    };
    // The changed bytes match no recorded digest, so only this name comes from the data folder;
    // every other name comes from the program folder.
    writeFile(data.filePath(changed), withHeading("Our Bank Payment List"));
    for (const QString& name : names)
        QCOMPARE(WorkbookTemplate::fileFor(name),
                 (name == changed ? data : program).filePath(name));
    const auto shown = [] {
        return Workbook::OpenTemplate(QStringLiteral("bankbhuktani.xls"))
            .GetCell(QStringLiteral("A1"))
            .toString();
    };
    QCOMPARE(shown(), QStringLiteral("Our Bank Payment List"));

    // Changed again beside the program, as before the data folder: the data
    // folder's copy still holds. Removed from there before a start recorded
    // that the data folder held it, the file beside the program is used.
    writeFile(program.filePath(changed), withHeading("Changed Beside The Program"));
    QCOMPARE(shown(), QStringLiteral("Our Bank Payment List"));
    QVERIFY(QFile::remove(data.filePath(changed)));
    QCOMPARE(shown(), QStringLiteral("Changed Beside The Program"));
}

void TestWorkbook::templateThatIsNoFileIsNamed_data() {
    // "program" puts the odd file in the program folder, "data" in the data folder. A link is
    // tried only in the data folder.
    QTest::addColumn<QString>("where"); // beside the program, or in the data folder
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("told");
    QTest::newRow("a named pipe beside the program") << "program"
                                                     << "pipe"
                                                     << "is a named pipe, not an ordinary file";
    QTest::newRow("a named pipe in the data folder") << "data"
                                                     << "pipe"
                                                     << "is a named pipe, not an ordinary file";
    QTest::newRow("a link in the data folder") << "data"
                                               << "link"
                                               << "is a link, which the program does not follow";
}

// The template lookup looks at each file before it opens it: where the
// insurance template stands a named pipe (the program's own version kept
// beside it) or a link, the export names it and what it is, and is never
// held up by it.
void TestWorkbook::templateThatIsNoFileIsNamed() {
    QFETCH(QString, where);
    QFETCH(QString, kind);
    QFETCH(QString, told);
    Fixture fx;
    const ProgramTemplates program;
    const QDir from(program.dir());
    // The program's own version is written under .program, and InstalledRecord lists its digest.
    writeFile(from.filePath(QStringLiteral(".program/bima.json")), headed("Insurance"));
    writeFile(from.filePath(WorkbookTemplate::InstalledRecord),
              digestLine(headed("Insurance"), "bima.json"));
    // In the data case a regular bima.json also stands in the program folder, and the odd file is
    // the data folder's.
    if (where == QLatin1String("data"))
        writeFile(from.filePath(QStringLiteral("bima.json")), headed("Insurance"));
    const QString file =
        QDir(where == QLatin1String("data") ? Paths::ownTemplatesDir() : from.path())
            .filePath(QStringLiteral("bima.json"));
    if (kind == QLatin1String("pipe")) {
        // A FIFO at the template's path. Opening it for reading would block until a writer came,
        // so the lookup must notice what kind of file it is before opening it.
        QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
    } else {
        const QString elsewhere = QDir(fx.env.dir()).filePath(QStringLiteral("elsewhere.json"));
        writeFile(elsewhere, headed("Elsewhere"));
        // A symbolic link to a valid template elsewhere. It must be reported, not followed, even
        // though its target would load.
        QVERIFY(QFile::link(elsewhere, file));
    }
    PipeWatch watch(file);
    TemplateWorkbook run(FailureMode::StopWithMessage, fx.recorder(), &fx.opener);
    // Under StopWithMessage the open fails and is reported once.
    QVERIFY(!run.OpenTemplate(QStringLiteral("bima.xls")));
    watch.back();
    QVERIFY(!watch.waited());
    QCOMPARE(fx.reports.size(), 1);
    // The report names the quoted native path, then says what kind of file it is.
    QVERIFY2(fx.reports.first().contains(
                 QStringLiteral("\"%1\" %2").arg(QDir::toNativeSeparators(file), told)),
             qPrintable(fx.reports.first()));
}

void TestWorkbook::missingTemplateReportedInBothModes_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("stop and report") << int(FailureMode::StopWithMessage);
    QTest::newRow("skip and go on") << int(FailureMode::SkipFailedStep);
}

void TestWorkbook::missingTemplateReportedInBothModes() {
    QFETCH(int, mode);
    Fixture fx;
    // A program folder with no templates, so the name is found nowhere.
    const ProgramTemplates none;
    TemplateWorkbook run(FailureMode(mode), fx.recorder(), &fx.opener);
    // The missing template is reported once even under SkipFailedStep, where a failed step reports
    // nothing.
    QVERIFY(!run.OpenTemplate(QStringLiteral("NalaKoshBharpai.xls")));
    QCOMPARE(fx.reports.size(), 1);
    QVERIFY(fx.reports.first().contains(QStringLiteral("NalaKoshBharpai.json")));
    // The run never opened, so steps do nothing, release returns an empty path, and nothing is
    // opened or exported.
    QVERIFY(!run.step([](Workbook&) {}));
    QCOMPARE(run.ReleaseWorkbook(), QString());
    QVERIFY(fx.opener.opened.isEmpty());
    QVERIFY(fx.exported().isEmpty());
    QCOMPARE(fx.reports.size(), 1);

    // A name that would leave the templates folder is refused the same way.
    TemplateWorkbook other(FailureMode(mode), fx.recorder(), &fx.opener);
    // A name that leaves the templates folder is refused as not a template name and reported like
    // a missing one.
    QVERIFY(!other.OpenTemplate(QStringLiteral("../Tolvanemark.conf")));
    QVERIFY(fx.reports.last().contains(QStringLiteral("is not a template name")));
}

void TestWorkbook::protectedTemplate() {
    Fixture fx;
    Settings::setValue(Settings::SheetPassword, QStringLiteral("Guard#2080"));
    fx.writeVariant(QStringLiteral("sanketno"), false);

    // An unprotected copy is not the expected template: refused, nothing written.
    int refusals = 0;
    // An unprotected copy goes to the refusal callback, not to the failure reports, even in skip
    // mode.
    TemplateWorkbook refused(FailureMode::SkipFailedStep, fx.recorder(), &fx.opener);
    QVERIFY(!refused.OpenProtectedTemplate(QStringLiteral("sanketno.xls"), [&] { ++refusals; }));
    QCOMPARE(refusals, 1);
    QVERIFY(fx.reports.isEmpty());
    QVERIFY(!refused.isOpen());
    QVERIFY(!refused.step([](Workbook&) {}));
    QCOMPARE(refused.ReleaseWorkbook(), QString());
    QVERIFY(fx.exported().isEmpty());

    // The protected one is opened for writing with the setting's password and
    // protected again on request.
    fx.writeVariant(QStringLiteral("sanketno"), true);
    TemplateWorkbook run(FailureMode::StopWithMessage, fx.recorder(), &fx.opener);
    // The callback is not called again. The template is opened with the password from Settings, so
    // its contents are unprotected for the steps.
    QVERIFY(run.OpenProtectedTemplate(QStringLiteral("sanketno.xls"), [&] { ++refusals; }));
    QCOMPARE(refusals, 1);
    QVERIFY(!run.sheet().ProtectContents());
    QVERIFY(run.step([](Workbook& b) { b.PutCell(QStringLiteral("A4"), QStringLiteral("1")); }));
    // ProtectSheet turns protection back on before release.
    QVERIFY(run.ProtectSheet());
    QVERIFY(run.sheet().ProtectContents());
    QVERIFY(!run.ReleaseWorkbook().isEmpty());
    QVERIFY(fx.reports.isEmpty());
}

void TestWorkbook::twoExportsGiveTwoFiles() {
    Fixture fx;
    // The template's bytes are read before the exports and compared after, so exporting must not
    // write to the template.
    QFile tpl(fx.templateFile());
    QVERIFY(tpl.open(QIODevice::ReadOnly));
    const QByteArray before = tpl.readAll();
    tpl.close();

    QStringList paths;
    for (int i = 0; i < 2; ++i) {
        TemplateWorkbook run(FailureMode::StopWithMessage, fx.recorder(), &fx.opener);
        QVERIFY(run.OpenTemplate(QStringLiteral("example.xls")));
        run.step([&](Workbook& b) { b.PutCell(QStringLiteral("A4"), QString::number(i)); });
        paths << run.ReleaseWorkbook();
    }
    QVERIFY(fx.reports.isEmpty());
    QCOMPARE(fx.opener.opened, paths);
    // The two paths differ even when both exports fall in the same second.
    QVERIFY(paths[0] != paths[1]);
    QCOMPARE(fx.exported().size(), 2);
    // The name is the template's base, eight digits, six digits and a trailing number, with the
    // .xlsx extension.
    static const QRegularExpression name(QStringLiteral("^example-\\d{8}-\\d{6}-\\d+\\.xlsx$"));
    for (const QString& p : paths) {
        QVERIFY2(name.match(QFileInfo(p).fileName()).hasMatch(), qPrintable(p));
        // Each export may be read by its owner and no one else, and is not writable even by the
        // owner.
        const QFileDevice::Permissions perms = QFileInfo(p).permissions();
        QVERIFY(perms & QFileDevice::ReadOwner);
        QVERIFY(
            !(perms & (QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther)));
    }
    const QFileDevice::Permissions folder = QFileInfo(fx.exportsDir()).permissions();
    // The exports folder gives group and others no read, and others no way in.
    QVERIFY(!(folder & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOther)));

    QVERIFY(tpl.open(QIODevice::ReadOnly));
    QCOMPARE(tpl.readAll(), before);
}

void TestWorkbook::unopenedWorkbookIsNoFailure() {
    Fixture fx;
    // With the opener failing, the export still succeeds: the file exists, the opener saw it, and
    // no failure is reported.
    fx.opener.result = false;
    TemplateWorkbook run(FailureMode::StopWithMessage, fx.recorder(), &fx.opener);
    QVERIFY(run.OpenTemplate(QStringLiteral("example")));
    const QString path = run.ReleaseWorkbook();
    QVERIFY(QFile::exists(path));
    QCOMPARE(fx.opener.opened, QStringList{path});
    QVERIFY(fx.reports.isEmpty());
    // notOpenedText gives the message for that case, with the path in native form.
    QCOMPARE(
        WorkbookOpener::notOpenedText(path),
        QStringLiteral("The workbook is saved as \"%1\"; no spreadsheet program could open it.")
            .arg(QDir::toNativeSeparators(path)));

    // Without an opener the file is written and nothing is said.
    TemplateWorkbook none(FailureMode::StopWithMessage, fx.recorder(), nullptr);
    QVERIFY(none.OpenTemplate(QStringLiteral("example")));
    QVERIFY(QFile::exists(none.ReleaseWorkbook()));
    QVERIFY(fx.reports.isEmpty());
}

void TestWorkbook::roundTrip() {
    // This row is skipped where no .xlsx reader is available. readXlsx below reads the written
    // file back as JSON.
    SKIP_WITHOUT_XLSX_READER();
    Fixture fx;
    Settings::setValue(Settings::SheetPassword, QStringLiteral("Guard#2080"));
    TemplateWorkbook run(FailureMode::StopWithMessage, fx.recorder(), &fx.opener);
    QVERIFY(run.OpenTemplate(QStringLiteral("example.xls")));
    QVERIFY(run.step([](Workbook& b) {
        // These values cover line breaks, a text-format code, formula-looking text, amounts, a
        // 16-digit number and a styled, framed cell, so one file checks all their stored forms.
        b.PutCell(QStringLiteral("A1"),
                  QStringLiteral("     head one     \r\nhead two\r\nOffice,Place"));
        b.PutCell(QStringLiteral("B2"), QStringLiteral("2080 Baisakh"));
        b.PutCell(QStringLiteral("A4"), QStringLiteral("1"));
        b.PutCell(QStringLiteral("B4"), QStringLiteral("0012"));
        b.PutCell(QStringLiteral("C4"), QStringLiteral("=HYPERLINK(\"x\")"));
        b.PutCell(QStringLiteral("D4"), QStringLiteral("1234.50"));
        b.PutCell(QStringLiteral("E4"), QStringLiteral("2469.00"));
        b.PutCell(QStringLiteral("C5"), QStringLiteral("s'n hDdf"));
        b.SetCellFont(QStringLiteral("C5"), FontAttribute::Name, QStringLiteral("Comic Sans MS"));
        b.SetCellFont(QStringLiteral("C5"), FontAttribute::Bold, true);
        b.SetCellFont(QStringLiteral("C5"), FontAttribute::Underline, true);
        b.SetCellFont(QStringLiteral("C5"), FontAttribute::Size, 13);
        b.FrameCell(QStringLiteral("C5"));
        b.PutCell(QStringLiteral("D5"), QStringLiteral("1234567890123456"));
        b.HideColumn(QStringLiteral("F"));
        b.AutoFitColumns(QStringLiteral("B:C"));
    }));
    // Protection is applied before release, so the file carries it. The reader is given the
    // password to check that it matches.
    QVERIFY(run.ProtectSheet());
    // The width is taken in the workbook before writing; the file's width is compared against it
    // below.
    const double widthC = run.sheet().ColumnWidth(3);
    const QString path = run.ReleaseWorkbook();
    QVERIFY(fx.reports.isEmpty());

    const QJsonObject out = readXlsx(path, Settings::sheetPassword());
    const QJsonObject cells = out[QStringLiteral("cells")].toObject();
    auto cell = [&](const char* name) { return cells[QLatin1String(name)].toObject(); };
    auto font = [&](const char* name) { return cell(name)[QStringLiteral("font")].toObject(); };

    QCOMPARE(out[QStringLiteral("sheet")].toString(), QStringLiteral("Example"));
    QCOMPARE(cell("A1")[QStringLiteral("value")].toString(),
             QStringLiteral("     head one     \nhead two\nOffice,Place"));
    QVERIFY(cell("A1")[QStringLiteral("wrap")].toBool());
    // A1 keeps the template's font and size; putting a value does not change a cell's font.
    QCOMPARE(font("A1")[QStringLiteral("name")].toString(), QStringLiteral("FONTASY_ HIMALI_ TT"));
    QCOMPARE(font("A1")[QStringLiteral("size")].toDouble(), 14.0);
    QCOMPARE(cell("A4")[QStringLiteral("value")].toDouble(), 1.0);
    QCOMPARE(cell("A4")[QStringLiteral("type")].toString(), QStringLiteral("n"));
    QCOMPARE(cell("B4")[QStringLiteral("value")].toString(), QStringLiteral("0012"));
    QCOMPARE(cell("B4")[QStringLiteral("type")].toString(), QStringLiteral("s"));
    // The formula-looking text is written with string type, not as a formula.
    QCOMPARE(cell("C4")[QStringLiteral("value")].toString(), QStringLiteral("=HYPERLINK(\"x\")"));
    QCOMPARE(cell("C4")[QStringLiteral("type")].toString(), QStringLiteral("s"));
    QCOMPARE(cell("D4")[QStringLiteral("value")].toDouble(), 1234.5);
    // D4's "1234.50" is written as the number 1234.5 and keeps the template's "0.00" format.
    QCOMPARE(cell("D4")[QStringLiteral("numberFormat")].toString(), QStringLiteral("0.00"));
    QCOMPARE(cell("D5")[QStringLiteral("value")].toString(), QStringLiteral("1234567890123456"));
    QCOMPARE(font("C4")[QStringLiteral("name")].toString(), QStringLiteral("Preeti"));
    QCOMPARE(font("C5"), (QJsonObject{{QStringLiteral("name"), QStringLiteral("Comic Sans MS")},
                                      {QStringLiteral("size"), 13},
                                      {QStringLiteral("bold"), true},
                                      {QStringLiteral("underline"), true}}));
    const QJsonObject boxed{{QStringLiteral("left"), true},
                            {QStringLiteral("right"), true},
                            {QStringLiteral("top"), true},
                            {QStringLiteral("bottom"), true}};
    QCOMPARE(cell("C5")[QStringLiteral("border")].toObject(), boxed);
    // D3's border and bold come from the template's heading cells, not from any step.
    QCOMPARE(cell("D3")[QStringLiteral("border")].toObject(), boxed);
    QVERIFY(font("D3")[QStringLiteral("bold")].toBool());
    // D6 was never touched, so no cell entry is written for it.
    QVERIFY(!cells.contains(QStringLiteral("D6")));

    const QJsonObject columns = out[QStringLiteral("columns")].toObject();
    QVERIFY(columns[QStringLiteral("F")].toObject()[QStringLiteral("hidden")].toBool());
    QVERIFY(!columns[QStringLiteral("E")].toObject()[QStringLiteral("hidden")].toBool());
    // The file keeps widths with the cell padding added (about 0.7 of a character).
    auto width = [&](const char* col) {
        return columns[QLatin1String(col)].toObject()[QStringLiteral("width")].toDouble();
    };
    QVERIFY(width("C") >= widthC && width("C") < widthC + 1);
    QVERIFY(width("A") >= 6 && width("A") < 7);
    QCOMPARE(out[QStringLiteral("rowHeights")].toObject()[QStringLiteral("1")].toDouble(), 45.0);
    QCOMPARE(out[QStringLiteral("merges")].toArray(), QJsonArray{QStringLiteral("A1:F1")});

    const QJsonObject prot = out[QStringLiteral("protection")].toObject();
    QVERIFY(prot[QStringLiteral("sheet")].toBool());
    QVERIFY(prot[QStringLiteral("objects")].toBool());
    QVERIFY(prot[QStringLiteral("scenarios")].toBool());
    QVERIFY(prot[QStringLiteral("passwordMatches")].toBool());

    const QJsonObject page = out[QStringLiteral("page")].toObject();
    QCOMPARE(page[QStringLiteral("orientation")].toString(), QStringLiteral("landscape"));
    QCOMPARE(page[QStringLiteral("paperSize")].toInt(), 9);
    QVERIFY(page[QStringLiteral("fitToPage")].toBool());
    QCOMPARE(page[QStringLiteral("fitToWidth")].toInt(), 1);
    QCOMPARE(page[QStringLiteral("fitToHeight")].toInt(), 0);
    // Row 3, the template's heading row, is set to repeat at the top of each printed page.
    QCOMPARE(page[QStringLiteral("printTitleRows")].toString(), QStringLiteral("$3:$3"));
}

void TestWorkbook::readBack_data() {
    // number is what a total takes from the cell, and shown is cellText's result. "0012" in text
    // column B stays text yet counts as 12. Text with no leading number counts 0, and an empty
    // cell counts 0 and shows "".
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("shown");
    QTest::newRow("amount") << "D4"
                            << "1234.50" << 1234.5 << "1234.5";
    QTest::newRow("negative") << "F4"
                              << "-12.00" << -12.0 << "-12";
    QTest::newRow("empty") << "F4"
                           << "" << 0.0 << "";
    QTest::newRow("code kept as text") << "B4"
                                       << "0012" << 12.0 << "0012";
    QTest::newRow("leading number of text") << "F4"
                                            << "12abc" << 12.0 << "12abc";
    QTest::newRow("legacy font text") << "F4"
                                      << "s'n hDdf" << 0.0 << "s'n hDdf";
}

// Totals are of what the sheet holds: the number of a number cell, the
// leading number of a text cell, 0 for an empty one.
void TestWorkbook::readBack() {
    QFETCH(QString, cell);
    QFETCH(QString, text);
    QFETCH(double, number);
    QFETCH(QString, shown);
    Fixture fx;
    TemplateWorkbook run(FailureMode::StopWithMessage, fx.recorder(), &fx.opener);
    QVERIFY(run.OpenTemplate(QStringLiteral("example.xls")));
    const CellRef at(cell);
    QVERIFY(run.step([&](Workbook& b) { b.PutCell(at, text); }));
    QCOMPARE(cellNumber(run.sheet(), at), number);
    QCOMPARE(cellText(run.sheet(), at), shown);
    // total starts at 0.5, so addCellTo must add to it, not overwrite it.
    double total = 0.5;
    QVERIFY(run.addCellTo(total, at));
    QCOMPARE(total, 0.5 + number);
}

void TestWorkbook::totalsOnlyWhileRunning() {
    Fixture fx;
    TemplateWorkbook run(FailureMode::StopWithMessage, fx.recorder(), &fx.opener);
    QVERIFY(run.OpenTemplate(QStringLiteral("example.xls")));
    QVERIFY(run.step([](Workbook& b) { b.PutCell(QStringLiteral("D4"), QStringLiteral("7")); }));
    QVERIFY(!run.step([](Workbook&) { throw boom(); }));
    double total = 1;
    // After a stop, addCellTo returns false and leaves the total at 1, even though D4 holds 7.
    QVERIFY(!run.addCellTo(total, CellRef(QStringLiteral("D4"))));
    QCOMPARE(total, 1.0);
}

void TestWorkbook::officeHeader() {
    TestEnv env(false);
    Settings::setValue(Settings::ReportHeaderLines, QStringLiteral("one\r\ntwo\nthree"));
    // The setting is split on \r\n or \n, and only its first two lines are used. The first line
    // gets five blanks on each side. A last line joins office and address with a comma, and all
    // lines are joined with \r\n.
    QCOMPARE(officeHeaderText(QStringLiteral("Office"), QStringLiteral("Address")),
             QStringLiteral("     one     \r\ntwo\r\nOffice,Address"));
    Settings::setValue(Settings::ReportHeaderLines, QString());
    // An empty setting still gives both header lines: ten blanks, then an empty line, then the
    // comma alone.
    QCOMPARE(officeHeaderText(QString(), QString()), QStringLiteral("          \r\n\r\n,"));
}

// The lenient read gives empty text outside the grid; the strict read fails
// there, as reading the window's grid did.
void TestWorkbook::gridSnapshot() {
    // fromCells asks the lambda for every cell of 2 rows × 3 columns, so each cell's text is its
    // own row and column.
    const GridSnapshot grid = GridSnapshot::fromCells(
        2, 3, [](int r, int c) { return QStringLiteral("%1,%2").arg(r).arg(c); });
    QCOMPARE(grid.rowCount(), 2);
    QCOMPARE(grid.text(1, 2), QStringLiteral("1,2"));
    QCOMPARE(grid.cell(1, 2), QStringLiteral("1,2"));
    // text() gives empty text for any row or column outside the grid, negative ones included.
    for (const auto& [row, col] :
         {std::pair{2, 0}, std::pair{-1, 0}, std::pair{0, 3}, std::pair{0, -1}})
        QCOMPARE(grid.text(row, col), QString());
    // cell() throws instead. A missing row is named with the row count, while a missing column is
    // named with a note that the sheet has not been fetched.
    QCOMPARE(failureOf([&] { grid.cell(2, 0); }),
             QStringLiteral("Grid row 2 does not exist (the pay sheet has 2 rows)."));
    QCOMPARE(failureOf([&] { grid.cell(0, 3); }),
             QStringLiteral("Grid column 3 does not exist (the pay sheet has not been fetched)."));

    const GridSnapshot none = GridSnapshot::withCaptions({QStringLiteral("A")}, {});
    // Row 0 holds the captions. With no data rows there is still one empty row, so the count is 2,
    // while two data rows make it 3.
    QCOMPARE(none.rowCount(), 2);
    QCOMPARE(none.text(1, 0), QString());
    const GridSnapshot listed =
        GridSnapshot::withCaptions({QStringLiteral("A")}, {{QStringLiteral("x")}, {}});
    QCOMPARE(listed.rowCount(), 3);
    QCOMPARE(listed.text(1, 0), QStringLiteral("x"));
}

QTEST_GUILESS_MAIN(TestWorkbook)
#include "tst_workbook.moc"
