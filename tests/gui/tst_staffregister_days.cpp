// The figures of the record's days as the days and figures are typed, retyped
// and emptied.

#include "StaffRegisterGui.h"

using namespace StaffRegister;
using namespace StaffRegisterGui;

class TestStaffRegisterDays : public QObject {
    Q_OBJECT
private slots:
    void dayProrationWhileTyping();
    void refusedSaveKeepsTheDayProration();
    void retypedDaysChangeNothing_data();
    void retypedDaysChangeNothing();
    void daysGiveTheFiguresOfTheFullMonth_data();
    void daysGiveTheFiguresOfTheFullMonth();
    void figuresOfTheDaysReadWithTheCursorInAFigureBox_data();
    void figuresOfTheDaysReadWithTheCursorInAFigureBox();
    void emptiedDaysAreAFullMonth_data();
    void emptiedDaysAreAFullMonth();
    void orderOfTypingGivesTheSameFigures_data();
    void orderOfTypingGivesTheSameFigures();
    void retypedDaysKeepTheRecordsOwnFigures_data();
    void retypedDaysKeepTheRecordsOwnFigures();
    void zeroDaysSayWhatTheRecordLoses();
    void figureRetypedAsShownIsStored_data();
    void figureRetypedAsShownIsStored();
};

void TestStaffRegisterDays::dayProrationWhileTyping() {
    Gui g;
    g.clickCell(1, ColSalary); // Hari: scale 30000, 30 days
    g.type(QStringLiteral("txtDays"), QStringLiteral("15"));
    QCOMPARE(g.find(QStringLiteral("txtsalaryscale"))->text(), QStringLiteral("15000"));
    QCOMPARE(g.find(QStringLiteral("txtonepercentdays"))->text(), QStringLiteral("15"));
    QCOMPARE(g.find(QStringLiteral("txtPf"))->text(), QStringLiteral("1500"));
    // Ticking the citizen-investment fund fills the percent and its amount.
    g.find<QCheckBox>(QStringLiteral("chkNagrikLaganiKosh"))->click();
    QCOMPARE(g.find(QStringLiteral("txtNaLaPercentage"))->text(), QStringLiteral("10"));
    QCOMPARE(g.find(QStringLiteral("txtNaLaAmt"))->text(), QStringLiteral("1500.00"));
    g.find<QCheckBox>(QStringLiteral("chkNirbrittibharan"))->click();
    QCOMPARE(g.find(QStringLiteral("txtNirbrittibharan"))->text(), QStringLiteral("900"));
    QVERIFY(g.prompts.messages().isEmpty());
}

// A refused save leaves the days box prorating the salary, so the record
// saved after the correction holds the prorated salary, not 0.
void TestStaffRegisterDays::refusedSaveKeepsTheDayProration() {
    Gui g;
    g.typeNewEmployee(QStringLiteral("gog"), QStringLiteral("Gopal"), QStringLiteral("2002"),
                      QStringLiteral("S-2"));
    g.find(QStringLiteral("txtName"))->clear();
    g.press(QStringLiteral("cmdUpdate"));
    QCOMPARE(g.prompts.messages(), QStringList{"Name not entered"});
    g.prompts.clear();

    g.type(QStringLiteral("txtDays"), QStringLiteral("15"));
    QCOMPARE(g.find(QStringLiteral("txtsalaryscale"))->text(), QStringLiteral("15000"));
    g.type(QStringLiteral("txtName"), QStringLiteral("gog"));
    g.press(QStringLiteral("cmdUpdate"));
    QCOMPARE(g.prompts.messages(), QStringList{"SUCCESSFUL"});
    QCOMPARE(stored("nSalaryScale", 2).toDouble(), 15000.0);
    QCOMPARE(stored("nDays", 2).toDouble(), 15.0);
}

void TestStaffRegisterDays::retypedDaysChangeNothing_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("days");
    QTest::addColumn<bool>("keyByKey");
    QTest::newRow("30 days, typed") << kThirtyDays << "30" << true;
    QTest::newRow("30 days, set at once") << kThirtyDays << "30" << false;
    QTest::newRow("15 days, typed") << kFifteenDays << "15" << true;
    QTest::newRow("15 days, set at once") << kFifteenDays << "15" << false;
    QTest::newRow("1 day, typed") << kOneDay << "1" << true;
}

