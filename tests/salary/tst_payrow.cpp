/*
 * Tests that PayRow::compute turns one staff record, the month's options and a set of lookups into
 * the expected row of text cells. FakeLookups gives fixed answers in place of the database, and it
 * can be made to throw. Each data-driven case starts from the worked example (workedStaff,
 * workedOptions and a default FakeLookups). It then applies "name=value" changes through
 * applyStaff, applyOptions and applyLookups and compares only the cells it names. Further tests
 * check that a number stored as text reads back as its plain number text, and walk the shared
 * ration cases.
 */
#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "platform/ProgramError.h"
#include "salary/MonthOptions.h"
#include "salary/PayLookups.h"
#include "salary/PayRow.h"
#include "salary/StaffRecord.h"
#include "store/StoredForms.h"

#include "RationCases.h"

#include <QtTest>
#include <cmath>
#include <cstring>
#include <random>

using namespace PaySheet;

namespace {

// Lookups with fixed answers; a failing one throws as the real one does.
class FakeLookups : public PayLookups {
public:
    // Returned as the day rule; in the dearness cases 1 is named the 30-day rule and 0 the 365-day
    // rule.
    int thirty = 1;
    // Full scale of the post. With 30 salary days the worked example's incentive cell is 2068.00,
    // a tenth of 20680.
    double postScale = 20680;
    // When set, salaryScale throws instead of answering; the incentive cell is then expected
    // empty.
    bool postScaleFails = false;
    // Empty means there is no festival scale row, and the festival cell is then expected empty.
    std::optional<double> festival;
    // Salary days of the month. An empty optional stands for a missing days row; the dearness cell
    // is then expected to keep the typed 2000.
    std::optional<double> days = 30;
    // Ration rate that rationRate gives for HUMLA, the only place station() returns. The default 0
    // leaves deputation ration at zero unless a case sets it.
    double stationRate = 0;
    // Split month text. "03" makes the office ration come from RationAmt per day instead of the
    // office rate.
    QString split;
    // Welfare deposit taken per contributor; it shows in cell 21 as "500" and is part of the
    // worked deductions.
    std::optional<QString> deposit = QStringLiteral("500");
    // Three states: no row, a row whose flag is Null, or a number. applyLookups picks one from
    // "NULL", an empty text or a number.
    std::optional<QVariant> relief;
    // Relief amount expected in cell 23 when relief applies.
    double rahat = 865;
    // When set, reliefAmount throws and cell 23 is expected empty.
    bool rahatFails = false;

