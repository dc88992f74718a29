// The days each tax part is for, whoever changed the record's days, and what
// earlier versions kept beside the parts.

#include "StaffRegisterGui.h"

using namespace StaffRegister;
using namespace StaffRegisterGui;

class TestStaffRegisterTaxDays : public QObject {
    Q_OBJECT
private slots:
    void storedPartsKeepTheDaysTheirFiguresAreFor_data();
    void storedPartsKeepTheDaysTheirFiguresAreFor();
    void typedDaysWorkThePartsOutAgain_data();
    void typedDaysWorkThePartsOutAgain();
    void daysEarlierVersionsKeptKeepTheirMeaning_data();
    void daysEarlierVersionsKeptKeepTheirMeaning();
    void misreadPartsArePutRight_data();
    void misreadPartsArePutRight();
    void vacantPostHoldsNoTaxPart();
    void taxSaveStoresThePartsOfTheDaysTheRecordHolds_data();
    void taxSaveStoresThePartsOfTheDaysTheRecordHolds();
    void zeroDaysKeepTheTaxParts_data();
    void zeroDaysKeepTheTaxParts();
    void everyTaxPartFollowsItsDays_data();
    void everyTaxPartFollowsItsDays();
    void emptiedDaysKeepTheTaxDaysTyped();
};

void TestStaffRegisterTaxDays::storedPartsKeepTheDaysTheirFiguresAreFor_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("before"); // as Gui::act takes them, "tax" computes and saves;
                                             // then a change
    QTest::addColumn<QString>("elsewhere");  // then "controller": the Days Controller;
                                             // "synchronised": with the scales' synchronisation;
                                             // "earlier": the days kept as the version before
                                             // kept them, without whose they are, a login and
                                             // the Days Controller; "unkept": no days beside a
                                             // part on the record's days, as the last version
                                             // kept it, and the Days Controller; "equal": the
                                             // record's days set to 10 in its table, a login and
                                             // the Days Controller; "version": the version
                                             // before's change to 30 days of a full month
    QTest::addColumn<QStringList>("then");   // after the pick, before the tax
    QTest::addColumn<QList<int>>("shown");   // each part's days box, picked
    QTest::addColumn<QList<int>>("saved");   // the days the tax save stores each part for
    const QList<int> twenty{20, 20, 20};
    const QList<int> thirty{30, 30, 30};
    const QStringList taxed{"days:20", "tax"};
    QTest::newRow("a 20-day tax save, the Days Controller")
        << kFifteenDays << taxed << "controller" << QStringList() << twenty << thirty;
    QTest::newRow("a 15-day tax save, the Days Controller and the synchronisation")
        << kThirtyDays << QStringList{"days:15", "tax"} << "synchronised" << QStringList()
        << QList<int>{15, 15, 15} << thirty;
    QTest::newRow("20 days kept as the version before kept them, the Days Controller")
        << kFifteenDays << taxed << "earlier" << QStringList() << twenty << thirty;
    // The days its full month gives the part; a part of 0 takes the record's.
    QTest::newRow("no days kept beside the parts, the Days Controller")
        << kFifteenDays << taxed << "unkept" << QStringList() << QList<int>{20, 30, 30} << thirty;
    QTest::newRow("a part of 10 days of its own, the Days Controller")
        << kThirtyDays << QStringList{"days:20", "onedays:10", "tax"} << "controller"
        << QStringList() << QList<int>{10, 20, 20} << QList<int>{10, 30, 30};
    QTest::newRow("a part's own days equal to the record's across a login")
        << kThirtyDays << QStringList{"days:20", "onedays:10", "tax"} << "equal" << QStringList()
        << QList<int>{10, 20, 20} << QList<int>{10, 30, 30};
    // Parts of 0 give 0 for any days: kept on 20 days they would take a
    // raise's parts for 20 days. The full month of the first is no part
    // of 20 days: it reads as the record's.
    QTest::newRow("20 days, the version before's 30, then a raise")
        << kFifteenDays << taxed << "version" << QStringList{"post:" + kOfficer}
        << QList<int>{30, 20, 20} << thirty;
}