// The days a record has, typed again over an emptied box, give back the
// figures it holds, whatever the texts on the way gave.
void TestStaffRegisterDays::retypedDaysChangeNothing() {
    QFETCH(int, id);
    QFETCH(QString, days);
    QFETCH(bool, keyByKey);
    Gui g;
    addPayFixture(g);
    const QStringList before = wholeRegister();
    g.clickCell(g.rowOf(id), ColName);
    QLineEdit* box = g.find(QStringLiteral("txtDays"));
    box->clear();
    if (keyByKey)
        g.type(QStringLiteral("txtDays"), days);
    else
        box->setText(days);
    QTest::keyClick(box, Qt::Key_Tab);
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QCOMPARE(wholeRegister(), before);
}

void TestStaffRegisterDays::daysGiveTheFiguresOfTheFullMonth_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("steps"); // days texts; "change" stores and picks again
    QTest::addColumn<double>("salary");
    QTest::addColumn<double>("grade");
    QTest::addColumn<double>("technicalGrade");
    QTest::newRow("15 to 30") << kFifteenDays << QStringList{"30"} << 21330.0 << 2133.0 << 1200.0;
    QTest::newRow("15 to 30, set at once")
        << kFifteenDays << QStringList{"=30"} << 21330.0 << 2133.0 << 1200.0;
    QTest::newRow("30, 15 and 30 again")
        << kThirtyDays << QStringList{"15", "30"} << 36610.0 << 2440.0 << 0.0;
    QTest::newRow("30 to 15") << kThirtyDays << QStringList{"15"} << 18305.0 << 1219.95 << 0.0;
    QTest::newRow("30, 15, change, 30")
        << kThirtyDays << QStringList{"15", "change", "30"} << 36610.0 << 2440.0 << 0.0;
    QTest::newRow("15, 30, change, 15")
        << kFifteenDays << QStringList{"30", "change", "15"} << 10665.0 << 1066.5 << 591.75;
    QTest::newRow("1 to 15") << kOneDay << QStringList{"15"} << 15785.0 << 450.0 << 0.0;
}

// Days typed key by key into an emptied box (or set at once, "=") give the
// figures of those days from the full month: the post's scale, the grade
// steps and the technical grade the record was prorated from.
void TestStaffRegisterDays::daysGiveTheFiguresOfTheFullMonth() {
    QFETCH(int, id);
    QFETCH(QStringList, steps);
    Gui g;
    addPayFixture(g);
    g.clickCell(g.rowOf(id), ColName);
    for (const QString& step : steps) {
        if (step == QLatin1String("change")) {
            g.press(QStringLiteral("cmdChange"));
            g.clickCell(g.rowOf(id), ColName);
            continue;
        }
        QLineEdit* box = g.find(QStringLiteral("txtDays"));
        box->clear();
        if (step.startsWith(QLatin1Char('=')))
            box->setText(step.mid(1));
        else
            g.type(QStringLiteral("txtDays"), step);
    }
    QTest::keyClick(g.find(QStringLiteral("txtDays")), Qt::Key_Tab);
    // The boxes show what the change stores.
    QTEST(g.find(QStringLiteral("txtsalaryscale"))->text().toDouble(), "salary");
    QTEST(g.find(QStringLiteral("txtNewGrade"))->text().toDouble(), "grade");
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages().last(), QStringLiteral("Updated successfully"));
    QTEST(storedNumber("nSalaryScale", id), "salary");
    QTEST(storedNumber("nNewGrade", id), "grade");
    QTEST(storedNumber("nOldGrade", id), "technicalGrade");
    QCOMPARE(storedNumber("nDays", id), steps.last().mid(steps.last().startsWith('=')).toDouble());
}

void TestStaffRegisterDays::figuresOfTheDaysReadWithTheCursorInAFigureBox_data() {
    QTest::addColumn<QString>("reader");
    QTest::newRow("Change by its access key") << "change";
    QTest::newRow("Save by its access key") << "save";
    QTest::newRow("the tax calculator's compute") << "tax";
}

