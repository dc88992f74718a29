/*
 * Tests the BS date converter against its calendar table: dates checked from a CSV file, a walk
 * over every day of the table, its edges, refusals of dates outside it and of malformed text,
 * today's date, and loading a replacement table. The converter keeps one table shared by every
 * test, so a test that loads another file changes what later calls see. Failures are compared by
 * the words of the ProgramError description, which errorOf collects. reloadFromFile loads the
 * shipped file again at its end, putting the last year back to 2083.
 */
#include "TestEnv.h"

#include "platform/BsDateConverter.h"
#include "platform/Paths.h"
#include "platform/ProgramError.h"
#include "store/StoredForms.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The description of the ProgramError that f throws, or a failure marker.
template <typename F> QString errorOf(F f) {
    // If f returns without throwing, the marker is returned instead, so a check for the expected
    // words fails.
    try {
        f();
    } catch (const ProgramError& e) {
        return e.description();
    }
    return QStringLiteral("<no error>");
}

// The closing bracket is left off because the years after "to" follow the loaded table, as "(BS
// 2000 to 2084)" shows in reloadFromFile.
const QString Outside = QStringLiteral("outside the calendar this program knows (BS 2000 to 2083");
} // namespace

class TestBsDate : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void checkDates_data();
    void checkDates();
    void everyDayRoundTrips();
    void monthLengthsMatchTheStoredMonthTable();
    void tableEdges();
    void outsideTheTable_data();
    void outsideTheTable();
    void malformedText_data();
    void malformedText();
    void daysInMonthRefusals();
    void todayIsTheLocalDate();
    void reloadFromFile();
};

void TestBsDate::initTestCase() {
    // The table is found beside the program at first use.
    Paths::setDataDir(buildPath(QStringLiteral(".")));
    // Asking for the first month makes the converter load its table; the data folder is then
    // cleared, and the later tests use the table already in memory.
    QCOMPARE(int(BsDateConverter::BsDaysInMonth(2000, 1)), 30);
    QCOMPARE(BsDateConverter::lastYear(), 2083);
    Paths::setDataDir(QString());
}

void TestBsDate::checkDates_data() {
    QTest::addColumn<QString>("bs");
    QTest::addColumn<QDate>("ad");
    QTest::addColumn<QString>("weekday");
    // Each line holds a BS date, its ISO AD date and an English weekday name; further fields are
    // ignored, and the row is named by the BS date.
    QFile f(sourcePath(QStringLiteral("tests/data/bs_calendar_checks.csv")));
    QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
    f.readLine(); // heading
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char(','));
        QVERIFY(fields.size() >= 3);
        QTest::newRow(qPrintable(fields.at(0)))
            << fields.at(0) << QDate::fromString(fields.at(1), Qt::ISODate) << fields.at(2);
    }
}

void TestBsDate::checkDates() {
    QFETCH(QString, bs);
    QFETCH(QDate, ad);
    QFETCH(QString, weekday);
    QVERIFY(ad.isValid());
    // The C locale gives English day names whatever the machine's language, so the file's weekday
    // column is checked against the AD date itself.
    QCOMPARE(QLocale::c().dayName(ad.dayOfWeek()), weekday);
    QCOMPARE(BsDateConverter::AdToBs(ad), bs);
    QCOMPARE(BsDateConverter::BsToAd(bs), ad);
    // Typed without leading zeros, as the converter window passes it on.
    const QStringList p = bs.split(QLatin1Char('/'));
    // For example "2080/01/05" is typed again as "2080/1/5"; only month and day lose their zeros.
    QCOMPARE(BsDateConverter::BsToAd(
                 QStringLiteral("%1/%2/%3").arg(p[0]).arg(p[1].toInt()).arg(p[2].toInt())),
             ad);
}

void TestBsDate::everyDayRoundTrips() {
    // Walks the whole table a day at a time: each next day is the next BS day.
    QDate ad(1943, 4, 14);
    // The table starts at BS 2000/01/01, which is AD 1943-04-14.
    int y = 2000, m = 1, d = 1;
    for (;;) {
        const QString bs = QStringLiteral("%1/%2/%3")
                               .arg(y)
                               .arg(m, 2, 10, QLatin1Char('0'))
                               .arg(d, 2, 10, QLatin1Char('0'));
        if (BsDateConverter::AdToBs(ad) != bs)
            QFAIL(qPrintable(ad.toString(Qt::ISODate) + QStringLiteral(" is not ") + bs));
        if (BsDateConverter::BsToAd(bs) != ad)
            QFAIL(qPrintable(bs));
        ad = ad.addDays(1);
        // Month lengths come from the converter, so the walk checks both directions against the
        // same table it uses for lengths.
        if (++d > BsDateConverter::BsDaysInMonth(qint16(y), quint8(m))) {
            d = 1;
            if (++m > 12) {
                m = 1;
                if (++y > 2083)
                    break;
            }
        }
    }
    // After 2083/12/30 the loop adds one more AD day before breaking, so ad stands on the day
    // after the table.
    QCOMPARE(ad, QDate(2027, 4, 14)); // first day after the table
}