// A stored tax part is for the days it was stored for, whatever changes
// the record's days since: picked, the register shows it beside them. A
// part on the record's days is stored by a tax save for the days the
// record holds then, and the register shows it so; a part of its own days
// keeps them, whatever they equal.
void TestStaffRegisterTaxDays::storedPartsKeepTheDaysTheirFiguresAreFor() {
    QFETCH(int, id);
    QFETCH(QStringList, before);
    QFETCH(QString, elsewhere);
    QFETCH(QStringList, then);
    QFETCH(QList<int>, shown);
    QFETCH(QList<int>, saved);
    Gui g;
    addPayFixture(g);
    g.changeAfter(id, before);
    const QStringList held = recordTax(id);
    QVERIFY(Val(held[0]) > 0);
    // Each part's days, or whose they are, made Null.
    auto clear = [id](const char* TaxPartColumns::*column) {
        QStringList sets;
        for (const TaxPartColumns& c : TaxColumns)
            sets << QLatin1String(c.*column) + QStringLiteral(" = NULL");
        db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET %1 WHERE nId = ?")
                         .arg(sets.join(QStringLiteral(", "))),
                     {id});
    };
    if (elsewhere == QLatin1String("version")) {
        // It kept the days beside each part without whose they are; the
        // version before it changed the record to a full month of every
        // figure, and kept no month beside a part.
        clear(&TaxPartColumns::ownDays);
        QStringList parts;
        for (const char* month :
             {"nOnePercentTaxMonth", "nFifteenPercentTaxMonth", "nTFPercentTaxMonth"})
            parts << NumberText(storedNumber(QLatin1String(month), id));
        db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET nDays = 30, nSalaryScale = "
                                    "21330, nNewGrade = 2133, nOldGrade = 1200, nOnePercentTax = "
                                    "?, nFifteenPercentTax = ?, nTFPercentTax = ?, "
                                    "nParishramikKar = ? WHERE nId = ?"),
                     {Val(parts[0]), Val(parts[1]), parts[2], taxForDays(parts, 30).last(), id});
    } else {
        if (elsewhere == QLatin1String("earlier")) {
            clear(&TaxPartColumns::ownDays);
        } else if (elsewhere == QLatin1String("unkept")) {
            clear(&TaxPartColumns::days);
            clear(&TaxPartColumns::ownDays);
        } else if (elsewhere == QLatin1String("equal")) {
            db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET nDays = 10 WHERE nId = ?"),
                         {id});
        }
        const QStringList record = wholeRegister();
        SchemaUpgrade::RunLoginUpgrade(db());
        // A login changes no record.
        QCOMPARE(wholeRegister(), record);
        Maintenance::daysController(db());
        if (elsewhere == QLatin1String("synchronised")) {
            g.synchronise();
            QCOMPARE(g.prompts.messages(), QStringList{"Updated Successfully"});
            g.prompts.clear();
        }
        // The controller sets the days alone.
        QCOMPARE(recordTax(id), held);
    }
    QCOMPARE(storedNumber(QStringLiteral("nDays"), id), 30.0);
    g.press(QStringLiteral("cmdRefresh"));
    g.clickCell(g.rowOf(id), ColName);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(g.find(kTaxDaysBoxes[i])->text(), QString::number(shown[i]));
    QCOMPARE(registerTax(g), recordTax(id));
    for (const QString& step : then)
        g.act(step);
    g.saveTax();
    QCOMPARE(g.prompts.messages(), QStringList());
    const QStringList months = storedMonths(id);
    if (!then.isEmpty())
        QVERIFY(Val(months[1]) > 0 && Val(held[1]) == 0);
    QCOMPARE(recordTax(id), taxForDays(months, {saved[0], saved[1], saved[2]}));
    // The register shows what the record holds, each part beside its days.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(g.find(kTaxDaysBoxes[i])->text(), QString::number(saved[i]));
    QCOMPARE(registerTax(g), recordTax(id));
    payRunWithholdsTheRecordsTax(id, QStringLiteral("Name%1").arg(id));
}

void TestStaffRegisterTaxDays::typedDaysWorkThePartsOutAgain_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("before"); // as Gui::act takes them, "tax" computes and saves;
                                             // then a change, and the Days Controller
    QTest::addColumn<QString>("after");      // "synchronised": with the scales' synchronisation;
                                             // "start": the register opened again
    QTest::addColumn<QStringList>("then");   // after the pick; then a change
    QTest::addColumn<int>("days");           // the parts' days picked
    QTest::addColumn<int>("changed");        // the days of the parts the change stores
    QTest::newRow("a 20-day tax save, 30 typed") << kFifteenDays << QStringList{"days:20", "tax"}
                                                 << "" << QStringList{"days:30"} << 20 << 30;
    QTest::newRow("a 20-day tax save, the synchronisation, 30 typed")
        << kFifteenDays << QStringList{"days:20", "tax"} << "synchronised" << QStringList{"days:30"}
        << 20 << 30;
    QTest::newRow("a full month typed at 15 days, a change at the next start")
        << kThirtyDays << QStringList{"one:400", "days:15"} << "start" << QStringList() << 15 << 15;
}

