/*
 * Checks the TypedValue readers, which turn text typed into a box into an amount, a number of
 * days, a percent, a year, a month, a count or a date, or refuse it with an InputRefused message
 * that starts with the box's role. Each data row names a reader by a kind string. reader() turns
 * that string into a lambda that calls the matching TypedValue function with the role "the test
 * box" and returns the value as text, and outcome() runs it, turning a refusal into "refused: "
 * plus the message. readers() compares a value exactly but a refusal only by its start, and
 * refusalQuotesWhatWasTyped() checks how each message ends.
 */
#include "TestEnv.h"

#include "platform/Paths.h"
#include "platform/TypedValue.h"

#include <QtTest>
#include <functional>

namespace {

// What a reader gives for a text: its value as text, or "refused: " and the message.
using Reader = std::function<QString(const QString&)>;

// Only InputRefused is caught, so any other exception from a reader leaves the test function and
// fails the row. With the "amount" reader and "-50" typed, this gives the whole text checked at
// the end of refusalQuotesWhatWasTyped.
QString outcome(const Reader& read, const QString& typed) {
    try {
        return read(typed);
    } catch (const InputRefused& e) {
        return QStringLiteral("refused: ") + e.message();
    }
}

// An unknown kind returns an empty std::function. Calling that inside outcome throws
// std::bad_function_call, which outcome does not catch, so a misspelt kind in the table fails its
// row instead of passing.
Reader reader(const QString& kind) {
    using namespace TypedValue;
    const QString role = QStringLiteral("the test box");
    if (kind == QLatin1String("amount"))
        return [=](const QString& t) { return QString::number(amount(t, role), 'g', 15); };
    if (kind == QLatin1String("amount-or-zero"))
        return [=](const QString& t) { return QString::number(amount(t, role, Empty::Zero)); };
    if (kind == QLatin1String("signed"))
        return [=](const QString& t) {
            return QString::number(amount(t, role, Empty::Refused, true));
        };
    // The third argument is the highest number of days allowed: with 30, "31" is refused as
    // outside 0 to 30. The "days" reader passes no bound, and its rows show that 32 is then the
    // limit, since "33" is refused with a message naming 0 to 32.
    if (kind == QLatin1String("days30"))
        return [=](const QString& t) { return QString::number(days(t, role, 30)); };
    if (kind == QLatin1String("days"))
        return [=](const QString& t) { return QString::number(days(t, role)); };
    if (kind == QLatin1String("percent"))
        return [=](const QString& t) { return QString::number(percent(t, role)); };
    if (kind == QLatin1String("year"))
        return [=](const QString& t) { return QString::number(year(t, role)); };
    if (kind == QLatin1String("month"))
        return [=](const QString& t) { return QString::number(month(t, role)); };
    if (kind == QLatin1String("count"))
        return [=](const QString& t) { return QString::number(count(t, role)); };
    // The third argument raises the lowest count allowed to 1. "0" is refused as not 1 or more,
    // while the plain "count" reader takes 0.
    if (kind == QLatin1String("row"))
        return [=](const QString& t) { return QString::number(count(t, role, 1)); };
    if (kind == QLatin1String("date"))
        return [=](const QString& t) {
            // QStringList::value gives an empty string for a part that is not there, so "//"
            // passes three empty parts, and text without slashes passes only a year part.
            const QStringList p = t.split(QLatin1Char('/'));
            // compact() writes the date as eight digits: year, two-digit month and two-digit day.
            // For example, "2083/1/5" becomes "20830105".
            return bsDate(p.value(0), p.value(1), p.value(2), role).compact();
        };
    if (kind == QLatin1String("date-or-none"))
        return [=](const QString& t) {
            const QStringList p = t.split(QLatin1Char('/'));
            // With Empty::Zero, three empty parts give an empty date, shown here as "none". " / /
            // " is read the same way, so blanks alone count as empty. A partly filled date such as
            // "2081//1" or "//1" is still refused.
            const BsDate d = bsDate(p.value(0), p.value(1), p.value(2), role, Empty::Zero);
            // slashed() pads month and day to two digits, so "2081/3/31" comes back as
            // "2081/03/31".
            return d.empty() ? QStringLiteral("none") : d.slashed();
        };
    return {};
}

} // namespace

class TestTypedValue : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readers_data();
    void readers();
    void refusalQuotesWhatWasTyped();
};

// initTestCase runs before every other slot, so the data folder points at the build folder for
// every year and date row of readers().
void TestTypedValue::initTestCase() {
    // The calendar's years come from the table beside the program.
    Paths::setDataDir(buildPath(QStringLiteral(".")));
}