    // Each override returns its field as it stands, so a case controls the lookups only through
    // the fields above.
    int thirtyDaysRule() override { return thirty; }
    // The post argument is ignored, so every post has the same scale.
    double salaryScale(const QString&) override {
        if (postScaleFails)
            throw ProgramError(94, QStringLiteral("Invalid use of Null"));
        return postScale;
    }
    // The post argument is ignored; an empty optional stands for a missing scale row.
    std::optional<double> festivalScale(const QString&) override { return festival; }
    // Year and month arguments are ignored; the days come only from the field.
    std::optional<double> salaryDays(const StoredText&, const StoredText&) override { return days; }
    // Goes through the same strict number check as the real lookup, so a Null personal number
    // throws here. The "deputation without personal number" case relies on this.
    QString station(const QString& personalNumber) override {
        Db::strictNumber(personalNumber); // an empty personal number fails, as GetDarbandi does
        return QStringLiteral("HUMLA");
    }
    // Any place but HUMLA has rate 0, so only a deputation ration (which goes through station())
    // can use stationRate.
    double rationRate(const QString& place) override {
        return place == QLatin1String("HUMLA") ? stationRate : 0;
    }
    // The three arguments are ignored, so one split text holds for every employee and month.
    QString rationSplitMonth(const QString&, const QString&, const QString&) override {
        return split;
    }
    // An empty optional means the welfare setting is missing; cell 21 is then expected empty.
    std::optional<QString> welfareDeposit() override { return deposit; }
    // Returns the relief field unchanged; see the three states on the field.
    std::optional<QVariant> reliefClaimed(const QString&) override { return relief; }
    // The argument is ignored; the amount is the same for everyone unless rahatFails makes it
    // throw.
    double reliefAmount(const QString&) override {
        if (rahatFails)
            throw ProgramError(6, QStringLiteral("Overflow"));
        return rahat;
    }
};

// Changes written "name=value|name=value"; the value NULL stands for Null
// (staff) or for no row (lookups).
QList<QPair<QString, QString>> changes(const QString& text) {
    // Splits at the first '=' only, so a value may itself contain '='. For example, "tPost=vf=;=x"
    // gives the name tPost and the value "vf=;=x".
    QList<QPair<QString, QString>> out;
    // SkipEmptyParts makes an empty text yield no changes, so a case with "" leaves the worked
    // example as it is.
    for (const QString& part : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        out.append({part.left(eq), part.mid(eq + 1)});
    }
    return out;
}

// Sets StaffRecord fields by name from a change text. The value NULL writes a default StoredText,
// and anything else is stored as text.
void applyStaff(StaffRecord& s, const QString& text) {
    // Built once from the TM_STAFF_FIELDS list, mapping each field name to its member pointer. A
    // name missing from the list cannot be set here.
    static const QHash<QString, StoredText StaffRecord::*> fields = {
#define TM_FIELD(name) {QStringLiteral(#name), &StaffRecord::name},
        TM_STAFF_FIELDS(TM_FIELD)
#undef TM_FIELD
    };
    for (const auto& [name, value] : changes(text)) {
        // Stops the test on an unknown name, so a misspelled field in a case fails instead of
        // being ignored.
        QVERIFY2(fields.contains(name), qPrintable(name));
        s.*fields.value(name) = value == QLatin1String("NULL") ? StoredText() : StoredText(value);
    }
}

// Sets MonthOptions fields by name. Flags become true only for the value "1", so "chkBima=0"
// clears a flag that the worked options set.
void applyOptions(MonthOptions& o, const QString& text) {
    static const QHash<QString, bool MonthOptions::*> flags = {
        {"chkDashainKharcha", &MonthOptions::chkDashainKharcha},
        {"chkMahangiBhatta", &MonthOptions::chkMahangiBhatta},
        {"chkSportsKar", &MonthOptions::chkSportsKar},
        {"chkAtiriktaKar", &MonthOptions::chkAtiriktaKar},
        {"optPercentage", &MonthOptions::optPercentage},
        {"optRakam", &MonthOptions::optRakam},
        {"chkRahatChanda", &MonthOptions::chkRahatChanda},
        {"chkSmarakGuthi", &MonthOptions::chkSmarakGuthi},
        {"chkPrintPoshakBhatta", &MonthOptions::chkPrintPoshakBhatta},
        {"chkRasan", &MonthOptions::chkRasan},
        {"chkBima", &MonthOptions::chkBima},
        {"chkPrintSthaniyaBhatta", &MonthOptions::chkPrintSthaniyaBhatta},
        {"chkPrintEkPratiKar", &MonthOptions::chkPrintEkPratiKar},
        {"chkKalyanSanchayaKosh", &MonthOptions::chkKalyanSanchayaKosh},
        {"chkNirbrittibharan", &MonthOptions::chkNirbrittibharan},
    };
    // Text fields are copied as typed, blanks included; "uniform typed with blanks" expects " 500
    // " to still give 500.00.
    static const QHash<QString, QString MonthOptions::*> texts = {
        {"txt_Year", &MonthOptions::txt_Year},
        {"cmbEngMonth", &MonthOptions::cmbEngMonth},
        {"txtMahangiBhatta", &MonthOptions::txtMahangiBhatta},
        {"txtAtiriktaKar", &MonthOptions::txtAtiriktaKar},
        {"txtSmarakGuthi", &MonthOptions::txtSmarakGuthi},
        {"txtPoshakBhatta", &MonthOptions::txtPoshakBhatta},
        {"txtRationDays", &MonthOptions::txtRationDays},
        {"txtDarbandiRasan", &MonthOptions::txtDarbandiRasan},
        {"txtBima", &MonthOptions::txtBima},
    };
    // Flags are looked up before texts, and any other name fails the test.
    for (const auto& [name, value] : changes(text)) {
        if (flags.contains(name))
            o.*flags.value(name) = value == QLatin1String("1");
        else if (texts.contains(name))
            o.*texts.value(name) = value;
        else
            QFAIL(qPrintable(name));
    }
}

std::optional<double> numberOrNone(const QString& v) {
    return v == QLatin1String("NULL") ? std::nullopt : std::optional<double>(v.toDouble());
}

// Sets FakeLookups fields by name. Both flags that make a lookup throw turn on whatever value
// follows them.
void applyLookups(FakeLookups& l, const QString& text) {
    // Names are matched in the order written. An unknown name fails the test, and nothing in this
    // loop needs to run after that.
    for (const auto& [name, v] : changes(text)) {
        if (name == QLatin1String("thirty"))
            l.thirty = v.toInt();
        else if (name == QLatin1String("postScale"))
            l.postScale = v.toDouble();
        else if (name == QLatin1String("postScaleFails"))
            l.postScaleFails = true;
        else if (name == QLatin1String("festival"))
            l.festival = numberOrNone(v);
        else if (name == QLatin1String("days"))
            l.days = numberOrNone(v);
        else if (name == QLatin1String("stationRate"))
            l.stationRate = v.toDouble();
        else if (name == QLatin1String("split"))
            l.split = v;
        else if (name == QLatin1String("deposit"))
            l.deposit = v == QLatin1String("NULL") ? std::nullopt : std::optional<QString>(v);
        else if (name == QLatin1String("relief"))
            l.relief = v == QLatin1String("NULL") ? std::optional<QVariant>()
                       : v.isEmpty()              ? std::optional<QVariant>(QVariant())
                                                  : std::optional<QVariant>(v.toDouble());
        else if (name == QLatin1String("rahatFails"))
            l.rahatFails = true;
        else
            QFAIL(qPrintable(name));
    }
}

// The employee of the worked example: at the office, 30 salary days, member
// of the citizen investment fund at 10 %, a welfare-fund contributor.
StaffRecord workedStaff() {
    // Fields not named here keep StaffRecord's defaults, which the cases then treat as their
    // starting point. Among them are nNirbrittibharan, nSthaniyaBhatta, nTFPercentTax and
    // nSawariNibash.
    StaffRecord s;
    // With these values the worked row's gross pay is 30772.80: 20680 + 0 + 1378 + 2205.80 + 200 +
    // 2068 + 2000 + 2241.
    applyStaff(
        s, QStringLiteral("nId=7|nPersonalNumber=1001|tName=k@#$?if|tPost=vf=;=x|tDept=zfvf"
                          "|dStartDate=2075.04.01|nSalaryScale=20680|nOldGrade=0|nNewGrade=1378"
                          "|sarbadhikbimarakam=200|BimaNo=10|atiriktadays=0|skaj=0|RationDay=30"
                          "|RationAmt=0|chutrasan=0|nKasamSapati=1000|nOnePercentTax=300"
                          "|nFifteenPercentTax=250|nContribution=1|nKalyanKista=0|homeloankista=0"
                          "|nBrittiBikash=0|nAwash=0|nBidhut=0|tSpecialKalyanLoan=0"
                          "|nNaLaPercentage=10|tBankAccount=00123|tEngName=Ram Thapa"
                          "|tdarbandi=KATHMANDU"));
    // Set after the change text, since tLaganiKosh takes the membership word and not a text value.
    // The 10 % fund gives 2205.80, from (20680 + 0 + 1378) × 0.10.
    s.tLaganiKosh = KatneWord::Member;
    return s;
}

MonthOptions workedOptions() {
    // Options not named here keep their defaults; among them are the retirement, uniform, local
    // allowance, one percent tax, additional tax and relief boxes.
    MonthOptions o;
    // The ration of 2241.00 in the worked row is 30 days × 74.7. Insurance 200 appears once on the
    // pay side and as 400.00 among the deductions.
    applyOptions(o, QStringLiteral("txt_Year=2076|cmbEngMonth=c;f/|chkBima=1|txtBima=200"
                                   "|chkSportsKar=1|chkMahangiBhatta=1|txtMahangiBhatta=2000"
                                   "|chkRasan=1|txtRationDays=30|txtDarbandiRasan=74.7"
                                   "|chkKalyanSanchayaKosh=1"));
    return o;
}

} // namespace