// After the Days Controller, the register shows each part of the record's
// days beside the days its figure is for: typing the record's days works
// it out again from its full month, and a change with nothing typed keeps
// the full month the part was stored with.
void TestStaffRegisterTaxDays::typedDaysWorkThePartsOutAgain() {
    QFETCH(int, id);
    QFETCH(QStringList, before);
    QFETCH(QString, after);
    QFETCH(QStringList, then);
    QFETCH(int, days);
    QFETCH(int, changed);
    Gui g;
    addPayFixture(g);
    g.changeAfter(id, before);
    const QStringList held = recordTax(id);
    const QStringList months = storedMonths(id);
    QCOMPARE(held, taxForDays(months, days));
    QVERIFY(Val(held[0]) > 0 && held[0] != months[0]);
    Maintenance::daysController(db());
    if (after == QLatin1String("synchronised")) {
        g.synchronise();
        g.prompts.clear();
    }
    g.loadAgain(after == QLatin1String("start") ? QStringLiteral("reopen")
                                                : QStringLiteral("refresh"));
    g.clickCell(g.rowOf(id), ColName);
    QCOMPARE(g.find(QStringLiteral("txtDays"))->text(), QStringLiteral("30"));
    QCOMPARE(g.find(QStringLiteral("txtonepercentdays"))->text(), QString::number(days));
    QCOMPARE(registerTax(g), held);
    for (const QString& step : then)
        g.act(step);
    QCOMPARE(registerTax(g), taxForDays(months, changed));
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QCOMPARE(recordTax(id), taxForDays(months, changed));
    QCOMPARE(storedMonths(id), months);
    payRunWithholdsTheRecordsTax(id, QStringLiteral("Name%1").arg(id));
}

// The days the record keeps beside its parts made as an earlier version
// kept them: "alone" beside parts of days of their own only, "beside each"
// part, both without whose they are; "flagged" as this version keeps them.
// Then "controller": the record's days set to 30 by the Days Controller;
// "synchronised": with the scales' synchronisation.
static void keepAsEarlier(Gui& g, int id, const QString& kept, const QString& elsewhere) {
    if (kept != QLatin1String("flagged")) {
        QStringList sets;
        for (const TaxPartColumns& c : TaxColumns) {
            if (kept == QLatin1String("alone"))
                sets << QStringLiteral("%1 = CASE WHEN %2 = 1 THEN %1 END")
                            .arg(QLatin1String(c.days), QLatin1String(c.ownDays));
            sets << QLatin1String(c.ownDays) + QStringLiteral(" = NULL");
        }
        db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET %1 WHERE nId = ?")
                         .arg(sets.join(QStringLiteral(", "))),
                     {id});
    }
    if (!elsewhere.isEmpty())
        Maintenance::daysController(db());
    if (elsewhere == QLatin1String("synchronised")) {
        g.synchronise();
        QCOMPARE(g.prompts.messages(), QStringList{"Updated Successfully"});
        g.prompts.clear();
    }
    const QStringList record = wholeRegister();
    SchemaUpgrade::RunLoginUpgrade(db());
    QCOMPARE(wholeRegister(), record);
}

// Whose each part's days are, as the record says.
static QList<int> ownDaysFlags(int id) {
    QList<int> flags;
    for (const TaxPartColumns& c : TaxColumns)
        flags << int(storedNumber(QLatin1String(c.ownDays), id));
    return flags;
}

// The tax saved for the record the register shows: no message, and the
// record and the register hold each part for its days, the record saying
// whose they are.
static void taxSavedFor(Gui& g, int id, const QList<int>& saved, const QList<int>& own) {
    g.saveTax();
    QCOMPARE(g.prompts.messages(), QStringList());
    const QStringList stored = taxForDays(storedMonths(id), {saved[0], saved[1], saved[2]});
    QCOMPARE(recordTax(id), stored);
    QCOMPARE(registerTax(g), stored);
    QCOMPARE(ownDaysFlags(id), own);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(g.find(kTaxDaysBoxes[i])->text(), QString::number(saved[i]));
}