// An access key presses a button without moving the cursor out of the grade
// box, which shows the full month's 2133 on 15 days: what is stored is the
// grade of the days, 1066.5; the tax calculator reads the full month's
// whichever box the cursor is in.
void TestStaffRegisterDays::figuresOfTheDaysReadWithTheCursorInAFigureBox() {
    QFETCH(QString, reader);
    Gui g;
    addPayFixture(g);
    if (reader == QLatin1String("save")) {
        g.act(QStringLiteral("new"));
        g.act(QStringLiteral("post:") + kAssistant);
        g.act(QStringLiteral("count:3"));
        g.act(QStringLiteral("days:15"));
    } else {
        g.clickCell(g.rowOf(kFifteenDays), ColName);
    }
    frmTax* tax = reader == QLatin1String("tax") ? g.openTaxCalculator() : nullptr;
    QLineEdit* grade = g.find(QStringLiteral("txtNewGrade"));
    grade->setFocus();
    QVERIFY(grade->hasFocus());
    QCOMPARE(grade->text(), QStringLiteral("2133"));
    g.prompts.clear();
    if (tax) {
        g.pressIn(tax, "cmdjGetEmp");
        // With the technical grade of 1200.
        QCOMPARE(control<QLineEdit>(tax, QStringLiteral("txtGrade"))->text(),
                 QStringLiteral("3333"));
        return;
    }
    const bool save = reader == QLatin1String("save");
    QTest::keyClick(grade, save ? Qt::Key_Semicolon : Qt::Key_K, Qt::AltModifier);
    QCOMPARE(g.prompts.messages().last(),
             save ? QStringLiteral("SUCCESSFUL") : QStringLiteral("Updated successfully"));
    const double id = save ? db().scalar(QStringLiteral("SELECT nId FROM tbl_StaffInformation "
                                                        "WHERE tEngName = 'Gopal'"))
                                 .toDouble()
                           : kFifteenDays;
    QCOMPARE(storedNumber("nNewGrade", id), 1066.5);
}

void TestStaffRegisterDays::emptiedDaysAreAFullMonth_data() {
    QTest::addColumn<int>("id");         // 0: a new employee of 30000 and two steps of 1000
    QTest::addColumn<QString>("blanks"); // what is left in the days box
    QTest::addColumn<double>("salary");
    QTest::addColumn<double>("grade");
    QTest::addColumn<double>("technicalGrade");
    QTest::newRow("30 days") << kThirtyDays << "" << 36610.0 << 2440.0 << 0.0;
    QTest::newRow("15 days") << kFifteenDays << "" << 21330.0 << 2133.0 << 1200.0;
    QTest::newRow("a new employee") << 0 << "" << 30000.0 << 2000.0 << 0.0;
    // Blanks of any kind are an empty box.
    QTest::newRow("15 days, a tab") << kFifteenDays << "\t" << 21330.0 << 2133.0 << 1200.0;
    QTest::newRow("a new employee, blanks and a tab")
        << 0 << " \t\u00a0" << 30000.0 << 2000.0 << 0.0;
}

// An emptied days box is a full month for every figure and for the days
// stored.
void TestStaffRegisterDays::emptiedDaysAreAFullMonth() {
    QFETCH(int, id);
    QFETCH(QString, blanks);
    Gui g;
    addPayFixture(g);
    if (id == 0) {
        g.typeNewEmployee(QStringLiteral("gog"), QStringLiteral("Gopal"), QStringLiteral("2999"),
                          QStringLiteral("S-9"));
        g.type(QStringLiteral("txtGradeCount"), QStringLiteral("2"));
        g.type(QStringLiteral("txtDays"), QStringLiteral("15"));
    } else {
        g.clickCell(g.rowOf(id), ColName);
    }
    // Pasted, as a tab key would move on.
    g.find(QStringLiteral("txtDays"))->setText(blanks);
    QTEST(g.find(QStringLiteral("txtsalaryscale"))->text().toDouble(), "salary");
    g.prompts.clear();
    g.press(QLatin1String(id == 0 ? "cmdUpdate" : "cmdChange"));
    QCOMPARE(g.prompts.messages(),
             QStringList{QLatin1String(id == 0 ? "SUCCESSFUL" : "Updated successfully")});
    if (id == 0)
        id = db().scalar(QStringLiteral("SELECT MAX(nId) FROM tbl_StaffInformation")).toInt();
    QCOMPARE(storedNumber("nDays", id), 30.0);
    QTEST(storedNumber("nSalaryScale", id), "salary");
    QTEST(storedNumber("nNewGrade", id), "grade");
    QTEST(storedNumber("nOldGrade", id), "technicalGrade");
}