// Qt Test runs each private slot as a test function; a slot ending in _data supplies the rows for
// the slot of the same name without it.
class TestPayRow : public QObject {
    Q_OBJECT
private slots:
    void workedExample();
    void cells_data();
    void cells();
    void storedNumberReadsAsItsText();
    void rationRule_data();
    void rationRule();
};

// The whole row of the worked example, every cell exactly.
void TestPayRow::workedExample() {
    // Default lookups: day rule 1, post scale 20680, 30 days, deposit 500 and no festival, relief
    // or split.
    FakeLookups lookups;
    const Cells c = PayRow::compute(workedStaff(), workedOptions(), lookups);
    // One entry per column. QString() and "" compare equal in Qt, so an empty cell may be null or
    // empty text. Deductions total 8767.40: 4411.60 + 1000 + 250 + 500 + 2205.80 + 400. Net pay is
    // 30772.80 − 8767.40 = 22005.40.
    const QStringList expected = {
        QString(),   "vf=;=x",  "k'?if",     "20680.00",  "0.00",    "1378.00",  "2205.80",
        "200.00",    "2068.00", QString(),   QString(),   QString(), "2000",     "2241.00",
        "30",        QString(), "30772.80",  "4411.60",   "1000.00", "0",        "250.00",
        "500",       QString(), QString(),   "0.00",      "0.00",    "0.00",     "0.00",
        "2205.80",   QString(), "0.00",      "400.00",    "8767.40", "22005.40", "00123",
        "Ram Thapa", "1001",    "KATHMANDU", "2075.04.01"};
    // Guards the loop below: if the column count changes, this fails before any cell is indexed
    // with the wrong expectations.
    QCOMPARE(int(expected.size()), int(ColCount));
    // Reports the column and the text actually produced, so a mismatch points at one cell.
    for (int col = 0; col < ColCount; ++col)
        QVERIFY2(c[col] == expected.at(col),
                 qPrintable(QStringLiteral("column %1: %2").arg(col).arg(c[col])));
}