void TestStaffRegisterTaxDays::daysEarlierVersionsKeptKeepTheirMeaning_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("before"); // as Gui::act takes them, "tax" computes and saves;
                                             // then a change
    QTest::addColumn<QString>("kept");       // as keepAsEarlier takes them
    QTest::addColumn<QString>("elsewhere");
    QTest::addColumn<QList<int>>("shown"); // each part's days box, picked
    QTest::addColumn<QList<int>>("saved"); // the days the tax save stores each part for
    QTest::addColumn<QList<int>>("own");   // whose a change with nothing typed says they are
    // Anil's third part is without tax, so is Chandra's second. An earlier
    // version kept the record's days of then beside a part without tax.
    const QStringList ownTen{"days:20", "onedays:10", "tax"};
    const QStringList twoOwnTens{"days:20", "onedays:10", "seconddays:10", "tax"};
    // Every part of this salary carries tax.
    const QStringList taxedTens{"salary:80000", "days:20", "onedays:10", "seconddays:10", "tax"};
    // Days kept beside parts of days of their own only: theirs.
    QTest::newRow("a part's own 10 days on 20, kept alone")
        << kThirtyDays << ownTen << "alone"
        << "" << QList<int>{10, 20, 20} << QList<int>{10, 20, 20} << QList<int>{1, 0, 0};
    QTest::newRow("the second part's own 15 days on 30, kept alone")
        << kThirtyDays << QStringList{"seconddays:15", "tax"} << "alone"
        << "" << QList<int>{30, 15, 30} << QList<int>{30, 15, 30} << QList<int>{0, 1, 0};
    QTest::newRow(
        "a part's own 10 days on 20, kept alone, the record since set to 30 and synchronised")
        << kThirtyDays << ownTen << "alone"
        << "synchronised" << QList<int>{10, 20, 30} << QList<int>{10, 30, 30}
        << QList<int>{1, 0, 0};
    QTest::newRow(
        "two parts' own 10 days on 20, kept alone, the record since set to 30 and synchronised")
        << kThirtyDays << twoOwnTens << "alone"
        << "synchronised" << QList<int>{10, 10, 30} << QList<int>{10, 10, 30}
        << QList<int>{1, 1, 0};
    // Own days typed beside every part, the one without tax too: its days
    // read as the record's days of then.
    QTest::newRow("15, 15 and 10 days of their own on 30, kept alone")
        << kThirtyDays << QStringList{"onedays:15", "seconddays:15", "thirddays:10", "tax"}
        << "alone"
        << "" << QList<int>{15, 15, 10} << QList<int>{15, 15, 30} << QList<int>{1, 1, 0};
    QTest::newRow("10, 10 and 15 days of their own on 20, kept alone")
        << kThirtyDays
        << QStringList{"days:20", "onedays:10", "seconddays:10", "thirddays:15", "tax"} << "alone"
        << "" << QList<int>{10, 10, 15} << QList<int>{10, 10, 20} << QList<int>{1, 1, 0};
    // Days kept beside every part, the record's days unchanged.
    QTest::newRow("20 days beside each part on 20")
        << kThirtyDays << QStringList{"days:20", "tax"} << "beside each"
        << "" << QList<int>{20, 20, 20} << QList<int>{20, 20, 20} << QList<int>{0, 0, 0};
    QTest::newRow("10, 20 and 20 days on 20, kept beside each part")
        << kThirtyDays << ownTen << "beside each"
        << "" << QList<int>{10, 20, 20} << QList<int>{10, 20, 20} << QList<int>{1, 0, 0};
    QTest::newRow("10, 10 and 20 days on 20, kept beside each part")
        << kThirtyDays << twoOwnTens << "beside each"
        << "" << QList<int>{10, 10, 20} << QList<int>{10, 10, 20} << QList<int>{1, 1, 0};
    // The record's days changed since: the days beside the parts without
    // tax are the record's days of then, every other part's its own.
    QTest::newRow("20 days beside each part, the record since set to 30")
        << kThirtyDays << QStringList{"days:20", "tax"} << "beside each"
        << "controller" << QList<int>{20, 20, 20} << QList<int>{30, 30, 30} << QList<int>{0, 0, 0};
    QTest::newRow("10, 20 and 20 days on 20, the record since set to 30 and synchronised")
        << kThirtyDays << ownTen << "beside each"
        << "synchronised" << QList<int>{10, 20, 20} << QList<int>{10, 30, 30}
        << QList<int>{1, 0, 0};
    QTest::newRow("20, 15 and 20 days on 20, the record since set to 30 and synchronised")
        << kThirtyDays << QStringList{"days:20", "seconddays:15", "tax"} << "beside each"
        << "synchronised" << QList<int>{20, 15, 20} << QList<int>{30, 15, 30}
        << QList<int>{0, 1, 0};
    QTest::newRow("10, 15 and 20 days on 20, the record since set to 30 and synchronised")
        << kThirtyDays << QStringList{"days:20", "onedays:10", "seconddays:15", "tax"}
        << "beside each"
        << "synchronised" << QList<int>{10, 15, 20} << QList<int>{10, 15, 30}
        << QList<int>{1, 1, 0};
    QTest::newRow("10, 10 and 20 days on 20, the record since set to 30 and synchronised")
        << kThirtyDays << twoOwnTens << "beside each"
        << "synchronised" << QList<int>{10, 10, 20} << QList<int>{10, 10, 30}
        << QList<int>{1, 1, 0};
    QTest::newRow("15, 15 and 20 days on 20, the record since set to 30 and synchronised")
        << kThirtyDays << QStringList{"days:20", "onedays:15", "seconddays:15", "tax"}
        << "beside each"
        << "synchronised" << QList<int>{15, 15, 20} << QList<int>{15, 15, 30}
        << QList<int>{1, 1, 0};
    QTest::newRow("10, 10 and 15 days on 15, the record since set to 30 and synchronised")
        << kThirtyDays << QStringList{"days:15", "onedays:10", "seconddays:10", "tax"}
        << "beside each"
        << "synchronised" << QList<int>{10, 10, 15} << QList<int>{10, 10, 30}
        << QList<int>{1, 1, 0};
    // Own days equal to the record's days now stay own.
    QTest::newRow("30, 20 and 20 days on 20, the record since set to 30 and synchronised")
        << kThirtyDays << QStringList{"days:20", "onedays:30", "tax"} << "beside each"
        << "synchronised" << QList<int>{30, 20, 20} << QList<int>{30, 30, 30}
        << QList<int>{1, 0, 0};
    // Parts of 0 days carry tax: their full month says so.
    QTest::newRow("0, 0 and 20 days on 20, the record since set to 30 and synchronised")
        << kThirtyDays << QStringList{"days:20", "onedays:0", "seconddays:0", "tax"}
        << "beside each"
        << "synchronised" << QList<int>{0, 0, 20} << QList<int>{0, 0, 30} << QList<int>{1, 1, 0};
    // Two parts without tax beside the same days.
    QTest::newRow("10, 15 and 15 days on 15, two parts without tax, the record since set to 30")
        << kFifteenDays << QStringList{"onedays:10", "tax"} << "beside each"
        << "controller" << QList<int>{10, 15, 15} << QList<int>{10, 30, 30} << QList<int>{1, 0, 0};
    // Where every part carries tax, or the parts without tax stand beside
    // different days: none of them the record's days now, days beside two
    // or more parts are the record's days of then, days standing alone own.
    QTest::newRow("10, 20 and 20 days on 20, every part taxed, the record since set to 30")
        << kHandSalary << QStringList{"salary:80000", "days:20", "onedays:10", "tax"}
        << "beside each"
        << "controller" << QList<int>{10, 20, 20} << QList<int>{10, 30, 30} << QList<int>{1, 0, 0};
    // Those that cannot be told apart read so: two parts on equal days of
    // their own and a third on the record's read the other way round.
    QTest::newRow("10, 10 and 20 days on 20, every part taxed, the record since set to 30")
        << kHandSalary << taxedTens << "beside each"
        << "controller" << QList<int>{10, 10, 20} << QList<int>{30, 30, 20} << QList<int>{0, 0, 1};
    // Own days typed beside a part without tax read as the record's days of
    // then.
    QTest::newRow("10, 10 and 15 days on 15, 10 typed beside a part without tax, the record "
                  "since set to 30")
        << kFifteenDays << QStringList{"onedays:10", "seconddays:10", "tax"} << "beside each"
        << "controller" << QList<int>{10, 10, 15} << QList<int>{30, 30, 15} << QList<int>{0, 0, 1};
    QTest::newRow("10, 20 and 10 days on 20, 10 typed beside the part without tax, the record "
                  "since set to 30 and synchronised")
        << kThirtyDays << QStringList{"days:20", "onedays:10", "thirddays:10", "tax"}
        << "beside each"
        << "synchronised" << QList<int>{10, 20, 10} << QList<int>{30, 20, 30}
        << QList<int>{0, 1, 0};
    // Whose they are, said, holds.
    QTest::newRow("10, 20 and 20 days on 20, flagged, the record since set to 30 and synchronised")
        << kThirtyDays << ownTen << "flagged"
        << "synchronised" << QList<int>{10, 20, 20} << QList<int>{10, 30, 30}
        << QList<int>{1, 0, 0};
    QTest::newRow("10, 10 and 20 days on 20, flagged, the record since set to 30 and synchronised")
        << kThirtyDays << twoOwnTens << "flagged"
        << "synchronised" << QList<int>{10, 10, 20} << QList<int>{10, 10, 30}
        << QList<int>{1, 1, 0};
    QTest::newRow("10, 10 and 20 days on 20, every part taxed, flagged, the record since set to 30")
        << kHandSalary << taxedTens << "flagged"
        << "controller" << QList<int>{10, 10, 20} << QList<int>{10, 10, 30} << QList<int>{1, 1, 0};
}