void TestBsDate::monthLengthsMatchTheStoredMonthTable() {
    // Each entry's month number is text, read with toInt; only the lengths for BS 2076 are
    // compared.
    for (const MonthEntry& month : MonthTable())
        QCOMPARE(
            int(BsDateConverter::BsDaysInMonth(2076, quint8(QByteArray(month.number).toInt()))),
            month.days2076);
}

void TestBsDate::tableEdges() {
    QCOMPARE(BsDateConverter::BsToAd(QStringLiteral("2000/01/01")), QDate(1943, 4, 14));
    QCOMPARE(BsDateConverter::AdToBs(QDate(1943, 4, 14)), QStringLiteral("2000/01/01"));
    // Month 12 of 2083 has 30 days, so 2083/12/30 is the last day the table covers.
    QCOMPARE(BsDateConverter::BsToAd(QStringLiteral("2083/12/30")), QDate(2027, 4, 13));
    QCOMPARE(BsDateConverter::AdToBs(QDate(2027, 4, 13)), QStringLiteral("2083/12/30"));
    QCOMPARE(int(BsDateConverter::BsDaysInMonth(2083, 12)), 30);
}

void TestBsDate::outsideTheTable_data() {
    QTest::addColumn<QString>("bs");
    QTest::addColumn<QDate>("ad");
    // One day on each side of the table and one far away; 1999/12/30 is refused for its year, so
    // the message must still name the range.
    QTest::newRow("day before") << "1999/12/30" << QDate(1943, 4, 13);
    QTest::newRow("day after") << "2084/01/01" << QDate(2027, 4, 14);
    QTest::newRow("far") << "9999/1/1" << QDate(1000, 1, 1);
}

void TestBsDate::outsideTheTable() {
    QFETCH(QString, bs);
    QFETCH(QDate, ad);
    const QString toAd = errorOf([&] { BsDateConverter::BsToAd(bs); });
    QVERIFY2(toAd.contains(Outside) && toAd.contains(bs), qPrintable(toAd));
    const QString toBs = errorOf([&] { BsDateConverter::AdToBs(ad); });
    // For AD dates the message gives the table's span as AD dates.
    QVERIFY2(toBs.contains(Outside) && toBs.contains(ad.toString(Qt::ISODate)) &&
                 toBs.contains(QStringLiteral("AD 1943-04-14 to 2027-04-13")),
             qPrintable(toBs));
    QVERIFY(!errorOf([] { BsDateConverter::BsDaysInMonth(2084, 1); }).isEmpty());
    QVERIFY(errorOf([] { BsDateConverter::BsDaysInMonth(1999, 12); }).contains(Outside));
}

void TestBsDate::malformedText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("says");
    const QString form = QStringLiteral("write it as year/month/day");
    // Text that does not split into exactly three parts, each a run of digits with a year of at
    // most four, is refused with the form to use.
    QTest::newRow("empty") << "" << form;
    QTest::newRow("points") << "2080.01.15" << form;
    QTest::newRow("two parts") << "2080/01" << form;
    QTest::newRow("four parts") << "2080/01/15/1" << form;
    QTest::newRow("empty part") << "2080//15" << form;
    QTest::newRow("letters") << "2080/0a/15" << form;
    QTest::newRow("sign") << "2080/-1/15" << form;
    QTest::newRow("blank inside") << "2080/ 1/15" << form;
    QTest::newRow("five-digit year") << "20800/01/15" << form;
    // Months outside 1 to 12 are refused by number, while days are refused by giving the month's
    // length, with the month written as it was typed.
    QTest::newRow("month 0") << "2080/0/15"
                             << "there is no month 0";
    QTest::newRow("month 13") << "2080/13/01"
                              << "there is no month 13";
    QTest::newRow("day 0") << "2080/01/00"
                           << "month 01 of 2080 has 31 days";
    QTest::newRow("day 32 of 31") << "2080/01/32"
                                  << "month 01 of 2080 has 31 days";
    QTest::newRow("day 33") << "2076/02/33"
                            << "month 02 of 2076 has 32 days";
}