// Each case changes the worked example and names the cells it expects:
// "col=text|col=text" (an empty text after "=" means an empty cell).
void TestPayRow::cells_data() {
    // The staff, options and lookups columns each hold a change text for the matching apply
    // function, and expected holds "col=text" pairs.
    QTest::addColumn<QString>("staff");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("lookups");
    QTest::addColumn<QString>("expected");

    // Salary, grades and provident fund.
    QTest::newRow("null salary and grades") << "nSalaryScale=NULL|nOldGrade=NULL|nNewGrade=NULL"
                                            << ""
                                            << ""
                                            << "3=|4=|5=|6=0.00|17=0.00|28=0.00";
    // The stored text "abc" is shown as is, but its number counts as 0. The fund cell then drops
    // to 137.80, which is 10 % of the new grade 1378 alone.
    QTest::newRow("stored text that is no number stays") << "nSalaryScale=abc"
                                                         << ""
                                                         << ""
                                                         << "3=abc|6=137.80";

    // Insurance on the pay side and twice among the deductions.
    QTest::newRow("insurance stored 0") << "sarbadhikbimarakam=0"
                                        << ""
                                        << ""
                                        << "7=0.00|31=0.00|16=30572.80";
    // An insurance amount that differs from the typed 200 empties the pay cell and zeroes the
    // deduction. Deductions fall by 400 to 8367.40, and gross falls by 200 to 30572.80.
    QTest::newRow("insurance differs") << "sarbadhikbimarakam=150"
                                       << ""
                                       << ""
                                       << "7=|31=0.00|16=30572.80|32=8367.40";
    // A Null insurance amount is expected to behave like one equal to the typed 200.
    QTest::newRow("insurance null counts as equal") << "sarbadhikbimarakam=NULL"
                                                    << ""
                                                    << ""
                                                    << "7=200.00|31=400.00";
    // With the box off, both insurance cells are empty, and net pay rises by 200 to 22205.40
    // (30572.80 − 8367.40).
    QTest::newRow("insurance off") << ""
                                   << "chkBima=0"
                                   << ""
                                   << "7=|31=|16=30572.80|32=8367.40|33=22205.40";

    // Incentive from the post's full scale.
    QTest::newRow("incentive for 15 days") << "atiriktadays=15"
                                           << ""
                                           << "postScale=30000"
                                           << "8=1500.00";
    // A Null day count is expected to give the full month, 3000.00 from a post scale of 30000.
    // Fifteen days give half of that, 1500.00.
    QTest::newRow("incentive whole month") << "atiriktadays=NULL"
                                           << ""
                                           << "postScale=30000"
                                           << "8=3000.00";
    // The incentive follows the post's full scale from the lookup, not the prorated 10340 in the
    // record, so it stays 2068.00.
    QTest::newRow("incentive from prorated salary's post") << "nSalaryScale=10340"
                                                           << ""
                                                           << "postScale=20680"
                                                           << "3=10340.00|8=2068.00";
    // A throwing scale lookup leaves only the incentive cell empty, and the row is still computed.
    QTest::newRow("incentive scale fails") << ""
                                           << ""
                                           << "postScaleFails=1"
                                           << "8=";
    // Gross without the incentive is 30772.80 − 2068 = 28704.80.
    QTest::newRow("incentive off") << ""
                                   << "chkSportsKar=0"
                                   << ""
                                   << "8=|16=28704.80";

    // Retirement fund: plain number text, twice among the deductions.
    QTest::newRow("retirement 1500") << "nNirbrittibharan=1500"
                                     << "chkNirbrittibharan=1"
                                     << ""
                                     << "9=1500|22=3000|16=32272.80";
    // Cell 9 keeps the plain number text ("1234.75", not two decimals), and cell 22 doubles it to
    // 2469.5.
    QTest::newRow("retirement 1234.75") << "nNirbrittibharan=1234.75"
                                        << "chkNirbrittibharan=1"
                                        << ""
                                        << "9=1234.75|22=2469.5";
    // Both a Null value and a cleared box give empty retirement cells.
    QTest::newRow("retirement null") << "nNirbrittibharan=NULL"
                                     << "chkNirbrittibharan=1"
                                     << ""
                                     << "9=|22=";
    QTest::newRow("retirement off") << "nNirbrittibharan=1500"
                                    << ""
                                    << ""
                                    << "9=|22=";

    // Uniform and festival pay.
    QTest::newRow("uniform") << ""
                             << "chkPrintPoshakBhatta=1|txtPoshakBhatta=500"
                             << ""
                             << "10=500.00|16=31272.80";
    QTest::newRow("uniform box empty") << ""
                                       << "chkPrintPoshakBhatta=1"
                                       << ""
                                       << "10=";
    // Blanks around the typed amount do not stop it from counting: gross rises by 500 to 31272.80.
    QTest::newRow("uniform typed with blanks") << ""
                                               << "chkPrintPoshakBhatta=1|txtPoshakBhatta= 500 "
                                               << ""
                                               << "10=500.00|16=31272.80";
    // The expected 22558.00 equals the scale 20680 plus the old grade 500 plus the new grade 1378.
    QTest::newRow("festival") << "nOldGrade=500"
                              << "chkDashainKharcha=1"
                              << "festival=20680"
                              << "11=22558.00";
    QTest::newRow("festival without scale row") << ""
                                                << "chkDashainKharcha=1"
                                                << "festival=NULL"
                                                << "11=";

    // Dearness allowance by salary days and day rule.
    QTest::newRow("dearness 60 days") << ""
                                      << ""
                                      << "days=60|thirty=0"
                                      << "12=4000";
    QTest::newRow("dearness 90 days") << ""
                                      << ""
                                      << "days=90"
                                      << "12=6000";
    QTest::newRow("dearness 15 days 30-day rule") << ""
                                                  << ""
                                                  << "days=15|thirty=1"
                                                  << "12=1000.05";
    QTest::newRow("dearness 15 days 365-day rule") << ""
                                                   << ""
                                                   << "days=15|thirty=0"
                                                   << "12=986.25";
    // With no days row, the typed amount stays as it is.
    QTest::newRow("dearness without days row") << ""
                                               << ""
                                               << "days=NULL"
                                               << "12=2000";
    QTest::newRow("dearness off") << ""
                                  << "chkMahangiBhatta=0"
                                  << ""
                                  << "12=0";

    // Ration.
    QTest::newRow("deputation form days") << "skaj=1|RationDay=0"
                                          << ""
                                          << "stationRate=100"
                                          << "13=3000.00|14=30";
    QTest::newRow("deputation own days") << "skaj=1|RationDay=20"
                                         << ""
                                         << "stationRate=100"
                                         << "13=2000.00|14=20";
    // A Null deputation flag is expected to count as deputation.
    QTest::newRow("null deputation state is deputation") << "skaj=NULL"
                                                         << ""
                                                         << "stationRate=100"
                                                         << "13=3000.00|14=30";
    // station() throws on the Null personal number, and the ration, days and personal number cells
    // are all expected empty.
    QTest::newRow("deputation without personal number") << "skaj=1|nPersonalNumber=NULL"
                                                        << ""
                                                        << ""
                                                        << "13=|14=|36=";
    // Office days above the month's 30 are capped at 30: 74.7 × 30 = 2241.00.
    QTest::newRow("office days above the month") << "RationDay=35"
                                                 << ""
                                                 << ""
                                                 << "13=2241.00|14=30";
    // At the office, RationDay 20 uses the office rate 74.7 (1494.00). A split month or an
    // unrecognised month name uses RationAmt 100 per day instead (2000.00).
    QTest::newRow("office own days") << "RationDay=20|RationAmt=100"
                                     << ""
                                     << ""
                                     << "13=1494.00|14=20";
    QTest::newRow("office split month") << "RationDay=20|RationAmt=100"
                                        << ""
                                        << "split=03"
                                        << "13=2000.00|14=20";
    QTest::newRow("unknown month counts as split") << "RationDay=20|RationAmt=100"
                                                   << "cmbEngMonth=Ashar"
                                                   << ""
                                                   << "13=2000.00|14=20";
    // On deputation with arrears set, the expected amount is RationAmt 100 × 25 days = 2500.00.
    QTest::newRow("arrears override on deputation")
        << "skaj=1|chutrasan=1|RationAmt=100|RationDay=25"
        << ""
        << "stationRate=100"
        << "13=2500.00|14=25";
    // With the box off, the ration and days cells show 0 even though arrears are set. Gross falls
    // by 2241 to 28531.80.
    QTest::newRow("ration off ignores arrears") << "chutrasan=1|RationAmt=100"
                                                << "chkRasan=0"
                                                << ""
                                                << "13=0|14=0|16=28531.80";

    // Local allowance.
    QTest::newRow("local allowance") << "nSthaniyaBhatta=500"
                                     << "chkPrintSthaniyaBhatta=1"
                                     << ""
                                     << "15=500|16=31272.80";
    QTest::newRow("local allowance null") << "nSthaniyaBhatta=NULL"
                                          << "chkPrintSthaniyaBhatta=1"
                                          << ""
                                          << "15=";
    QTest::newRow("local allowance off") << "nSthaniyaBhatta=500"
                                         << ""
                                         << ""
                                         << "15=";

    // Taxes.
    QTest::newRow("one percent tax ticked") << ""
                                            << "chkPrintEkPratiKar=1"
                                            << ""
                                            << "19=300.00|32=9067.40";
    QTest::newRow("one percent tax null") << "nOnePercentTax=NULL"
                                          << "chkPrintEkPratiKar=1"
                                          << ""
                                          << "19=0.00";
    // The remuneration tax cell sums its parts: 250 + 100 + 50 = 400.00. A Null part counts as 0.
    QTest::newRow("remuneration tax parts") << "nTFPercentTax=100|nSawariNibash=50"
                                            << ""
                                            << ""
                                            << "20=400.00";
    QTest::newRow("remuneration tax all null") << "nFifteenPercentTax=NULL"
                                               << ""
                                               << ""
                                               << "20=0.00";

    // Welfare fund.
    QTest::newRow("welfare not contributor") << "nContribution=0"
                                             << ""
                                             << ""
                                             << "21=|32=8267.40";
    QTest::newRow("welfare contribution null") << "nContribution=NULL"
                                               << ""
                                               << ""
                                               << "21=500";
    QTest::newRow("welfare setting missing") << ""
                                             << ""
                                             << "deposit=NULL"
                                             << "21=";
    QTest::newRow("welfare off") << ""
                                 << "chkKalyanSanchayaKosh=0"
                                 << ""
                                 << "21=";

    // Additional tax and relief.
    QTest::newRow("additional tax percent") << ""
                                            << "chkAtiriktaKar=1|txtAtiriktaKar=5|optPercentage=1"
                                            << ""
                                            << "23=1538.64";
    QTest::newRow("additional tax amount") << ""
                                           << "chkAtiriktaKar=1|txtAtiriktaKar=750|optRakam=1"
                                           << ""
                                           << "23=750.00";
    QTest::newRow("additional tax without option") << ""
                                                   << "chkAtiriktaKar=1|txtAtiriktaKar=750"
                                                   << ""
                                                   << "23=";
    // Relief fills cell 23 when the flag is 1 or when there is no relief row at all. A flag of 0
    // or a Null flag leaves it empty.
    QTest::newRow("relief claimed") << ""
                                    << "chkRahatChanda=1"
                                    << "relief=1"
                                    << "23=865.00";
    QTest::newRow("relief not claimed") << ""
                                        << "chkRahatChanda=1"
                                        << "relief=0"
                                        << "23=";
    QTest::newRow("relief flag null") << ""
                                      << "chkRahatChanda=1"
                                      << "relief="
                                      << "23=";
    QTest::newRow("relief without tax computation") << ""
                                                    << "chkRahatChanda=1"
                                                    << "relief=NULL"
                                                    << "23=865.00";
    // With both boxes ticked, the relief amount replaces the additional tax in cell 23.
    QTest::newRow("relief wins over additional tax")
        << ""
        << "chkRahatChanda=1|chkAtiriktaKar=1|txtAtiriktaKar=750|optRakam=1"
        << "relief=1"
        << "23=865.00";
    QTest::newRow("relief amount fails") << ""
                                         << "chkRahatChanda=1"
                                         << "rahatFails=1"
                                         << "23=";

    // Loans: an instalment without a home-loan value is still deducted.
    QTest::newRow("welfare loan without home loan") << "nKalyanKista=500|homeloankista=NULL"
                                                    << ""
                                                    << ""
                                                    << "24=500.00|32=9267.40";
    QTest::newRow("home loan without welfare loan") << "nKalyanKista=NULL|homeloankista=300"
                                                    << ""
                                                    << ""
                                                    << "24=300.00";
    QTest::newRow("both loans") << "nKalyanKista=500|homeloankista=300"
                                << ""
                                << ""
                                << "24=800.00";
    QTest::newRow("no loans") << "nKalyanKista=NULL|homeloankista=NULL"
                              << ""
                              << ""
                              << "24=";
    // Null other deductions give empty cells and drop the 1000 oath amount from the total, leaving
    // 7767.40.
    QTest::newRow("other deductions null")
        << "nKasamSapati=NULL|nBrittiBikash=NULL|nAwash=NULL|nBidhut=NULL"
           "|tSpecialKalyanLoan=NULL"
        << ""
        << ""
        << "18=|25=|26=|27=|30=|32=7767.40";
    // An empty special loan text is expected to give 0.00, unlike Null, which gives an empty cell.
    QTest::newRow("special loan empty text") << "tSpecialKalyanLoan="
                                             << ""
                                             << ""
                                             << "30=0.00";

    // Citizen investment fund.
    QTest::newRow("citizen fund member") << "nSalaryScale=20000|nOldGrade=500|nNewGrade=1500"
                                         << ""
                                         << ""
                                         << "28=2200.00";
    // A word other than the member word, or Null, gives the unformatted "0". A member without a
    // percentage gets "0.00".
    QTest::newRow("citizen fund not member") << "tLaganiKosh=gsf^\\g]"
                                             << ""
                                             << ""
                                             << "28=0";
    QTest::newRow("citizen fund null word") << "tLaganiKosh=NULL"
                                            << ""
                                            << ""
                                            << "28=0";
    QTest::newRow("citizen fund member without percent") << "nNaLaPercentage=NULL"
                                                         << ""
                                                         << ""
                                                         << "28=0.00";

    // Memorial trust, totals and net pay.
    QTest::newRow("memorial trust") << ""
                                    << "chkSmarakGuthi=1|txtSmarakGuthi=50"
                                    << ""
                                    << "29=50.00|32=8817.40|33=21955.40";
    QTest::newRow("memorial trust off") << ""
                                        << "txtSmarakGuthi=50"
                                        << ""
                                        << "29=|32=8767.40";
    // Deductions are 8767.40 − 1000 + 23155.40 = 30922.80, above the gross 30772.80, and the net
    // pay of −150.00 is shown as is.
    QTest::newRow("negative net pay") << "nKasamSapati=23155.40"
                                      << ""
                                      << ""
                                      << "32=30922.80|33=-150.00";

    // Identity cells.
    QTest::newRow("empty identity fields")
        << "tBankAccount=NULL|tEngName=NULL|tdarbandi=NULL|dStartDate=NULL"
        << ""
        << ""
        << "34=|35=|37=|38=|33=22005.40";
}