// Days an earlier version kept beside a tax part without saying whose they
// are stay the part's own where they are not the record's: the tax save
// stores the part for them, and a change with nothing typed keeps them its
// own. Where days stand beside every part, those beside the parts without
// tax are the record's days of then; where every part carries tax, days
// beside two or more parts, none of them the record's now, are. Whose they
// are, where said, holds.
void TestStaffRegisterTaxDays::daysEarlierVersionsKeptKeepTheirMeaning() {
    QFETCH(int, id);
    QFETCH(QStringList, before);
    QFETCH(QString, kept);
    QFETCH(QString, elsewhere);
    QFETCH(QList<int>, shown);
    QFETCH(QList<int>, saved);
    QFETCH(QList<int>, own);
    Gui g;
    addPayFixture(g);
    g.changeAfter(id, before);
    const QStringList held = recordTax(id);
    keepAsEarlier(g, id, kept, elsewhere);
    if (QTest::currentTestFailed())
        return;
    g.press(QStringLiteral("cmdRefresh"));
    g.clickCell(g.rowOf(id), ColName);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(g.find(kTaxDaysBoxes[i])->text(), QString::number(shown[i]));
    QCOMPARE(registerTax(g), held);
    taxSavedFor(g, id, saved, own);
    if (QTest::currentTestFailed())
        return;
    // A change with nothing typed, then the tax saved again: the same.
    const QStringList stored = recordTax(id);
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    g.prompts.clear();
    QCOMPARE(ownDaysFlags(id), own);
    QCOMPARE(recordTax(id), stored);
    g.press(QStringLiteral("cmdRefresh"));
    g.clickCell(g.rowOf(id), ColName);
    taxSavedFor(g, id, saved, own);
    QCOMPARE(recordTax(id), stored);
    payRunWithholdsTheRecordsTax(id, QStringLiteral("Name%1").arg(id));
}

