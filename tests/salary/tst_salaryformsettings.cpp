/*
 * Tests that SalaryFormSettings::load restores saved salary form settings from a database, and
 * that RationDaysOfMonth gives a month's day count. Each load case builds a fresh TestEnv, brings
 * its schema up to date, runs its setup SQL, loads, and then compares a one-line summary and the
 * error text. One case captures lookup messages through setLookupMessenger. The last case swaps in
 * a temporary calendar and must restore the built calendar afterwards.
 */
#include "TestEnv.h"

#include "platform/BsDateConverter.h"
#include "salary/MonthDays.h"
#include "salary/SalaryFormSettings.h"
#include "store/Lookups.h"

#include <QtTest>

namespace {

// The settings as one line, so a table row can say what the load restores.
QString summary(const SalaryFormSettings& s) {
    // Box names of ticked flags, in printFlags order; the summary shows total flags against ticked
    // ones, e.g. 14/4.
    QStringList ticked;
    for (const SalaryFormSettings::Flag& f : s.printFlags)
        if (f.ticked)
            ticked << f.box;
    // Shows an unset optional as "-", so an unset value is told apart from a stored one.
    auto opt = [](const std::optional<QString>& v) { return v ? *v : QStringLiteral("-"); };
    // With incentiveOn unset, both incentive fields print "-"; otherwise the percent is printed as
    // stored, e.g. "incentive on 10".
    return QStringLiteral("flags %1/%2 [%3] year %4 dearness %5 %6 incentive %7 %8 ration %9 "
                          "insurance %10")
        .arg(s.printFlags.size())
        .arg(ticked.size())
        .arg(ticked.join(QLatin1Char(' ')), opt(s.year))
        .arg(s.dearnessOn ? "on" : "off", opt(s.dearnessAmount))
        .arg(s.incentiveOn ? (*s.incentiveOn ? "on" : "off") : "-",
             s.incentiveOn ? s.incentivePercent : QStringLiteral("-"))
        .arg(opt(s.rationRate), opt(s.insurance));
}

// A tbl_DefaultPrint row: every flag 0 but the given ones.
QString printRow(const QVariantMap& flags) {
    QStringList cols, values;
    // Names every column in printOptions order, so the row never leaves a flag to a column
    // default; flags not given get 0.
    for (const auto& o : SalaryFormSettings::printOptions()) {
        cols << QLatin1String(o.column);
        const QVariant v = flags.value(QLatin1String(o.column), 0);
        // An invalid QVariant becomes NULL, a string is quoted and a number is written bare, e.g.
        // "True" becomes 'True' and QVariant() becomes NULL.
        values << (!v.isValid()                       ? QStringLiteral("NULL")
                   : v.typeId() == QMetaType::QString ? QStringLiteral("'%1'").arg(v.toString())
                                                      : v.toString());
    }
    return QStringLiteral("INSERT INTO tbl_DefaultPrint (%1) VALUES (%2)")
        .arg(cols.join(QLatin1Char(',')), values.join(QLatin1Char(',')));
}

} // namespace

class TestSalaryFormSettings : public QObject {
    Q_OBJECT
private slots:
    void load_data();
    void load();
    void missingRationRateEndsLoad();
    void rationDays_data();
    void rationDays();
    void rationDaysWithoutCalendarYear();
};

void TestSalaryFormSettings::load_data() {
    // setup is SQL run before the load, expected is the summary, and error is the load's error
    // text, empty for the cases without one.
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("error");

    // With nothing stored, no flags are read, yet ration and insurance come back as 0 rather than
    // unset.
    QTest::newRow("fresh database")
        << QStringList{}
        << "flags 0/0 [] year - dearness off - incentive off 0 ration 0 insurance 0"
        << "";
    // Of these flags, 1, "True", -1 and 2 tick their box while NULL and "False" do not; ration
    // "74.70" comes back as 74.7.
    QTest::newRow("stored settings")
        << QStringList{printRow({{"KasamSapati", 1},
                                 {"SthaniyaBhatta", QVariant()},
                                 {"EkPratiKar", "True"},
                                 {"DashainKharcha", -1},
                                 {"Bidhut", "False"},
                                 {"nNirbrittibharan", 2}}),
                       "INSERT INTO tbl_DefaultYear (YEARVALUE) VALUES ('2078')",
                       "UPDATE tbl_DefaultValue SET DEFAULTVALUE = 1 WHERE SIRSHAK = "
                       "'MAHANGIBHATTA'",
                       "INSERT INTO tbl_MahangiBhatta (MahangiBhatta) VALUES (1500)",
                       "UPDATE tbl_DefaultValue SET DEFAULTVALUE = 1, MANVALUE = '10' WHERE "
                       "SIRSHAK = 'SPORTSPER'",
                       "INSERT INTO tblAccountantInfo (tRasanScale, bimaamt) VALUES ('74.70', "
                       "'250')"}
        << "flags 14/4 [chkPrintKasamSapati chkPrintEkPratiKar chkDashainKharcha "
           "chkNirbrittibharan] year 2078 dearness on 1500 incentive on 10 ration 74.7 insurance "
           "250"
        << "";
    // Off, the stored amount is not read; on without a stored amount, none.
    QTest::newRow("dearness off, incentive off")
        << QStringList{"INSERT INTO tbl_MahangiBhatta (MahangiBhatta) VALUES (900)",
                       "UPDATE tbl_DefaultValue SET DEFAULTVALUE = 0, MANVALUE = '12' WHERE "
                       "SIRSHAK = 'SPORTSPER'"}
        << "flags 0/0 [] year - dearness off - incentive off 0 ration 0 insurance 0"
        << "";
    // Without the SPORTSPER row the incentive stays unset, shown as "- -".
    QTest::newRow("dearness on without amount, no incentive row")
        << QStringList{"UPDATE tbl_DefaultValue SET DEFAULTVALUE = 1 WHERE SIRSHAK = "
                       "'MAHANGIBHATTA'",
                       "DELETE FROM tbl_DefaultValue WHERE SIRSHAK = 'SPORTSPER'"}
        << "flags 0/0 [] year - dearness on - incentive - - ration 0 insurance 0"
        << "";
    // A flag that reads as nothing ends the load there: the boxes before it
    // are restored, nothing after it.
    QTest::newRow("unreadable flag")
        << QStringList{printRow({{"KasamSapati", 1}, {"Awash", "abc"}, {"Bidhut", 1}}),
                       "INSERT INTO tbl_DefaultYear (YEARVALUE) VALUES ('2078')"}
        << "flags 10/1 [chkPrintKasamSapati] year - dearness off - incentive - - ration - "
           "insurance -"
        << "Type mismatch";
}