void TestTypedValue::readers_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    // The value as text, or the start of the refusal.
    QTest::addColumn<QString>("expected");

    // These are shared starts of the two commonest amount refusals. The largest amount is
    // 9,999,999,999.99, so "9999999999.991" and "10000000000" are too large. A negative amount
    // gets the "of 0 or more" text, not the too-large one.
    const QString notAmount = QStringLiteral("refused: The test box must be a number of 0 or more");
    const QString tooLarge =
        QStringLiteral("refused: The test box must not be more than 9,999,999,999.99");
    // Kind and typed text are plain literals turned into QString with fromLatin1 when the rows are
    // added. That is exact here because each of them is ASCII.
    struct Case {
        const char* kind;
        const char* typed;
        QString expected;
    };
    // The rows are grouped by reader. The smallest non-zero amount is 0.0001, so "0.00009" is
    // refused, and so is "-0.00001" for the signed reader, while "0.00000" and "-0" read as 0.
    // Exponents, grouping commas, a plus sign, NaN, inf and hex are refused as not numbers. Only a
    // truly empty box, not one holding blanks, gets the "the box is empty." ending.
    const Case cases[] = {
        {"amount", "50", QStringLiteral("50")},
        {"amount", " 1250.75 ", QStringLiteral("1250.75")},
        {"amount", ".5", QStringLiteral("0.5")},
        {"amount", "7.", QStringLiteral("7")},
        {"amount", "-0", QStringLiteral("0")},
        {"amount", "0", QStringLiteral("0")},
        {"amount", "9999999999.99", QStringLiteral("9999999999.99")},
        {"amount", "9999999999.98", QStringLiteral("9999999999.98")},
        {"amount", "-9999999999.99", notAmount},
        {"amount", "9999999999.991", tooLarge},
        {"amount", "10000000000", tooLarge},
        {"amount", "1000000000000000", tooLarge},
        {"amount", "0.0001", QStringLiteral("0.0001")},
        {"amount", "0.00009", QStringLiteral("refused: The test box must be 0 or at least 0.0001")},
        {"signed", "-0.00001",
         QStringLiteral("refused: The test box must be 0 or at least 0.0001")},
        {"amount", "0.00000", QStringLiteral("0")},
        {"amount", "-50", notAmount},
        {"amount", "abc", notAmount},
        {"amount", "12abc", notAmount},
        {"amount", "1e999", notAmount},
        {"amount", "1e3", notAmount},
        {"amount", "1,000", notAmount},
        {"amount", "NaN", notAmount},
        {"amount", "inf", notAmount},
        {"amount", "-inf", notAmount},
        {"amount", "&H10", notAmount},
        {"amount", "1.2.3", notAmount},
        {"amount", "",
         QStringLiteral("refused: The test box must be a number of 0 or more; "
                        "the box is empty.")},
        {"amount", "   ", notAmount},
        {"amount-or-zero", "", QStringLiteral("0")},
        {"amount-or-zero", "-1", notAmount},
        {"amount", "+5", notAmount},
        {"amount-or-zero", " +0 ", notAmount},
        {"signed", "-50", QStringLiteral("-50")},
        {"signed", "+50", QStringLiteral("50")},
        {"signed", "-1000000000000001", tooLarge},
        {"signed", "x", QStringLiteral("refused: The test box must be a number:")},
        {"days30", "0", QStringLiteral("0")},
        {"days30", "30", QStringLiteral("30")},
        {"days30", "31",
         QStringLiteral("refused: The test box must be a whole number of days "
                        "from 0 to 30")},
        {"days30", "-10", QStringLiteral("refused: The test box must be a whole number of days")},
        {"days30", "1.5", QStringLiteral("refused: The test box must be a whole number of days")},
        {"days30", "abc", QStringLiteral("refused: The test box must be a whole number of days")},
        {"days30", "1e16", QStringLiteral("refused: The test box must be a whole number of days")},
        {"days", "32", QStringLiteral("32")},
        {"days", "33",
         QStringLiteral("refused: The test box must be a whole number of days "
                        "from 0 to 32")},
        {"days", "99999999999999999999", QStringLiteral("refused:")},
        {"percent", "0", QStringLiteral("0")},
        {"percent", "100", QStringLiteral("100")},
        {"percent", "12.5", QStringLiteral("12.5")},
        {"percent", "12.5%", QStringLiteral("12.5")},
        {"percent", " 2 % ", QStringLiteral("2")},
        {"percent", "%", QStringLiteral("refused: The test box must be a number from 0 to 100")},
        {"percent", "5%%", QStringLiteral("refused: The test box must be a number from 0 to 100")},
        {"percent", "101%", QStringLiteral("refused: The test box must be a number from 0 to 100")},
        {"percent", "100.01",
         QStringLiteral("refused: The test box must be a number from 0 "
                        "to 100")},
        {"percent", "-5", QStringLiteral("refused: The test box must be a number from 0 to 100")},
        {"year", "2083", QStringLiteral("2083")},
        {"year", "2000", QStringLiteral("2000")},
        {"year", "1999",
         QStringLiteral("refused: The test box must be a year of four digits "
                        "from 2000 to 2083")},
        {"year", "2084", QStringLiteral("refused: The test box must be a year")},
        {"year", "-1", QStringLiteral("refused: The test box must be a year")},
        {"year", "20x7", QStringLiteral("refused: The test box must be a year")},
        {"year", "99999", QStringLiteral("refused: The test box must be a year")},
        {"year", "83", QStringLiteral("refused: The test box must be a year")},
        {"year", "1e99", QStringLiteral("refused: The test box must be a year")},
        {"month", "1", QStringLiteral("1")},
        {"month", "03", QStringLiteral("3")},
        {"month", "12", QStringLiteral("12")},
        {"month", "0", QStringLiteral("refused: The test box must be a month from 1 to 12")},
        {"month", "13", QStringLiteral("refused: The test box must be a month")},
        {"count", "0", QStringLiteral("0")},
        {"count", "25", QStringLiteral("25")},
        {"count", "-1",
         QStringLiteral("refused: The test box must be a whole number of 0 or "
                        "more")},
        {"count", "1e999", QStringLiteral("refused: The test box must be a whole number")},
        {"count", "2.5", QStringLiteral("refused: The test box must be a whole number")},
        {"row", "1", QStringLiteral("1")},
        {"row", "0", QStringLiteral("refused: The test box must be a whole number of 1 or more")},
        {"row", "abc",
         QStringLiteral("refused: The test box must be a whole number of 1 or "
                        "more")},
        {"date", "2083/1/5", QStringLiteral("20830105")},
        {"date", "2080/12/30", QStringLiteral("20801230")},
        {"date", "2083/13/45",
         QStringLiteral("refused: The test box must be a day of the "
                        "Bikram Sambat calendar")},
        {"date", "2083/1/0", QStringLiteral("refused: The test box must be a day")},
        {"date", "2083/1/33", QStringLiteral("refused: The test box must be a day")},
        {"date", "2084/1/1", QStringLiteral("refused: The test box must be a day")},
        {"date", "83/1/1", QStringLiteral("refused: The test box must be a day")},
        {"date", "//", QStringLiteral("refused: The test box must be a day")},
        {"date-or-none", "//", QStringLiteral("none")},
        {"date-or-none", " / / ", QStringLiteral("none")},
        {"date-or-none", "2081/3/31", QStringLiteral("2081/03/31")},
        {"date-or-none", "2081//1", QStringLiteral("refused: The test box must be a day")},
        {"date-or-none", "//1", QStringLiteral("refused: The test box must be a day")},
    };
    // Each row is named "<kind> <typed>", for example "amount .5", so a failing row shows which
    // input it was.
    for (const Case& c : cases)
        QTest::addRow("%s %s", c.kind, c.typed)
            << QString::fromLatin1(c.kind) << QString::fromLatin1(c.typed) << c.expected;
}