void TestStaffRegisterTaxDays::misreadPartsArePutRight_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("before"); // as in daysEarlierVersionsKeptKeepTheirMeaning, kept
                                             // beside each part
    QTest::addColumn<QString>("elsewhere");  // as keepAsEarlier takes it
    QTest::addColumn<QStringList>("typed");  // after the pick; then a change and the tax saved
    QTest::addColumn<QList<int>>("saved");
    QTest::addColumn<QList<int>>("own");
    const QStringList ownAndThird{"days:20", "onedays:10", "thirddays:10", "tax"};
    // Read as 30, 20 and 30.
    QTest::newRow("a part read as on the record's days")
        << kThirtyDays << ownAndThird << "synchronised" << QStringList{"onedays:10"}
        << QList<int>{10, 20, 30} << QList<int>{1, 1, 0};
    QTest::newRow("a part read as on days of its own")
        << kThirtyDays << ownAndThird << "synchronised" << QStringList{"days:30", "onedays:10"}
        << QList<int>{10, 30, 30} << QList<int>{1, 0, 0};
    // Read as 30, 30 and 20.
    QTest::newRow("every part taxed, read the other way round")
        << kHandSalary
        << QStringList{"salary:80000", "days:20", "onedays:10", "seconddays:10", "tax"}
        << "controller" << QStringList{"days:30", "onedays:10", "seconddays:10"}
        << QList<int>{10, 10, 30} << QList<int>{1, 1, 0};
}

// A part an earlier version's days are read wrongly for is put right in the
// register: its own days typed in its days box, or the salary days typed
// to put every part on them, then a change, and the tax saved for the
// record picked again.
void TestStaffRegisterTaxDays::misreadPartsArePutRight() {
    QFETCH(int, id);
    QFETCH(QStringList, before);
    QFETCH(QString, elsewhere);
    QFETCH(QStringList, typed);
    QFETCH(QList<int>, saved);
    QFETCH(QList<int>, own);
    Gui g;
    addPayFixture(g);
    g.changeAfter(id, before);
    keepAsEarlier(g, id, QStringLiteral("beside each"), elsewhere);
    if (QTest::currentTestFailed())
        return;
    g.press(QStringLiteral("cmdRefresh"));
    g.pickAndAct(id, typed);
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    g.prompts.clear();
    QCOMPARE(ownDaysFlags(id), own);
    g.clickCell(g.rowOf(id), ColName);
    taxSavedFor(g, id, saved, own);
    payRunWithholdsTheRecordsTax(id, QStringLiteral("Name%1").arg(id));
}

// A post made vacant holds no tax part, so its next holder starts from none.
void TestStaffRegisterTaxDays::vacantPostHoldsNoTaxPart() {
    Gui g;
    addPayFixture(g);
    storeTaxParts(g, kThirtyDays, 195.16, 706.3, 512.5);
    g.clickCell(g.rowOf(kThirtyDays), ColName);
    QCOMPARE(g.find(QStringLiteral("txtTwentyFivePercent"))->text(), QStringLiteral("512.5"));
    g.prompts.answer(Prompts::Answer::Yes);
    g.press(QStringLiteral("cmdKhali"));
    QCOMPARE(recordTax(kThirtyDays), (QStringList{"0", "0", "0", "0"}));
    for (const char* box : {"txtonepercenttax", "txtFifteenPercent", "txtTwentyFivePercent"})
        QCOMPARE(g.find(QLatin1String(box))->text(), QStringLiteral("0"));
    // The next holder typed into the post and changed.
    g.press(QStringLiteral("cmdRefresh"));
    g.clickCell(g.rowOf(kThirtyDays), ColName);
    g.type(QStringLiteral("txtName"), QStringLiteral("sfdn"));
    g.type(QStringLiteral("txtEngName"), QStringLiteral("Kamal"));
    g.typeFigure(QStringLiteral("txtsalaryscale"), QStringLiteral("36610"));
    g.type(QStringLiteral("txtStartDate(0)"), QStringLiteral("2075"));
    g.type(QStringLiteral("txtStartDate(1)"), QStringLiteral("04"));
    g.type(QStringLiteral("txtStartDate(2)"), QStringLiteral("01"));
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages().last(), QStringLiteral("Updated successfully"));
    QCOMPARE(recordTax(kThirtyDays), (QStringList{"0", "0", "0", "0"}));
    payRunWithholdsTheRecordsTax(kThirtyDays, QStringLiteral("Kamal"));
}