void TestStaffRegisterDays::orderOfTypingGivesTheSameFigures_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<double>("salary");
    QTest::addColumn<double>("grade");
    QTest::addColumn<double>("technicalGrade");
    const QString officer = QStringLiteral("post:") + kOfficer;
    const QString helper = QStringLiteral("post:") + kHelper;
    // Two steps of 1220 are 2440 a month: 15 x 81.33.
    QTest::newRow("a new employee's post after his steps and days")
        << QStringList{"new", "count:2", "days:15", officer} << 18305.0 << 1219.95 << 0.0;
    QTest::newRow("a new employee's post first")
        << QStringList{"new", officer, "days:15", "count:2"} << 18305.0 << 1219.95 << 0.0;
    // One step of 900 and a technical grade of 500 (16.44 a day).
    QTest::newRow("post after a step and a technical grade")
        << QStringList{"new", "count:1", "tech:500", "days:15", helper} << 15785.0 << 450.0
        << 246.6;
    QTest::newRow("technical grade after the days of 1")
        << QStringList{"new", helper, "days:1", "tech:500"} << 1052.33 << 0.0 << 16.44;
    QTest::newRow("technical grade before the days of 1")
        << QStringList{"new", helper, "tech:500", "days:1"} << 1052.33 << 0.0 << 16.44;
    // 300 a month is 9.86 a day.
    QTest::newRow("technical grade on 15 days")
        << QStringList{"pick:3", "tech:300"} << 10665.0 << 1066.5 << 147.9;
    QTest::newRow("technical grade on 15 days, the days retyped")
        << QStringList{"pick:3", "tech:300", "days:15"} << 10665.0 << 1066.5 << 147.9;
    QTest::newRow("grade typed beside 15 days")
        << QStringList{"pick:2", "days:15", "grade:2440"} << 18305.0 << 1219.95 << 0.0;
    QTest::newRow("grade typed, then the days")
        << QStringList{"pick:2", "grade:2440", "days:15"} << 18305.0 << 1219.95 << 0.0;
    QTest::newRow("the same grade by its steps")
        << QStringList{"pick:2", "days:15", "count:2"} << 18305.0 << 1219.95 << 0.0;
    // The calculator gives the count the record has (three of 711), or four;
    // the record's promotion in early Shrawan adds a step to the old amount's.
    QTest::newRow("new-grade calculator, the same count")
        << QStringList{"pick:3", "newgrade:1422"} << 10665.0 << 1066.5 << 591.75;
    QTest::newRow("new-grade calculator, another count")
        << QStringList{"pick:3", "newgrade:2133"} << 10665.0 << 1422.0 << 591.75;
}

// A figure typed into the grade, technical grade or salary box is a full
// month's like the post's: the same final boxes store the same figures in
// whatever order they were filled.
void TestStaffRegisterDays::orderOfTypingGivesTheSameFigures() {
    QFETCH(QStringList, steps);
    Gui g;
    addPayFixture(g);
    int id = 0;
    for (const QString& step : steps)
        if (const int picked = g.act(step))
            id = picked;
    g.press(QLatin1String(id == 0 ? "cmdUpdate" : "cmdChange"));
    QCOMPARE(g.prompts.messages().last(),
             QLatin1String(id == 0 ? "SUCCESSFUL" : "Updated successfully"));
    if (id == 0)
        id = db().scalar(QStringLiteral("SELECT MAX(nId) FROM tbl_StaffInformation")).toInt();
    QTEST(storedNumber("nSalaryScale", id), "salary");
    QTEST(storedNumber("nNewGrade", id), "grade");
    QTEST(storedNumber("nOldGrade", id), "technicalGrade");
}