// Each row starts from fresh copies of the worked record, options and default lookups. Changes
// therefore never carry from one row to the next.
void TestPayRow::cells() {
    QFETCH(QString, staff);
    QFETCH(QString, options);
    QFETCH(QString, lookups);
    QFETCH(QString, expected);
    StaffRecord s = workedStaff();
    applyStaff(s, staff);
    MonthOptions o = workedOptions();
    applyOptions(o, options);
    FakeLookups l;
    applyLookups(l, lookups);
    const Cells c = PayRow::compute(s, o, l);
    // Only the named columns are checked; the column text is turned into an index with toInt.
    for (const auto& [col, text] : changes(expected))
        QVERIFY2(c[col.toInt()] == text,
                 qPrintable(QStringLiteral("column %1: \"%2\", expected \"%3\"")
                                .arg(col, c[col.toInt()], text)));
}

// A number read from the register keeps its value and writes its text only
// when asked; both must be what its plain number text gives: the text, and
// Val of that text, bit for bit.
void TestPayRow::storedNumberReadsAsItsText() {
    // Fixed values cover signed zero, sums with no exact binary form, values near and past 1e15,
    // and a subnormal value.
    std::vector<double> values = {0.0,   -0.0,  1.0,      -1.0,  0.5,      -0.05, 0.1 + 0.2,
                                  1e-5,  28200, 1e15,     -1e15, 1e15 + 2, 1e16,  123456789012345.6,
                                  2.675, 1e300, 4.35e-310};
    // A fixed seed keeps the generated values the same on every run, so a failure can be repeated.
    std::mt19937_64 random(20261214);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 3000; ++i) {
        // Magnitudes span 10^-4 to 10^16 with alternating signs. Each draw also adds its nearest
        // integer and its value rounded to cents, for 9000 generated values in all.
        const double v = unit(random) * std::pow(10.0, unit(random) * 20 - 4) * (i % 2 ? -1 : 1);
        values.insert(values.end(), {v, std::nearbyint(v), std::round(v * 100) / 100});
    }
    for (double v : values) {
        StoredText stored;
        // The written text must equal NumberText of the same value.
        stored.setNumber(v);
        const QString text = NumberText(v);
        QCOMPARE(*stored, text);
        // A second record is used so that val() is read before the text is ever produced, and
        // cannot come from parsing that text.
        StoredText unread; // val() before the text is ever written
        unread.setNumber(v);
        const double fromText = Val(text);
        const double direct = unread.val();
        // Compares bytes instead of using ==, so -0.0 against 0.0, or any difference in the last
        // bit, is caught.
        QVERIFY2(std::memcmp(&direct, &fromText, sizeof direct) == 0, qPrintable(text));
    }
}