void TestSalaryFormSettings::load() {
    QFETCH(QStringList, setup);
    QFETCH(QString, expected);
    QFETCH(QString, error);
    // A new TestEnv per row keeps one row's setup SQL out of the next; upgradeAll creates the
    // tables the setup writes to.
    TestEnv env;
    env.upgradeAll();
    for (const QString& sql : setup)
        testDb().execute(sql);
    const SalaryFormSettings s = SalaryFormSettings::load(testDb());
    QCOMPARE(summary(s), expected);
    QCOMPARE(s.error, error);
}

// The lookup reports the missing rate, then the load ends before the
// insurance amount.
void TestSalaryFormSettings::missingRationRateEndsLoad() {
    TestEnv env;
    env.upgradeAll();
    // The row gives an office code and insurance but no rasan scale, so the rate read is null.
    testDb().execute(QStringLiteral("INSERT INTO tblAccountantInfo (tOfficeCode, bimaamt) "
                                    "VALUES ('27', '300')"));
    testDb().execute(QStringLiteral("INSERT INTO tbl_DefaultYear (YEARVALUE) VALUES ('2079')"));
    QStringList shown;
    // The lambda holds shown by reference, so it is cleared at once after the load, before shown
    // goes out of scope.
    setLookupMessenger([&](const QString& m) { shown << m; });
    const SalaryFormSettings s = SalaryFormSettings::load(testDb());
    setLookupMessenger({});
    QCOMPARE(shown, QStringList{
                        QStringLiteral("Fix Rasan Scale. Tools->Options->Accountant Information")});
    QCOMPARE(s.error, QStringLiteral("Invalid use of Null"));
    // The year loads before the rate, so it survives the early end.
    QCOMPARE(s.year, std::optional<QString>(QStringLiteral("2079")));
    QVERIFY(!s.rationRate);
    QVERIFY(!s.insurance);
}

void TestSalaryFormSettings::rationDays_data() {
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("days");
    // Each row gives a year, a month string and the expected day count as text, empty when
    // unknown.
    QTest::newRow("calendar") << "2077"
                              << "h]&"
                              << "32";
    // Blanks around the year are ignored.
    QTest::newRow("year with blanks") << " 2077 "
                                      << "kmfNu'g"
                                      << "29";
    // Beyond the calendar only 2076 is known, from the fixed table.
    QTest::newRow("year outside the calendar") << "2150"
                                               << "r}t"
                                               << "";
    // A year that is not a number gives an empty string, as a year outside the calendar does.
    QTest::newRow("year not a number") << "20x6"
                                       << "r}t"
                                       << "";
    QTest::newRow("no month") << "2077"
                              << ""
                              << "";
}

void TestSalaryFormSettings::rationDays() {
    QFETCH(QString, year);
    QFETCH(QString, month);
    QFETCH(QString, days);
    QCOMPARE(RationDaysOfMonth(year, month), days);
}

// Without the year in the calendar, the month table answers for 2076 only.
void TestSalaryFormSettings::rationDaysWithoutCalendarYear() {
    // The temporary calendar knows only the year 2000, so both 2076 and 2077 fall outside it.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bs_calendar.csv"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("year,m1,m2,m3,m4,m5,m6,m7,m8,m9,m10,m11,m12\n"
            "2000,30,32,31,32,31,30,30,30,29,30,29,31\n");
    f.close();
    // Both lookups run before the built calendar is reloaded, because a failing QCOMPARE returns
    // early and would leave this temporary calendar in place for later tests.
    BsDateConverter::loadCalendar(file);
    const QString chaitra2076 = RationDaysOfMonth(QStringLiteral("2076"), QStringLiteral("r}t"));
    const QString jeth2077 = RationDaysOfMonth(QStringLiteral("2077"), QStringLiteral("h]&"));
    // Reloads the calendar from the build directory, the one the other cases rely on.
    BsDateConverter::loadCalendar(buildPath(QStringLiteral("bs_calendar.csv")));
    QCOMPARE(chaitra2076, QStringLiteral("30"));
    QCOMPARE(jeth2077, QString());
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestSalaryFormSettings)
#include "tst_salaryformsettings.moc"