void TestStaffRegisterDays::retypedDaysKeepTheRecordsOwnFigures_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("change"); // run on the fixture first
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("column");
    QTest::addColumn<double>("stored");
    const QString taxOf15Days = QStringLiteral(
        "UPDATE tbl_StaffInformation SET nOnePercentTax = 150.28, nParishramikKar = 150.28 "
        "WHERE nId = 3");
    const QString rateRaised =
        QStringLiteral("UPDATE tbl_StaffInformation SET nNewGrade = 1400 WHERE nId = 2; "
                       "UPDATE tbl_GradeScale SET nGradeScale = 1000 WHERE tPost = 'clws[t'");
    QTest::newRow("a tax part of 15 days") << kFifteenDays << taxOf15Days << "15"
                                           << "nOnePercentTax" << 150.28;
    QTest::newRow("a tax part of 15 days, for 30") << kFifteenDays << taxOf15Days << "30"
                                                   << "nOnePercentTax" << 300.56;
    QTest::newRow("a grade of a rate raised since") << kThirtyDays << rateRaised << "30"
                                                    << "nNewGrade" << 1400.0;
    QTest::newRow("thirty as 030") << kThirtyDays << QString() << "030"
                                   << "nNewGrade" << 2440.0;
    QTest::newRow("fifteen after a blank") << kFifteenDays << QString() << " 15"
                                           << "nOldGrade" << 591.75;
    QTest::newRow("fifteen as +15") << kFifteenDays << QString() << "+15"
                                    << "nSalaryScale" << 10665.0;
}

// Retyping the days a record has, in any spelling, changes no figure; a
// figure the post no longer gives stays the record's own.
void TestStaffRegisterDays::retypedDaysKeepTheRecordsOwnFigures() {
    QFETCH(int, id);
    QFETCH(QString, change);
    QFETCH(QString, days);
    QFETCH(QString, column);
    Gui g;
    addPayFixture(g);
    for (const QString& sql : change.split(QStringLiteral("; "), Qt::SkipEmptyParts))
        db().execute(sql);
    g.press(QStringLiteral("cmdRefresh"));
    g.clickCell(g.rowOf(id), ColName);
    g.setDays(days);
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QTEST(storedNumber(column, id), "stored");
}

// A technical grade of 500 a month survives 0 days within the form; the
// change that stores 0 days says the record keeps nothing of it.
void TestStaffRegisterDays::zeroDaysSayWhatTheRecordLoses() {
    Gui g;
    addPayFixture(g);
    g.clickCell(g.rowOf(kOneDay), ColName);
    g.typeFigure(QStringLiteral("txtOldGrade"), QStringLiteral("500"));
    QCOMPARE(g.find(QStringLiteral("txtOldGrade"))->text(), QStringLiteral("16.44"));
    g.setDays(QStringLiteral("0"));
    QCOMPARE(g.find(QStringLiteral("txtOldGrade"))->text(), QStringLiteral("0"));
    g.setDays(QStringLiteral("30"));
    QCOMPARE(g.find(QStringLiteral("txtOldGrade"))->text(), QStringLiteral("500"));
    g.setDays(QStringLiteral("0"));
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(),
             (QStringList{"Stored with 0 days, the record keeps nothing of the technical grade "
                          "of 500 a month: enter it again when its days are set.",
                          "Updated successfully"}));
    QCOMPARE(storedNumber("nDays", kOneDay), 0.0);
    QCOMPARE(storedNumber("nOldGrade", kOneDay), 0.0);

    // The salary and the grade come back from the post and the count.
    g.prompts.clear();
    g.clickCell(g.rowOf(kOneDay), ColName);
    g.setDays(QStringLiteral("30"));
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QCOMPARE(storedNumber("nSalaryScale", kOneDay), 31570.0);
    QCOMPARE(storedNumber("nNewGrade", kOneDay), 900.0);
    QCOMPARE(storedNumber("nOldGrade", kOneDay), 0.0);
}