void TestPayRow::rationRule_data() {
    // Rows come from addRationCases, which the pay row tests share with other tests of the ration
    // rule.
    addRationCases();
}

// Each case of the ration rule, as the pay row shows it.
void TestPayRow::rationRule() {
    QFETCH(RationCase, c);
    // An invalid QVariant stands for a Null field; any other value is stored as its text.
    auto stored = [](const QVariant& v) {
        return v.isValid() ? StoredText(v.toString()) : StoredText();
    };
    // Only the four ration fields of the worked record change, so the ration cells are the only
    // ones the case decides.
    StaffRecord s = workedStaff();
    s.skaj = stored(c.skaj);
    s.RationDay = stored(c.rationDay);
    s.RationAmt = stored(c.rationAmt);
    s.chutrasan = stored(c.chutrasan);
    MonthOptions o = workedOptions();
    o.txtRationDays = NumberText(c.monthDays);
    o.txtDarbandiRasan = NumberText(c.officeRate);
    // The month's days as the window read them, whatever month it was.
    MonthAmounts read = readAmounts(workedOptions());
    read.rationDays = c.monthDays;
    o.amounts = read;
    FakeLookups lookups;
    // A negative station rate in a case is turned into 0, since the lookup rates here are not
    // negative.
    lookups.stationRate = c.stationRate < 0 ? 0 : c.stationRate;
    // Any non-empty split text marks a split month; "03" matches the text used in the cells cases.
    lookups.split = c.split ? QStringLiteral("03") : QString();
    const Cells cells = PayRow::compute(s, o, lookups);
    QCOMPARE(cells[ColRationDays], c.days);
    QCOMPARE(cells[ColRation], c.amount);
}

// Runs the tests without a GUI application; the .moc include supplies the Q_OBJECT code for a
// class declared in this file.
QTEST_GUILESS_MAIN(TestPayRow)
#include "tst_payrow.moc"