void TestTypedValue::readers() {
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    const QString got = outcome(reader(kind), typed);
    // A refusal is matched by its start only, because the full message goes on past the table's
    // text. The amount refusal for "-50", for example, ends with ': "-50".', which the table
    // leaves out.
    if (expected.startsWith(QLatin1String("refused:")))
        QVERIFY2(got.startsWith(expected), qPrintable(got));
    else
        QCOMPARE(got, expected);
}

void TestTypedValue::refusalQuotesWhatWasTyped() {
    // The message ends with the value as typed, cut short when it is long, so
    // a box of 300 characters still gives a message that fits a screen.
    const QString longText(300, QLatin1Char('7'));
    const QString got = outcome(reader(QStringLiteral("amount")), longText);
    // A 300-character input is quoted as 40 characters, then an ellipsis inside the closing quote,
    // then a full stop. The quote is cut by length, not by what the text holds.
    QVERIFY2(got.endsWith(QStringLiteral(": \"") + QString(40, QLatin1Char('7')) +
                          QStringLiteral("…\".")),
             qPrintable(got));
    // A short input is quoted whole: the refusal, a colon, the input in double quotes, and a full
    // stop.
    QCOMPARE(outcome(reader(QStringLiteral("amount")), QStringLiteral("-50")),
             QStringLiteral("refused: The test box must be a number of 0 or more: \"-50\"."));
    const QString date = outcome(reader(QStringLiteral("date")), QStringLiteral("2083/13/45"));
    // The date reader receives three parts, yet its refusal quotes them joined again with slashes,
    // as the user typed them.
    QVERIFY2(date.endsWith(QStringLiteral(": \"2083/13/45\".")), qPrintable(date));
}

QTEST_GUILESS_MAIN(TestTypedValue)
#include "tst_typedvalue.moc"