void TestStaffRegisterTaxDays::taxSaveStoresThePartsOfTheDaysTheRecordHolds_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("oneDays"); // the one-percent part's own days, changed first
    QTest::addColumn<QString>("days");    // typed before the compute, not stored
    QTest::addColumn<QString>("then");    // after the save: "pick" another, "close", "change"
    QTest::addColumn<QStringList>("months");
    QTest::addColumn<QList<int>>("saved"); // the days of the parts the record holds
    QTest::addColumn<QList<int>>("after"); // and after "then"
    const QStringList anil{"333.33", "706.3", "0"};
    const QStringList chandra{"259.12", "0", "0"};
    const QList<int> thirty{30, 30, 30};
    const QList<int> fifteen{15, 15, 15};
    QTest::newRow("30 days, 15 typed, another picked") << kThirtyDays << ""
                                                       << "15"
                                                       << "pick" << anil << thirty << thirty;
    QTest::newRow("30 days, 15 typed, the register closed") << kThirtyDays << ""
                                                            << "15"
                                                            << "close" << anil << thirty << thirty;
    QTest::newRow("30 days, 15 typed and changed") << kThirtyDays << ""
                                                   << "15"
                                                   << "change" << anil << thirty << fifteen;
    QTest::newRow("15 days, days that are no number") << kFifteenDays << ""
                                                      << "abc"
                                                      << "pick" << chandra << fifteen << fifteen;
    QTest::newRow("15 days, 30 typed, another picked") << kFifteenDays << ""
                                                       << "30"
                                                       << "pick" << chandra << fifteen << fifteen;
    QTest::newRow("a part of 10 days of its own, 15 typed")
        << kThirtyDays << "10"
        << "15"
        << "pick" << anil << QList<int>{10, 30, 30} << QList<int>{10, 30, 30};
    QTest::newRow("a part of 10 days of its own, 15 typed and changed")
        << kThirtyDays << "10"
        << "15"
        << "change" << anil << QList<int>{10, 30, 30} << fifteen;
}

// A tax saved while the register shows days it has not stored: the register
// shows each part for the days it shows, and the record takes each for the
// days of the part it holds. Left without a change, the record holds the tax
// of its own days, and the pay run withholds it; a change stores the days
// and their parts together.
void TestStaffRegisterTaxDays::taxSaveStoresThePartsOfTheDaysTheRecordHolds() {
    QFETCH(int, id);
    QFETCH(QString, oneDays);
    QFETCH(QString, days);
    QFETCH(QString, then);
    QFETCH(QStringList, months);
    QFETCH(QList<int>, saved);
    QFETCH(QList<int>, after);
    Gui g;
    addPayFixture(g);
    if (!oneDays.isEmpty()) {
        g.pickAndAct(id, {QStringLiteral("onedays:") + oneDays});
        g.press(QStringLiteral("cmdChange"));
        g.prompts.clear();
    }
    g.clickCell(g.rowOf(id), ColName);
    g.setDays(days);
    frmTax* tax = g.openTaxCalculator();
    g.pressIn(tax, "cmdjGetEmp");
    QCOMPARE(taxParts(tax), months);
    g.pressIn(tax, "cmdThikCha");
    QTRY_VERIFY(!WindowRegistry::isLoaded<frmTax>());
    QCOMPARE(g.prompts.messages(), QStringList());
    if (const std::optional<int> shown = StaffRecalc::daysOf(days))
        QCOMPARE(registerTax(g), taxForDays(months, *shown));
    QCOMPARE(recordTax(id), taxForDays(months, {saved[0], saved[1], saved[2]}));
    QCOMPARE(g.cell(g.rowOf(id), ColOnePercentTax), recordTax(id).first());
    if (then == QLatin1String("pick")) {
        g.clickCell(g.rowOf(kOneDay), ColName);
    } else if (then == QLatin1String("close")) {
        g.press(QStringLiteral("cmdExit"));
        QVERIFY(!g.w());
    } else {
        g.press(QStringLiteral("cmdChange"));
        QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    }
    QCOMPARE(recordTax(id), taxForDays(months, {after[0], after[1], after[2]}));
    payRunWithholdsTheRecordsTax(id, QStringLiteral("Name%1").arg(id));
}

void TestStaffRegisterTaxDays::zeroDaysKeepTheTaxParts_data() {
    QTest::addColumn<QString>("parts"); // stored for the 15-day record first; empty: none
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("days");     // the salary days typed
    QTest::addColumn<QString>("oneDays");  // typed into the one-percent days after them
    QTest::addColumn<QString>("back");     // the salary days typed the next month
    QTest::addColumn<QStringList>("kept"); // the parts stored then
    QTest::newRow("a one-percent tax") << "" << kThirtyDays << "0"
                                       << ""
                                       << "30" << QStringList{"195.16", "0", "0"};
    QTest::newRow("three parts of 15 days") << "50/20/30" << kFifteenDays << "0"
                                            << ""
                                            << "15" << QStringList{"50", "20", "30"};
    QTest::newRow("only the tax's own days 0") << "" << kThirtyDays << "30"
                                               << "0"
                                               << "30" << QStringList{"195.16", "0", "0"};
}