void TestStaffRegisterDays::figureRetypedAsShownIsStored_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("steps"); // as Gui::act takes them
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("days");  // the figure for the days, shown outside the box
    QTest::addColumn<QString>("month"); // shown while the user is in the box
    QTest::addColumn<QString>("note");  // under the box meanwhile; empty: none
    auto note = [](const char* month, const char* days, const char* figure) {
        return QStringLiteral("Full month (30 days): %1. For %2: %3, shown when you leave the box.")
            .arg(QLatin1String(month), QLatin1String(days), QLatin1String(figure));
    };
    QTest::newRow("three steps on 15 days") << kFifteenDays << QStringList{} << "txtNewGrade"
                                            << "1066.5"
                                            << "2133" << note("2133", "15 days", "1066.5");
    QTest::newRow("a technical grade on 15 days") << kFifteenDays << QStringList{} << "txtOldGrade"
                                                  << "591.75"
                                                  << "1200" << note("1200", "15 days", "591.75");
    QTest::newRow("a hand salary on 15 days")
        << kHandSalary << QStringList{"more", "days:15"} << "txtsalaryscale"
        << "20000"
        << "40000" << note("40000", "15 days", "20000");
    QTest::newRow("a one-percent tax on 15 of its days")
        << kThirtyDays << QStringList{"onedays:15"} << "txtonepercenttax"
        << "97.58"
        << "195.16" << note("195.16", "15 days", "97.58");
    QTest::newRow("a retirement fund typed, on 15 days")
        << kThirtyDays << QStringList{"tick", "retirement:2000", "days:15"} << "txtNirbrittibharan"
        << "1000"
        << "2000" << note("2000", "15 days", "1000");
    QTest::newRow("6 % on 1 day") << kOneDay << QStringList{"tick"} << "txtNirbrittibharan"
                                  << "64.94"
                                  << "1948.2" << note("1948.2", "1 day", "64.94");
    QTest::newRow("a full month") << kThirtyDays << QStringList{} << "txtNewGrade"
                                  << "2440"
                                  << "2440"
                                  << "";
}

// While the user is in a figure box it shows the record's full-month figure,
// and a note under it says so; left, the box shows the figure for the days.
// The figure the box shows, typed again, stores what it stood for.
void TestStaffRegisterDays::figureRetypedAsShownIsStored() {
    QFETCH(int, id);
    QFETCH(QStringList, steps);
    QFETCH(QString, box);
    QFETCH(QString, days);
    QFETCH(QString, month);
    QFETCH(QString, note);
    Gui g;
    addPayFixture(g);
    g.pickAndAct(id, steps);
    QLineEdit* figure = g.find(box);
    QCOMPARE(figure->text(), days);
    figure->setFocus();
    QCOMPARE(figure->text(), month);
    auto* shownNote = g.find<QLabel>(QStringLiteral("lblMonthNote"));
    QCOMPARE(shownNote->isVisible() ? shownNote->text() : QString(), note);
    if (qEnvironmentVariableIsSet("TM_SHOT"))
        g.w()->window()->grab().save(qEnvironmentVariable("TM_SHOT"));
    // Typed again as it shows.
    g.typeFigure(box, month);
    QCOMPARE(figure->text(), days);
    g.find(QStringLiteral("txtName"))->setFocus();
    QVERIFY(!shownNote->isVisible());
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages().last(), QStringLiteral("Updated successfully"));
    const QHash<QString, const char*> columns = {{"txtNewGrade", "nNewGrade"},
                                                 {"txtOldGrade", "nOldGrade"},
                                                 {"txtsalaryscale", "nSalaryScale"},
                                                 {"txtonepercenttax", "nOnePercentTax"},
                                                 {"txtNirbrittibharan", "nNirbrittibharan"}};
    QCOMPARE(NumberText(storedNumber(QLatin1String(columns.value(box)), id)), days);
}

QTEST_MAIN(TestStaffRegisterDays)
#include "tst_staffregister_days.moc"