void TestBsDate::malformedText() {
    QFETCH(QString, text);
    QFETCH(QString, says);
    const QString error = errorOf([&] { BsDateConverter::BsToAd(text); });
    QVERIFY2(error.contains(says), qPrintable(error));
}

void TestBsDate::daysInMonthRefusals() {
    for (int month : {0, 13})
        QVERIFY(errorOf([&] {
                    BsDateConverter::BsDaysInMonth(2076, quint8(month));
                }).contains(QStringLiteral("no month %1").arg(month)));
    // An invalid QDate is refused with its own message.
    QVERIFY(errorOf([] { BsDateConverter::AdToBs(QDate()); }).contains(QStringLiteral("no date")));
}

void TestBsDate::todayIsTheLocalDate() {
    const QDate today = QDate::currentDate();
    QString expected;
    // If today lies outside the table, AdToBs throws, and TodayBs has to throw the same
    // description.
    try {
        expected = BsDateConverter::AdToBs(today);
    } catch (const ProgramError& e) {
        // Once the table runs out, today is refused the same way.
        QCOMPARE(errorOf([] { BsDateConverter::TodayBs(); }), e.description());
        return;
    }
    const QString bs = BsDateConverter::TodayBs();
    // Ten characters means a zero-padded year/month/day.
    QCOMPARE(bs.size(), 10);
    QCOMPARE(bs, expected);
}

void TestBsDate::reloadFromFile() {
    QTemporaryDir dir;
    // Copies the shipped table and appends extra to it; if either file fails to open, the returned
    // path is empty.
    const auto write = [&](const QString& name, const QByteArray& extra) {
        QFile in(sourcePath(QStringLiteral("data/bs_calendar.csv")));
        const bool read = in.open(QIODevice::ReadOnly);
        const QString path = dir.filePath(name);
        QFile out(path);
        const bool written = out.open(QIODevice::WriteOnly);
        out.write(in.readAll() + extra);
        return read && written ? path : QString();
    };

    // A newly published year is added by adding its line.
    BsDateConverter::loadCalendar(
        write(QStringLiteral("next.csv"), "2084,31,31,32,31,31,31,30,29,30,29,30,30\r\n"));
    QCOMPARE(BsDateConverter::lastYear(), 2084);
    // The added year begins the day after 2083/12/30, that is on AD 2027-04-14.
    QCOMPARE(BsDateConverter::BsToAd(QStringLiteral("2084/01/01")), QDate(2027, 4, 14));
    QVERIFY(errorOf([] {
                BsDateConverter::BsToAd(QStringLiteral("2085/01/01"));
            }).contains(QStringLiteral("(BS 2000 to 2084)")));

    // A bad file is refused and the table in use stays.
    const struct {
        const char* name;
        QByteArray extra;
        const char* says;
    } bad[] = {
        {"gap.csv", "2085,31,31,32,31,31,31,30,29,30,29,30,30\n", "line 86: year 2084 expected"},
        {"short.csv", "2084,31,31\n", "line 86: a line needs the year and twelve"},
        {"length.csv", "2084,31,31,32,31,31,31,30,29,30,29,30,3\n", "a month has 29 to 32 days"},
        {"text.csv", "2084,31,31,32,31,31,31,30,29,30,29,30,x\n", "a month has 29 to 32 days"},
    };
    for (const auto& b : bad) {
        const QString path = write(QString::fromLatin1(b.name), b.extra);
        const QString error = errorOf([&] { BsDateConverter::loadCalendar(path); });
        QVERIFY2(error.contains(path) && error.contains(QString::fromLatin1(b.says)),
                 qPrintable(error));
        QCOMPARE(BsDateConverter::lastYear(), 2084);
    }
    const QString missing = dir.filePath(QStringLiteral("missing.csv"));
    QVERIFY(errorOf([&] { BsDateConverter::loadCalendar(missing); }).contains(missing));
    // An empty file is refused as holding no year.
    QFile empty(dir.filePath(QStringLiteral("empty.csv")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QVERIFY(errorOf([&] {
                BsDateConverter::loadCalendar(empty.fileName());
            }).contains(QStringLiteral("holds no year")));
    QCOMPARE(BsDateConverter::lastYear(), 2084);

    // Loading the shipped file again leaves the shared table as it was before this test.
    BsDateConverter::loadCalendar(sourcePath(QStringLiteral("data/bs_calendar.csv")));
    QCOMPARE(BsDateConverter::lastYear(), 2083);
}

QTEST_GUILESS_MAIN(TestBsDate)
#include "tst_bsdate.moc"