// A change storing 0 days of a tax part stores no tax for the month and
// keeps the part's full month beside it: nothing of the tax is named as
// lost, and the next month's days give the part again.
void TestStaffRegisterTaxDays::zeroDaysKeepTheTaxParts() {
    QFETCH(QString, parts);
    QFETCH(int, id);
    QFETCH(QString, days);
    QFETCH(QString, oneDays);
    QFETCH(QString, back);
    QFETCH(QStringList, kept);
    Gui g;
    addPayFixture(g);
    if (!parts.isEmpty()) {
        const QStringList p = parts.split(QLatin1Char('/'));
        storeTaxParts(g, id, p.at(0).toDouble(), p.at(1).toDouble(), p.at(2).toDouble());
    }
    g.clickCell(g.rowOf(id), ColName);
    g.setDays(days);
    if (!oneDays.isEmpty())
        g.act(QStringLiteral("onedays:") + oneDays);
    g.press(QStringLiteral("cmdChange"));
    QStringList messages = g.prompts.messages();
    QCOMPARE(messages.takeLast(), QStringLiteral("Updated successfully"));
    QVERIFY2(!messages.join(QLatin1Char(' ')).contains(QLatin1String("tax")),
             qPrintable(messages.join(QLatin1Char(' '))));
    QCOMPARE(storedNumber("nOnePercentTax", id), 0.0);
    payRunWithholdsTheRecordsTax(id, QStringLiteral("Name%1").arg(id));

    g.prompts.clear();
    g.pickAndAct(id, {QStringLiteral("days:") + back});
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QCOMPARE(recordTax(id).mid(0, 3), kept);
    payRunWithholdsTheRecordsTax(id, QStringLiteral("Name%1").arg(id));
}

void TestStaffRegisterTaxDays::everyTaxPartFollowsItsDays_data() {
    QTest::addColumn<QString>("box"); // the days box typed
    QTest::addColumn<QString>("days");
    QTest::addColumn<QStringList>("parts"); // one-percent, second slab, third slab
    QTest::addColumn<double>("remuneration");
    QTest::newRow("the salary days, 30") << "txtDays"
                                         << "30" << QStringList{"100", "40", "60"} << 200.0;
    QTest::newRow("the salary days, 10") << "txtDays"
                                         << "10" << QStringList{"33.33", "13.33", "20"} << 66.66;
    QTest::newRow("the salary days, 0") << "txtDays"
                                        << "0" << QStringList{"0", "0", "0"} << 0.0;
    QTest::newRow("the third part's own, 10") << "txttwentyfivepercentdays"
                                              << "10" << QStringList{"50", "20", "20"} << 90.0;
    QTest::newRow("the second part's own, 30") << "txtfifteenpercentdays"
                                               << "30" << QStringList{"50", "40", "30"} << 120.0;
}

// Parts of 50, 20 and 30 stored for 15 days stand for 100, 40 and 60 a
// month: each part, the third too, follows its own days box, which the salary
// days set, and the remuneration tax is their sum.
void TestStaffRegisterTaxDays::everyTaxPartFollowsItsDays() {
    QFETCH(QString, box);
    QFETCH(QString, days);
    QFETCH(QStringList, parts);
    Gui g;
    addPayFixture(g);
    storeTaxParts(g, kFifteenDays, 50, 20, 30);
    g.clickCell(g.rowOf(kFifteenDays), ColName);
    QCOMPARE(g.find(QStringLiteral("txttwentyfivepercentdays"))->text(), QStringLiteral("15"));
    g.find(box)->clear();
    g.type(box, days);
    const QStringList boxes = {"txtonepercenttax", "txtFifteenPercent", "txtTwentyFivePercent"};
    QStringList shown;
    for (const QString& b : boxes)
        shown << g.find(b)->text();
    QCOMPARE(shown, parts);
    QTEST(g.find(QStringLiteral("txtparishramikKar"))->text().toDouble(), "remuneration");
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages().last(), QStringLiteral("Updated successfully"));
    QStringList stored;
    for (const char* c : {"nOnePercentTax", "nFifteenPercentTax", "nTFPercentTax"})
        stored << NumberText(storedNumber(QLatin1String(c), kFifteenDays));
    QCOMPARE(stored, parts);
    QTEST(storedNumber("nParishramikKar", kFifteenDays), "remuneration");
}

// The days emptied, a full month, and then one tax part put on 10 of its
// days: the change stores the parts and the remuneration tax the boxes show,
// the 30 days it writes for the empty box changing no tax part's days.
void TestStaffRegisterTaxDays::emptiedDaysKeepTheTaxDaysTyped() {
    Gui g;
    addPayFixture(g);
    storeTaxParts(g, kFifteenDays, 50, 20, 30);
    g.clickCell(g.rowOf(kFifteenDays), ColName);
    g.find(QStringLiteral("txtDays"))->clear();
    g.act(QStringLiteral("onedays:10"));
    QCOMPARE(g.find(QStringLiteral("txtparishramikKar"))->text(), QStringLiteral("133.33"));
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QCOMPARE(storedNumber("nDays", kFifteenDays), 30.0);
    QCOMPARE(storedNumber("nOnePercentTax", kFifteenDays), 33.33);
    QCOMPARE(storedNumber("nFifteenPercentTax", kFifteenDays), 40.0);
    QCOMPARE(storedNumber("nTFPercentTax", kFifteenDays), 60.0);
    QCOMPARE(storedNumber("nParishramikKar", kFifteenDays), 133.33);
}

QTEST_MAIN(TestStaffRegisterTaxDays)
#include "tst_staffregister_taxdays.moc"
