#include "GuiControls.h"
#include "GuiTestEnv.h"
#include "MdiHost.h"
#include "SmallOffice.h"
#include "TestRows.h"
#include "UnderRealBox.h"
#include "app/Maintenance.h"
#include "tests/staff/RecordingOpener.h"

#include "controls/XPButton.h"
#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "platform/Settings.h"
#include "platform/WorkbookOpener.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowRegistry.h"
#include "salary/MonthOptions.h"
#include "salary/PayRun.h"
#include "staff/StaffCommands.h"
#include "staff/StaffFormState.h"
#include "staff/StaffRecalc.h"
#include "staff/StaffRegister.h"
#include "staff/ui/frmNewGradeCalculator.h"
#include "staff/ui/frmPersonalSalaryCriteria.h"
#include "staff/ui/frmTalabScaleFix.h"
#include "store/SchemaUpgrade.h"
#include "store/StoredForms.h"
#include "tax/TaxSave.h"
#include "tax/ui/frmTax.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace StaffRegister;

namespace {

const QString kPost = QStringLiteral("k|=lg=");
const QString kBranch = QStringLiteral("k|zf;g");

QVariant stored(const QString& column, double id) {
    return db().scalar(
        QStringLiteral("SELECT %1 FROM tbl_StaffInformation WHERE nId = ?").arg(column), {id});
}

int staffCount() {
    return db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_StaffInformation")).toInt();
}

// The main window with the staff register open in it, on a register that
// holds Hari (id 1), with scripted answers for every prompt.
struct Gui {
    GuiTestEnv env;
    ScriptedPrompts prompts;
    QMainWindow main;
    RecordingOpener opener;

    Gui() {
        env.upgradeAll();
        Db& d = db();
        d.execute(QStringLiteral("INSERT INTO tbl_Dept (nDeptId, tDept) VALUES (1, ?)"), {kBranch});
        d.execute(QStringLiteral("INSERT INTO tblAccountantInfo (tOfficeCode, tEngOfficeName, "
                                 "tRasanScale) VALUES ('123', 'Test Office', '150')"));
        d.execute(QStringLiteral("INSERT INTO tbl_PostNames (tPostName, nPostId) VALUES (?, 40)"),
                  {kPost});
        d.execute(
            QStringLiteral("INSERT INTO tbl_SalaryScale (tPost, nSalaryScale) VALUES (?, 30000)"),
            {kPost});
        d.execute(
            QStringLiteral("INSERT INTO tbl_GradeScale (tPost, nGradeScale) VALUES (?, 1000)"),
            {kPost});
        d.execute(QStringLiteral(
                      "INSERT INTO tbl_StaffInformation (nId, nOrder, tName, tEngName, "
                      "nPersonalNumber, Computer_Code, tSanketNo, tPost, tDept, dStartDate, "
                      "nSalaryScale, nDays) VALUES (1, 1, 'hari@#$s', 'Hari', 1001, 555, 'S-1', "
                      "?, ?, '2074.03.02', 30000, 30)"),
                  {kPost, kBranch});
        QDir(env.dir()).mkpath(QStringLiteral("templates"));
        QFile::copy(sourcePath(QStringLiteral("templates/data.json")),
                    QDir(env.dir()).filePath(QStringLiteral("templates/data.json")));
        Settings::setValue(Settings::ExportsFolder,
                           QDir(env.dir()).filePath(QStringLiteral("exports")));
        WorkbookOpener::setCurrent(&opener);

        QVERIFY(showMdiHost(main, {1400, 950}));
        WindowRegistry::show<frmPersonalSalaryCriteria>();
    }

    ~Gui() {
        closeMdiHost();
        WorkbookOpener::setCurrent(nullptr);
    }

    frmPersonalSalaryCriteria* w() const {
        return WindowRegistry::loaded<frmPersonalSalaryCriteria>();
    }
    template <class T = QLineEdit> T* find(const QString& name) const {
        return control<T>(w(), name);
    }
    FlexGrid* grid() const { return find<FlexGrid>(QStringLiteral("MSFlexGrid1")); }
    QString cell(int row, int col) const { return grid()->textMatrix(row, col); }

    void type(const QString& name, const QString& text) const {
        QLineEdit* box = find(name);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    void typeInList(const QString& name, const QString& text) const {
        QComboBox* list = find<QComboBox>(name);
        list->setFocus();
        list->lineEdit()->selectAll();
        QTest::keyClicks(list->lineEdit(), text);
    }
    void press(const QString& name) const {
        XPButton* b = find<XPButton>(name);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
    // A figure typed into its box and the box left: it shows the figure of
    // the days.
    void typeFigure(const QString& name, const QString& text) const {
        type(name, text);
        QTest::keyClick(find(name), Qt::Key_Tab);
    }
    // The days box emptied and typed key by key.
    void setDays(const QString& days) const {
        find(QStringLiteral("txtDays"))->clear();
        type(QStringLiteral("txtDays"), days);
    }
    // The register loaded again: "refresh" by its button, "reopen" closed
    // and opened again.
    void loadAgain(const QString& way) const {
        if (way == QLatin1String("refresh")) {
            press(QStringLiteral("cmdRefresh"));
            return;
        }
        press(QStringLiteral("cmdExit"));
        QVERIFY(!w());
        WindowRegistry::show<frmPersonalSalaryCriteria>();
    }
    // The register's tax button, and the calculator it shows. Unless
    // counted (for a year, as the calculator opens), ration is not counted,
    // so a save needs no ration days.
    enum class Ration { NotCounted, Counted };
    frmTax* openTaxCalculator(Ration ration = Ration::NotCounted) const {
        find<QPushButton>(QStringLiteral("cmdParishramiKar"))->click();
        frmTax* t = WindowRegistry::loaded<frmTax>();
        auto* box = control<QCheckBox>(t, QStringLiteral("chkRashan"));
        if (box->isChecked() != (ration == Ration::Counted))
            box->click();
        return t;
    }
    void pressIn(QWidget* w, const char* name) const {
        XPButton* b = control<XPButton>(w, QLatin1String(name));
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
    // The tax calculator opened, computed and saved.
    void saveTax() const {
        frmTax* tax = openTaxCalculator();
        pressIn(tax, "cmdjGetEmp");
        pressIn(tax, "cmdThikCha");
        [] { QTRY_VERIFY(!WindowRegistry::isLoaded<frmTax>()); }();
    }
    // The salary scale window's synchronisation, its message answered.
    void synchronise() const {
        frmTalabScaleFix* w = WindowRegistry::show<frmTalabScaleFix>();
        QTest::mouseClick(w->cmdSynchronize, Qt::LeftButton, {},
                          w->cmdSynchronize->rect().center());
        WindowRegistry::unload<frmTalabScaleFix>();
    }
    // One edit as "what:value": "new" (a new employee), "pick:<id>",
    // "post:<post>", "days:<days>", "count:<steps>", "grade:<amount>",
    // "tech:<amount>", "retirement:<amount>", "tick" (the retirement fund),
    // "more" (the salary by hand), "salary:<amount>", "one:<amount>" (the
    // one-percent tax typed), "onedays:<days>" (the one-percent tax's), "seconddays:<days>"
    // (the second slab's), "newgrade:<old amount>"
    // (through the new-grade calculator), "fund" (the citizen investment fund ticked),
    // "local:<amount>", "insurance:<number>", "ration:<rate>",
    // "personal:<number>" or "tax" (computed and saved). Gives the id a pick
    // chose, else 0.
    int act(const QString& step) const {
        const QString what = step.section(QLatin1Char(':'), 0, 0);
        const QString value = step.section(QLatin1Char(':'), 1);
        if (what == QLatin1String("new")) {
            typeNewEmployee(QStringLiteral("gog"), QStringLiteral("Gopal"), QStringLiteral("2999"),
                            QStringLiteral("S-9"));
        } else if (what == QLatin1String("pick")) {
            clickCell(rowOf(value.toInt()), ColName);
            return value.toInt();
        } else if (what == QLatin1String("post")) {
            typeInList(QStringLiteral("cmbPost"), value);
        } else if (what == QLatin1String("days")) {
            setDays(value);
        } else if (what == QLatin1String("count")) {
            type(QStringLiteral("txtGradeCount"), value);
        } else if (what == QLatin1String("tick")) {
            find<QCheckBox>(QStringLiteral("chkNirbrittibharan"))->click();
        } else if (what == QLatin1String("more")) {
            find<QCheckBox>(QStringLiteral("chkMore"))->click();
        } else if (what == QLatin1String("fund")) {
            find<QCheckBox>(QStringLiteral("chkNagrikLaganiKosh"))->click();
        } else if (what == QLatin1String("tax")) {
            saveTax();
        } else if (what == QLatin1String("one")) {
            typeFigure(QStringLiteral("txtonepercenttax"), value);
        } else if (what == QLatin1String("onedays") || what == QLatin1String("seconddays")) {
            const QString box = what == QLatin1String("onedays")
                                    ? QStringLiteral("txtonepercentdays")
                                    : QStringLiteral("txtfifteenpercentdays");
            find(box)->clear();
            type(box, value);
        } else if (what == QLatin1String("newgrade")) {
            find<QPushButton>(QStringLiteral("cmdNewGradeCalculator"))->click();
            frmNewGradeCalculator* c = WindowRegistry::loaded<frmNewGradeCalculator>();
            c->txtOldGrade->setText(value);
            QTest::mouseClick(c->cmdThikCha, Qt::LeftButton, {}, c->cmdThikCha->rect().center());
        } else {
            const QHash<QString, QString> boxes = {{"grade", "txtNewGrade"},
                                                   {"tech", "txtOldGrade"},
                                                   {"retirement", "txtNirbrittibharan"},
                                                   {"salary", "txtsalaryscale"},
                                                   {"local", "txtSthaniyaBhatta"},
                                                   {"insurance", "txtBimaNo"},
                                                   {"ration", "txtRationAmt"},
                                                   {"personal", "txtPersonalNo"}};
            typeFigure(boxes.value(what), value);
        }
        return 0;
    }
    // The record of that id picked, then the steps as act takes them.
    void pickAndAct(int id, const QStringList& steps) const {
        clickCell(rowOf(id), ColName);
        for (const QString& step : steps)
            act(step);
    }
    // The same, then stored by a change, which says so.
    void changeAfter(int id, const QStringList& steps) {
        pickAndAct(id, steps);
        press(QStringLiteral("cmdChange"));
        [this] { QCOMPARE(prompts.messages(), QStringList{"Updated successfully"}); }();
        prompts.clear();
    }
    void clickCell(int row, int col) const {
        FlexGrid* g = grid();
        g->setTopRow(row);
        ::clickCell(g, row, col);
    }
    // The list row of the record with this id, or -1.
    int rowOf(double id) const {
        for (int r = 1; r < grid()->rows(); ++r)
            if (cell(r, ColId) == QString::number(id))
                return r;
        return -1;
    }

    // A complete new employee, typed field by field.
    void typeNewEmployee(const QString& name, const QString& eng, const QString& pf,
                         const QString& sanket) const {
        type(QStringLiteral("txtSanketNo"), sanket);
        type(QStringLiteral("txtName"), name);
        type(QStringLiteral("txtEngName"), eng);
        type(QStringLiteral("txtComputerCode"), QStringLiteral("1234"));
        typeInList(QStringLiteral("cmbPost"), kPost);
        type(QStringLiteral("txtPersonalNo"), pf);
        // Enter on to the salary box, which takes the post's scale on arrival.
        type(QStringLiteral("txtKaSamSapati"), QStringLiteral("0"));
        QTest::keyClick(find(QStringLiteral("txtKaSamSapati")), Qt::Key_Return);
        type(QStringLiteral("txtStartDate(0)"), QStringLiteral("2075"));
        type(QStringLiteral("txtStartDate(1)"), QStringLiteral("04"));
        type(QStringLiteral("txtStartDate(2)"), QStringLiteral("01"));
        type(QStringLiteral("txtStartDate(5)"), QStringLiteral("2070"));
        type(QStringLiteral("txtStartDate(4)"), QStringLiteral("01"));
        type(QStringLiteral("txtStartDate(3)"), QStringLiteral("15"));
        typeInList(QStringLiteral("cmbDept"), kBranch);
        type(QStringLiteral("txtAwas"), QStringLiteral("11"));
        type(QStringLiteral("txtbidhut"), QStringLiteral("22"));
        type(QStringLiteral("txtBritiBikash"), QStringLiteral("33"));
    }
};

// Every column of the first stored staff record, as text.
QStringList record() {
    QStringList texts;
    ResultSet rs = db().query(QStringLiteral("SELECT * FROM tbl_StaffInformation"));
    for (int c = 0; c < rs.columnCount(); ++c)
        texts << rs.text(c);
    return texts;
}

// Every stored column of every staff record, in id order, one entry a field
// with its stored type, so that a failure names the record and the column.
QStringList wholeRegister() {
    QStringList fields;
    ResultSet rs = db().query(QStringLiteral("SELECT * FROM tbl_StaffInformation ORDER BY nId"));
    for (; !rs.eof(); rs.next()) {
        const QString id = rs.text(QStringLiteral("nId"));
        for (int c = 0; c < rs.columnCount(); ++c)
            fields << QStringLiteral("%1 %2: %3 %4")
                          .arg(id, rs.columnName(c), QLatin1String(rs.field(c).typeName()),
                               rs.text(c));
    }
    return fields;
}

// The month's pay sheet with every option that reads the register on.
QStringList paySheet() {
    MonthOptions o;
    o.txt_Year = QStringLiteral("2076");
    o.cmbEngMonth = QStringLiteral("c;f/");
    o.txtDarbandiRasan = QStringLiteral("150");
    o.chkRasan = true;
    o.chkNirbrittibharan = true;
    o.chkPrintEkPratiKar = true;
    o.chkPrintSthaniyaBhatta = true;
    o.chkKalyanSanchayaKosh = true;
    o.chkSportsKar = true;
    o.txtSportsPer = QStringLiteral("10");
    o.chkMahangiBhatta = true;
    o.txtMahangiBhatta = QStringLiteral("2000");
    const PayRun::Result r = PayRun::run(db(), o);
    QStringList cells;
    for (size_t row = 0; row < r.rows.size(); ++row)
        for (int col = 0; col < PaySheet::ColCount; ++col)
            cells << QStringLiteral("%1,%2: %3").arg(row).arg(col).arg(r.rows.text(row, col));
    return cells;
}

// A record as the register stores it: a full month at the post's scale, no
// fund, loan or tax, the office's ration rate; changes set the rest.
void insertRecord(int id, const QVariantMap& changes) {
    insertRegisterRecord(id, kPost, kBranch, changes);
}

// The register pickedAndChangedStoresWhatWasStored picks from, after Hari: each record as the
// register, the tax calculator, the office and the welfare windows store it.
const QList<QPair<const char*, QVariantMap>>& variedRecords() {
    static const QList<QPair<const char*, QVariantMap>> records = {
        {"fifteen days, two grade steps",
         {{"nDays", 15.0},
          {"nSalaryScale", 15000.0},
          {"nNewGrade", 1000.05},
          {"nOnePercentTax", 150.0},
          {"nParishramikKar", 150.0}}},
        {"technical grade", {{"nOldGrade", 1200.0}, {"nNewGrade", 3000.0}, {"gradecount", 3.0}}},
        {"ration by place, on deputation",
         {{"skaj", KajFlag::GoneOut}, {"tdarbandi", "HUMLA"}, {"RationAmt", "600"}}},
        {"ration by the office's rate", {{"RationDay", "25"}}},
        {"ration arrears without a rate of its own",
         {{"chutrasan", 1.0}, {"RationDay", "10"}, {"RationAmt", "0"}}},
        {"retirement-fund member", {{"nNirbrittibharan", 1500.0}, {"officialno", "R-7"}}},
        {"tax parts of fifteen days",
         {{"nDays", 15.0},
          {"nSalaryScale", 15000.0},
          {"nNewGrade", 1000.05},
          {"nOnePercentTax", 125.5},
          {"nFifteenPercentTax", 612.25},
          {"nTFPercentTax", "80"},
          {"nParishramikKar", 817.75}}},
        {"welfare, special and home loans",
         {{"nKalyanKista", 500.0},
          {"tKalyanRinBookNo", "K-9"},
          {"homeloankista", 700.0},
          {"homeloanbookno", "H-9"},
          {"tSpecialKalyanLoan", "250"},
          {"tSpecialKalyanRinBookNo", "SP-9"},
          {"nKasamSapati", 900.0}}},
        {"citizen fund, incentive and additional days",
         {{"tLaganiKosh", KatneWord::Member},
          {"nNaLaPercentage", 10.0},
          {"tNaLaNo", "N-10"},
          {"BimaNo", "10"},
          {"atiriktadays", 12.0},
          {"nSthaniyaBhatta", 800.0}}},
        {"insurance premium from the tax calculator", {{"nInsurancePremium", 416.67}}},
    };
    return records;
}

// The pay fixture: the small office, with the register loaded again.
const QString kOfficer = SmallOffice::Officer;
const QString kAssistant = SmallOffice::Assistant;
const QString kHelper = SmallOffice::Helper;
constexpr int kThirtyDays = SmallOffice::ThirtyDays;
constexpr int kFifteenDays = SmallOffice::FifteenDays;
constexpr int kOneDay = SmallOffice::OneDay;
constexpr int kOwnSalary = SmallOffice::OwnSalary;
constexpr int kHandSalary = SmallOffice::HandSalary;

void addPayFixture(const Gui& g) {
    SmallOffice::add(kBranch);
    g.press(QStringLiteral("cmdRefresh"));
}

// Tax parts stored in a record of the fixture, as the tax save stores them,
// and the register loaded again.
void storeTaxParts(const Gui& g, int id, double one, double fifteen, double third) {
    db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET nOnePercentTax = ?, "
                                "nFifteenPercentTax = ?, nTFPercentTax = ?, nParishramikKar = ? "
                                "WHERE nId = ?"),
                 {one, fifteen, NumberText(third), one + fifteen + third, id});
    g.press(QStringLiteral("cmdRefresh"));
}

// Ashar's pay run with the retirement fund and the one-percent tax taken.
PayRun::Result asharPay() {
    MonthOptions o;
    o.txt_Year = QStringLiteral("2076");
    o.cmbEngMonth = QStringLiteral("c;f/");
    o.chkNirbrittibharan = true;
    o.chkPrintEkPratiKar = true;
    return PayRun::run(db(), o);
}

// A column of one stored staff record as a number.
double storedNumber(const QString& column, double id) {
    return stored(column, id).toDouble();
}

// The figure of a pay-sheet cell of the employee of that English name.
double payCell(const PayRun::Result& r, const QString& engName, int col) {
    for (size_t row = 0; row < r.rows.size(); ++row)
        if (r.rows.text(row, PaySheet::ColEngName) == engName)
            return QString(r.rows.text(row, col)).remove(QLatin1Char(',')).toDouble();
    return -1;
}

} // namespace

class TestStaffRegister : public QObject {
    Q_OBJECT
private slots:
    void loadFillsTheListAndTheBoxes();
    void listShowsEveryFigureWhole_data();
    void listShowsEveryFigureWhole();
    void boxesShowTheirFiguresWhole();
    void enterFindChangeReorderBlankDelete();
    void refusedSavesStoreNothing_data();
    void refusedSavesStoreNothing();
    void closedUnderItsOwnMessage();
    void dayProrationWhileTyping();
    void nothingChosenIsSaid();
    void printOpensTheRegisterWorkbook();
    void openersCheckTheirFields();
    void escClosesTheWindow();
    void searchesShowTheWholeRowSelected_data();
    void searchesShowTheWholeRowSelected();
    void opensWithTheFocusOnTheName();
    void refusedSaveKeepsTheDayProration();
    void typingIntoAFullDateBoxReplacesIt();
    void homeLoanBookNumberKeepsItsDots();
    void refusedChangeKeepsTheRecord();
    void typedBoxRefusedOnceByName_data();
    void typedBoxRefusedOnceByName();
    void pickedAndChangedStoresWhatWasStored_data();
    void pickedAndChangedStoresWhatWasStored();
    void retypedDaysChangeNothing_data();
    void retypedDaysChangeNothing();
    void daysGiveTheFiguresOfTheFullMonth_data();
    void daysGiveTheFiguresOfTheFullMonth();
    void newEmployeeOfFifteenDaysWithGradeSteps_data();
    void newEmployeeOfFifteenDaysWithGradeSteps();
    void salaryBoxEnteredGivesTheScaleOfTheDays_data();
    void salaryBoxEnteredGivesTheScaleOfTheDays();
    void synchronisationKeepsTheScaleOfEachRecordsDays();
    void synchronisationKeepsSixPercentOfTheNewPay_data();
    void synchronisationKeepsSixPercentOfTheNewPay();
    void newEntryStartsWithNoTax_data();
    void newEntryStartsWithNoTax();
    void pickUnderAnEmptyOfficeRateCompletes();
    void pickCutShortChoosesNothing();
    void rateTypedIsStored_data();
    void rateTypedIsStored();
    void payRunPaysTheDaysOfTheFullMonth();
    void taxCalculatorActsOnlyForItsEmployee();
    void newGradeCalculatorWritesOnlyForItsEmployee();
    void newGradeCalculatorsGradeIsTaken_data();
    void newGradeCalculatorsGradeIsTaken();
    void taxIsOfTheFullMonthWhateverTheDays_data();
    void taxIsOfTheFullMonthWhateverTheDays();
    void pickKeepsTheFullMonthTax_data();
    void pickKeepsTheFullMonthTax();
    void taxReadsThePostAtThePress_data();
    void taxReadsThePostAtThePress();
    void pressTakesTheRegistersFundPercentWhenItChanges();
    void newEmployeesPartMonthThenAFullMonth_data();
    void newEmployeesPartMonthThenAFullMonth();
    void newEntrysTaxCountsTheRationThePayRunPays();
    void arrearsRationTaxedAsThePayRunPaysIt_data();
    void arrearsRationTaxedAsThePayRunPaysIt();
    void storedPartsKeepTheDaysTheirFiguresAreFor_data();
    void storedPartsKeepTheDaysTheirFiguresAreFor();
    void typedDaysWorkThePartsOutAgain_data();
    void typedDaysWorkThePartsOutAgain();
    void daysEarlierVersionsKeptKeepTheirMeaning_data();
    void daysEarlierVersionsKeptKeepTheirMeaning();
    void vacantPostHoldsNoTaxPart();
    void taxSaveStoresThePartsOfTheDaysTheRecordHolds_data();
    void taxSaveStoresThePartsOfTheDaysTheRecordHolds();
    void nextMonthStartsFromEachPartsFullMonth_data();
    void nextMonthStartsFromEachPartsFullMonth();
    void taxSavedOnlyForTheFiguresItWasComputedFrom_data();
    void taxSavedOnlyForTheFiguresItWasComputedFrom();
    void taxReachesTheRecordOnlyThroughASave_data();
    void taxReachesTheRecordOnlyThroughASave();
    void taxSavedAfterTheRegisterIsLoadedAgain_data();
    void taxSavedAfterTheRegisterIsLoadedAgain();
    void pickKnowsAFigureStoredUnderEitherDayRule_data();
    void pickKnowsAFigureStoredUnderEitherDayRule();
    void figuresOfTheDaysReadWithTheCursorInAFigureBox_data();
    void figuresOfTheDaysReadWithTheCursorInAFigureBox();
    void emptiedDaysAreAFullMonth_data();
    void emptiedDaysAreAFullMonth();
    void orderOfTypingGivesTheSameFigures_data();
    void orderOfTypingGivesTheSameFigures();
    void retypedDaysKeepTheRecordsOwnFigures_data();
    void retypedDaysKeepTheRecordsOwnFigures();
    void handSalaryIsAFullMonthFigure_data();
    void handSalaryIsAFullMonthFigure();
    void postWithoutAScaleKeepsItsOwnSalary_data();
    void postWithoutAScaleKeepsItsOwnSalary();
    void zeroDaysSayWhatTheRecordLoses();
    void zeroDaysKeepTheTaxParts_data();
    void zeroDaysKeepTheTaxParts();
    void retirementFundFollowsThePay_data();
    void retirementFundFollowsThePay();
    void remunerationTaxIsTheSumOfTheParts_data();
    void remunerationTaxIsTheSumOfTheParts();
    void everyTaxPartFollowsItsDays_data();
    void everyTaxPartFollowsItsDays();
    void emptiedDaysKeepTheTaxDaysTyped();
    void figureRetypedAsShownIsStored_data();
    void figureRetypedAsShownIsStored();
    void onePostLookupForEveryPath();
};

void TestStaffRegister::loadFillsTheListAndTheBoxes() {
    Gui g;
    frmPersonalSalaryCriteria* w = g.w();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Salary Criteria Entry"));
    QCOMPARE(g.grid()->cols(), ColumnCount);
    QCOMPARE(g.grid()->rows(), 2);
    QCOMPARE(g.cell(0, ColName), QStringLiteral("gfd,y/"));
    QCOMPARE(g.cell(1, ColName), QStringLiteral("hari's"));
    QCOMPARE(g.cell(1, ColSalary), QStringLiteral("30000"));
    QCOMPARE(g.grid()->colWidth(ColId), 0);
    QCOMPARE(g.grid()->cellFontName(1, ColName), QStringLiteral("Preeti"));
    // The promotion-date boxes hold the last record's date.
    QCOMPARE(g.find(QStringLiteral("txtStartDate(0)"))->text(), QStringLiteral("2074"));
    QCOMPARE(g.find(QStringLiteral("txtStartDate(2)"))->text(), QStringLiteral("02"));
    QCOMPARE(g.find<QComboBox>(QStringLiteral("cmbPost"))->findText(kPost) >= 0, true);
    QCOMPARE(g.find<QComboBox>(QStringLiteral("cmbDept"))->count(), 1);
    QVERIFY(g.find<QComboBox>(QStringLiteral("cmbPlaces(0)"))->count() > 0);
    QVERIFY(!g.find<QComboBox>(QStringLiteral("cmbPlaces(0)"))->isEnabled());
    QCOMPARE(g.find<QComboBox>(QStringLiteral("cmbPlaces(0)"))->currentText(), QString());
    QCOMPARE(WindowRegistry::windowState<StaffFormState>().dblNextStaffId, 2.0);
    QVERIFY(g.prompts.messages().isEmpty());
}

void TestStaffRegister::listShowsEveryFigureWhole_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("salary") << int(ColSalary) << "nSalaryScale" << QVariant(1234567.89)
                            << "1234567.89";
    QTest::newRow("grade") << int(ColNewGrade) << "nNewGrade" << QVariant(121219.95) << "121219.95";
    QTest::newRow("provident-fund number")
        << int(ColPersonalNo) << "nPersonalNumber" << QVariant(12345678) << "12345678";
    QTest::newRow("fund percent") << int(ColNaLaPercentage) << "nNaLaPercentage" << QVariant(12.125)
                                  << "12.125";
    QTest::newRow("order") << int(ColOrder) << "nOrder" << QVariant(1234565) << "1234565";
    QTest::newRow("enrolment date")
        << int(ColJoinDate) << "JoinDate" << QVariant("2075.01.01") << "2075.01.01";
}

// A figure or date the list's font draws wider than its column's designed
// width widens the column: none shows with a digit cut off.
void TestStaffRegister::listShowsEveryFigureWhole() {
    QFETCH(int, column);
    QFETCH(QString, stored);
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    Gui g;
    db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET %1 = ? WHERE nId = 1").arg(stored),
                 {value});
    QVERIFY(WindowRegistry::unload<frmPersonalSalaryCriteria>());
    WindowRegistry::show<frmPersonalSalaryCriteria>();
    QCOMPARE(g.cell(1, column), shown);
    const int needed = QFontMetrics(g.grid()->font()).horizontalAdvance(shown);
    QVERIFY2(Twips::toPixels(g.grid()->colWidth(column)) > needed,
             qPrintable(QStringLiteral("%1 px for %2 px")
                            .arg(Twips::toPixels(g.grid()->colWidth(column)))
                            .arg(needed)));
    // A hidden column stays hidden.
    QCOMPARE(g.grid()->colWidth(ColId), 0);
}

// A figure set into a box, from the register's own figures or from another
// window, shows whole: while it is wider than the box in the box's font the
// font is lowered; a figure that fits again has the box's own font.
void TestStaffRegister::boxesShowTheirFiguresWhole() {
    Gui g;
    const std::pair<const char*, QString> figures[] = {
        {"txtRationAmt", QStringLiteral("108.276")}, // a ration split's average
        {"txtNewGrade", QStringLiteral("21219.95")},
        {"txtkalyankista", QStringLiteral("12345.67")},
    };
    for (const auto& [name, figure] : figures) {
        QLineEdit* box = g.find(QLatin1String(name));
        const double own = box->font().pointSizeF();
        box->setText(figure);
        QVERIFY2(TextFit::neededWidth(box) <= box->width(), name);
        QVERIFY2(box->font().pointSizeF() < own, name);
        QCOMPARE(box->text(), figure);
        box->setText(QStringLiteral("60"));
        QCOMPARE(box->font().pointSizeF(), own);
    }
}

void TestStaffRegister::enterFindChangeReorderBlankDelete() {
    Gui g;
    // Enter and save a new employee.
    g.typeNewEmployee(QStringLiteral("gog"), QStringLiteral("Gopal"), QStringLiteral("2002"),
                      QStringLiteral("S-2"));
    QCOMPARE(g.find(QStringLiteral("txtsalaryscale"))->text(), QStringLiteral("30000"));
    g.press(QStringLiteral("cmdUpdate"));
    QCOMPARE(g.prompts.messages(), QStringList{"SUCCESSFUL"});
    QCOMPARE(staffCount(), 2);
    QCOMPARE(stored("tName", 2).toString(), QStringLiteral("gog"));
    QCOMPARE(stored("nOrder", 2).toDouble(), 6.0);
    QCOMPARE(stored("nSalaryScale", 2).toDouble(), 30000.0);
    QCOMPARE(stored("nPersonalNumber", 2).toDouble(), 2002.0);
    QCOMPARE(stored("nAwash", 2).toDouble(), 11.0);
    QCOMPARE(stored("nBidhut", 2).toDouble(), 22.0);
    QCOMPARE(stored("nBrittiBikash", 2).toDouble(), 33.0);
    QCOMPARE(stored("nDays", 2).toDouble(), 30.0);
    QCOMPARE(stored("dStartDate", 2).toString(), QStringLiteral("2075.04.01"));
    QCOMPARE(stored("JoinDate", 2).toString(), QStringLiteral("2070.01.15"));
    // The window loaded afresh: the new record is last, the fields are empty.
    QCOMPARE(g.grid()->rows(), 3);
    QCOMPARE(g.cell(2, ColId), QStringLiteral("2"));
    QCOMPARE(g.cell(2, ColName), QStringLiteral("gog"));
    QCOMPARE(g.find(QStringLiteral("txtName"))->text(), QString());
    QVERIFY(g.find<XPButton>(QStringLiteral("cmdUpdate"))->enabledValue());
    g.prompts.clear();

    // Find it by its English name and choose it.
    g.type(QStringLiteral("txtFindEng"), QStringLiteral("gop"));
    QCOMPARE(g.grid()->row(), 2);
    g.clickCell(2, ColSalary);
    QCOMPARE(g.find(QStringLiteral("txtName"))->text(), QStringLiteral("gog"));
    QCOMPARE(g.find(QStringLiteral("txtAwas"))->text(), QStringLiteral("11"));
    QCOMPARE(g.find(QStringLiteral("txtStartDate(5)"))->text(), QStringLiteral("2070"));
    QVERIFY(!g.find<XPButton>(QStringLiteral("cmdUpdate"))->enabledValue());
    QCOMPARE(WindowRegistry::windowState<StaffFormState>().dblSelectedStaffId, 2.0);
    QCOMPARE(WindowRegistry::windowState<StaffFormState>().dblSelectedRow, 2.0);

    // Change it.
    g.type(QStringLiteral("txtAwas"), QStringLiteral("44"));
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QCOMPARE(stored("nAwash", 2).toDouble(), 44.0);
    QCOMPARE(stored("tName", 2).toString(), QStringLiteral("gog"));
    QCOMPARE(g.cell(g.rowOf(2), 21), QStringLiteral("44"));
    g.prompts.clear();

    // Reorder: Gopal's order typed as 0 puts him first.
    g.clickCell(2, ColSalary);
    QTest::keyClick(g.grid()->view(), Qt::Key_Return);
    QLineEdit* editor = g.find(QStringLiteral("txtOrderId(1)"));
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->text(), QStringLiteral("6"));
    QTest::keyClicks(editor, QStringLiteral("0"));
    g.clickCell(1, ColSalary); // back in the list: the typed order goes into its cell
    QVERIFY(!editor->isVisible());
    QCOMPARE(g.cell(2, ColOrder), QStringLiteral("0"));
    g.press(QStringLiteral("cmdSetOrder"));
    QCOMPARE(g.prompts.messages(), QStringList{"successfully set"});
    QCOMPARE(stored("nOrder", 2).toDouble(), 0.0);
    QCOMPARE(stored("nOrder", 1).toDouble(), 1.0);
    QCOMPARE(g.cell(1, ColId), QStringLiteral("2"));
    QCOMPARE(g.cell(1, ColSerial), QStringLiteral("1"));
    QCOMPARE(g.cell(2, ColId), QStringLiteral("1"));
    g.prompts.clear();

    // Blank it: it stays in the list as a vacant post.
    g.clickCell(1, ColSalary);
    g.prompts.answer(Prompts::Answer::Yes);
    g.press(QStringLiteral("cmdKhali"));
    QCOMPARE(g.prompts.texts(), QStringList{"Are you sure to blank this row"});
    QCOMPARE(stored("tName", 2).toString(), QString());
    QCOMPARE(stored("tPost", 2).toString(), kPost);
    QCOMPARE(stored("dStartDate", 2).toString(), VacantBsDate);
    QCOMPARE(stored("nAwash", 2).toDouble(), 0.0);
    QCOMPARE(stored("nOrder", 2).toDouble(), 0.0);
    QCOMPARE(g.find(QStringLiteral("txtName"))->text(), QString());
    QCOMPARE(g.cell(1, ColName), QStringLiteral("gog")); // the list is not reloaded
    g.prompts.clear();

    // Delete it: a wrong password deletes nothing, the right one does.
    g.prompts.answerText(QStringLiteral("Velmar5860"));
    g.press(QStringLiteral("cmdDelete"));
    QCOMPARE(g.prompts.messages(), QStringList{"Invalid Password"});
    QCOMPARE(g.prompts.shown().first().title, QStringLiteral("Permission Password"));
    QVERIFY(g.prompts.shown().first().masked);
    QCOMPARE(staffCount(), 2);
    g.prompts.clear();
    g.prompts.answerText(QStringLiteral("velmar5860"));
    g.press(QStringLiteral("cmdDelete"));
    QCOMPARE(g.prompts.messages(), QStringList{"Deleted Successfully"});
    QCOMPARE(staffCount(), 1);
    QVERIFY(!stored("nId", 2).isValid());
    QCOMPARE(g.grid()->rows(), 2);
    QCOMPARE(g.cell(1, ColId), QStringLiteral("1"));
    QCOMPARE(g.cell(1, ColSerial), QStringLiteral("1"));
}

void TestStaffRegister::refusedSavesStoreNothing_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("personal number held by Hari") << "txtPersonalNo"
                                                  << "1001"
                                                  << "Already Assigned Provident Fund No. to Hari.";
    // A number box that holds something else names itself.
    QTest::newRow("amount that is not a number")
        << "txtAwas"
        << "12x"
        << "The housing deduction must be a number of 0 or more: \"12x\".";
    QTest::newRow("salary below 0") << "txtsalaryscale"
                                    << "-5"
                                    << "The salary scale must be a number of 0 or more: \"-5\".";
    QTest::newRow("instalment 1e999")
        << "txtHome"
        << "1e999"
        << "The home loan instalment must be a number of 0 or more: \"1e999\".";
    QTest::newRow("ration days 1e16")
        << "txtRationDays"
        << "1e16"
        << "The ration days must be a whole number of days from 0 to 32: \"1e16\".";
    QTest::newRow("allowance in letters")
        << "txtSthaniyaBhatta"
        << "abc"
        << "The local allowance must be a number of 0 or more: \"abc\".";
    QTest::newRow("missing name") << "txtName"
                                  << ""
                                  << "Name not entered";
}

void TestStaffRegister::refusedSavesStoreNothing() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Gui g;
    g.typeNewEmployee(QStringLiteral("gog"), QStringLiteral("Gopal"), QStringLiteral("2002"),
                      QStringLiteral("S-2"));
    g.find(field)->clear();
    g.type(field, typed);
    g.press(QStringLiteral("cmdUpdate"));
    QCOMPARE(g.prompts.messages(), QStringList{message});
    QCOMPARE(staffCount(), 1);
    QCOMPARE(g.grid()->rows(), 2); // not reloaded
    // What was typed stays for the user to correct.
    QCOMPARE(g.find(field)->text(), typed);
    if (message.startsWith(QLatin1String("The "))) {
        // The box named has the focus, its text selected.
        QCOMPARE(g.w()->focusWidget(), g.find(field));
        QCOMPARE(g.find(field)->selectedText(), typed);
    }
    if (message.startsWith(QLatin1String("Already"))) {
        // The name search shows the employee who holds the number.
        QCOMPARE(g.find(QStringLiteral("txtFind"))->text(), QStringLiteral("hari's"));
        QCOMPARE(g.grid()->row(), 1);
    }
}

void TestStaffRegister::dayProrationWhileTyping() {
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

void TestStaffRegister::nothingChosenIsSaid() {
    Gui g;
    WindowRegistry::windowState<StaffFormState>().dblCurrentStaffId = 1; // from an earlier load
    g.press(QStringLiteral("cmdChange"));
    g.press(QStringLiteral("cmdKhali"));
    g.press(QStringLiteral("cmdDelete"));
    QCOMPARE(g.prompts.messages(), QStringList(3, StaffCommands::NothingChosen));
    QCOMPARE(stored("tName", 1).toString(), QStringLiteral("hari@#$s"));
}

void TestStaffRegister::printOpensTheRegisterWorkbook() {
    Gui g;
    g.press(QStringLiteral("cmdPrint"));
    QVERIFY(g.prompts.messages().isEmpty());
    QCOMPARE(g.opener.opened.size(), 1);
    QVERIFY(QFile::exists(g.opener.opened.first()));
}

void TestStaffRegister::openersCheckTheirFields() {
    Gui g;
    g.find<QPushButton>(QStringLiteral("cmdParishramiKar"))->click();
    g.type(QStringLiteral("txtName"), QStringLiteral("ram"));
    QTest::keyClick(g.find(QStringLiteral("txtGradeCount")), Qt::Key_Return);
    g.typeInList(QStringLiteral("cmbPost"), kPost);
    // The post gives its scale; the box emptied by hand asks for the salary.
    QLineEdit* salary = g.find(QStringLiteral("txtsalaryscale"));
    QCOMPARE(salary->text(), QStringLiteral("30000"));
    salary->setFocus();
    salary->selectAll();
    QTest::keyClick(salary, Qt::Key_Delete);
    g.find<QPushButton>(QStringLiteral("cmdParishramiKar"))->click();
    QCOMPARE(g.prompts.messages(),
             (QStringList{"Please enter name", "Please enter post", "Please enter salary"}));
    g.find(QStringLiteral("txtsalaryscale"))->setText(QStringLiteral(" "));
    g.find<QPushButton>(QStringLiteral("cmdParishramiKar"))->click();
    QWidget* tax = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("frmTax"))
            tax = top;
    QVERIFY(tax && tax->isVisible());
    QCOMPARE(tax->windowTitle(), QStringLiteral("Tax Calculator"));
    QVERIFY(g.find(QStringLiteral("txtNaLaNo"))->hasFocus());
    tax->close();

    g.prompts.clear();
    g.find<QPushButton>(QStringLiteral("Command2"))->click();
    QCOMPARE(g.prompts.messages(), QStringList{"Please enter proper data"});
}

void TestStaffRegister::escClosesTheWindow() {
    Gui g;
    g.type(QStringLiteral("txtName"), QStringLiteral("ram"));
    QTest::keyClick(g.find(QStringLiteral("txtName")), Qt::Key_Escape);
    QVERIFY(!WindowRegistry::isLoaded<frmPersonalSalaryCriteria>());
}

// The row the view shows selected, whole, and scrolled into sight; -1 for none.
static int shownRow(FlexGrid* g) {
    QTableView* v = g->view();
    QItemSelectionModel* sm = v->selectionModel();
    const int fr = g->fixedRows();
    for (int r = 0; r < v->model()->rowCount(); ++r) {
        if (!sm->isRowSelected(r, QModelIndex()))
            continue;
        const QRect cell = v->visualRect(v->model()->index(r, 1));
        return v->viewport()->rect().contains(cell) ? r + fr : -2;
    }
    return -1;
}

void TestStaffRegister::searchesShowTheWholeRowSelected_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::newRow("serial") << "txtSNn"
                            << "27";
    QTest::newRow("computer code") << "txtCCode"
                                   << "7027";
    QTest::newRow("name") << "txtFind"
                          << "gfd27";
    QTest::newRow("English name") << "txtFindEng"
                                  << "NAME27";
}

void TestStaffRegister::searchesShowTheWholeRowSelected() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    Gui g;
    for (int id = 2; id <= 40; ++id)
        insertStaffRow(id, kPost, kBranch,
                       {{"nOrder", id},
                        {"tName", QStringLiteral("gfd%1").arg(id)},
                        {"tEngName", QStringLiteral("Name%1").arg(id)},
                        {"Computer_Code", 7000 + id},
                        {"nPersonalNumber", 5000 + id},
                        {"tSanketNo", QStringLiteral("S-%1").arg(id)}});
    g.press(QStringLiteral("cmdRefresh"));
    QCOMPARE(g.grid()->rows(), 41);

    g.type(box, typed);
    QCOMPARE(g.grid()->row(), 27);
    QCOMPARE(shownRow(g.grid()), 27);
    QCOMPARE(QApplication::focusWidget(), g.find(box)); // the focus stays in the box

    // A save refused for a number another employee holds shows that employee.
    g.typeNewEmployee(QStringLiteral("gog"), QStringLiteral("Gopal"), QStringLiteral("5033"),
                      QStringLiteral("S-99"));
    g.press(QStringLiteral("cmdUpdate"));
    QCOMPARE(g.prompts.messages(), QStringList{"Already Assigned Provident Fund No. to Name33."});
    QCOMPARE(shownRow(g.grid()), 33);
}

void TestStaffRegister::opensWithTheFocusOnTheName() {
    Gui g;
    QLineEdit* name = g.find(QStringLiteral("txtName"));
    QTRY_COMPARE(QApplication::focusWidget(), name);
    // A save loads the window afresh, with the focus on the name again.
    g.typeNewEmployee(QStringLiteral("gog"), QStringLiteral("Gopal"), QStringLiteral("2002"),
                      QStringLiteral("S-2"));
    g.press(QStringLiteral("cmdUpdate"));
    QCOMPARE(g.prompts.messages(), QStringList{"SUCCESSFUL"});
    QTRY_COMPARE(QApplication::focusWidget(), g.find(QStringLiteral("txtName")));
    QVERIFY(!g.find<QCheckBox>(QStringLiteral("chkNagrikLaganiKosh"))->hasFocus());
}

// A refused save leaves the days box prorating the salary, so the record
// saved after the correction holds the prorated salary, not 0.
void TestStaffRegister::refusedSaveKeepsTheDayProration() {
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

void TestStaffRegister::typingIntoAFullDateBoxReplacesIt() {
    Gui g;
    QLineEdit* year = g.find(QStringLiteral("txtStartDate(0)"));
    QCOMPARE(year->text(), QStringLiteral("2074")); // the last record's date
    // A click puts the cursor after the text; typing still replaces it.
    QTest::mouseClick(year, Qt::LeftButton, {}, QPoint(year->width() - 4, year->height() / 2));
    QVERIFY(year->hasFocus());
    QVERIFY(!year->hasSelectedText());
    QTest::keyClicks(year, QStringLiteral("2080"));
    QCOMPARE(year->text(), QStringLiteral("2080"));
    // A part not yet full is typed on as usual.
    QLineEdit* month = g.find(QStringLiteral("txtStartDate(1)"));
    month->setFocus();
    month->clear();
    QTest::keyClicks(month, QStringLiteral("0"));
    QTest::keyClicks(month, QStringLiteral("5"));
    QCOMPARE(month->text(), QStringLiteral("05"));

    // A date refused names the date and puts the focus on the part it means.
    g.typeNewEmployee(QStringLiteral("gog"), QStringLiteral("Gopal"), QStringLiteral("2002"),
                      QStringLiteral("S-2"));
    g.find(QStringLiteral("txtStartDate(5)"))->setText(QStringLiteral("207"));
    g.press(QStringLiteral("cmdUpdate"));
    QCOMPARE(g.prompts.messages(),
             QStringList{"The enrolment date must be a day of the Bikram Sambat calendar from "
                         "2000 to 2083: \"207/01/15\"."});
    QCOMPARE(QApplication::focusWidget(), g.find(QStringLiteral("txtStartDate(5)")));
    g.prompts.clear();
    g.find(QStringLiteral("txtStartDate(5)"))->setText(QStringLiteral("2083"));
    g.find(QStringLiteral("txtStartDate(4)"))->setText(QStringLiteral("08"));
    g.find(QStringLiteral("txtStartDate(3)"))->setText(QStringLiteral("30"));
    g.press(QStringLiteral("cmdUpdate"));
    QCOMPARE(g.prompts.messages(),
             QStringList{"The enrolment date must be a day of the Bikram Sambat calendar from "
                         "2000 to 2083: \"2083/08/30\"."});
    QCOMPARE(QApplication::focusWidget(), g.find(QStringLiteral("txtStartDate(3)")));
}

// A book number is a code: "1.2.3" is stored and shown back as typed, not as
// the number 1.2.
void TestStaffRegister::homeLoanBookNumberKeepsItsDots() {
    Gui g;
    g.typeNewEmployee(QStringLiteral("gog"), QStringLiteral("Gopal"), QStringLiteral("2002"),
                      QStringLiteral("S-2"));
    g.type(QStringLiteral("txtBook"), QStringLiteral("1.2.3"));
    g.press(QStringLiteral("cmdUpdate"));
    QCOMPARE(g.prompts.messages(), QStringList{"SUCCESSFUL"});
    QCOMPARE(stored("homeloanbookno", 2).toString(), QStringLiteral("1.2.3"));
    g.clickCell(g.rowOf(2), ColName);
    QCOMPARE(g.find(QStringLiteral("txtBook"))->text(), QStringLiteral("1.2.3"));
}

// A change refused for a number box leaves the stored record as it was.
void TestStaffRegister::refusedChangeKeepsTheRecord() {
    Gui g;
    const QStringList before = record();
    g.clickCell(1, ColName);
    g.type(QStringLiteral("txtkalyankista"), QStringLiteral("-500"));
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(),
             QStringList{"The welfare loan instalment must be a number of 0 or more: \"-500\"."});
    QCOMPARE(g.w()->focusWidget(), g.find(QStringLiteral("txtkalyankista")));
    QCOMPARE(record(), before);
}

void TestStaffRegister::typedBoxRefusedOnceByName_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString days =
        QStringLiteral("The salary days must be a whole number of days from 0 to 32: \"%1\".");
    const QString count =
        QStringLiteral("The grade count must be a whole number of 0 or more: \"%1\".");
    QTest::newRow("days -1") << "txtDays"
                             << "-1" << days.arg("-1");
    QTest::newRow("days in letters") << "txtDays"
                                     << "abc" << days.arg("abc");
    QTest::newRow("grade count -1") << "txtGradeCount"
                                    << "-1" << count.arg("-1");
    QTest::newRow("grade count in letters") << "txtGradeCount"
                                            << "xy" << count.arg("xy");
    QTest::newRow("tax days with a fraction")
        << "txtonepercentdays"
        << "30.5"
        << "The days of the one-percent tax must be a whole number of days from 0 to 32: "
           "\"30.5\".";
}

// Typed key by key, a box that holds no usable number says nothing and leaves
// the amounts worked out from it; the change names it once, and choosing the
// employee again leaves no refusal behind.
void TestStaffRegister::typedBoxRefusedOnceByName() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Gui g;
    const QStringList before = record();
    g.clickCell(1, ColName);
    const QString salary = g.find(QStringLiteral("txtsalaryscale"))->text();
    const QString grade = g.find(QStringLiteral("txtNewGrade"))->text();
    g.type(box, typed);
    QCOMPARE(g.prompts.messages(), QStringList());
    if (!typed.at(0).isDigit()) {
        QCOMPARE(g.find(QStringLiteral("txtsalaryscale"))->text(), salary);
        QCOMPARE(g.find(QStringLiteral("txtNewGrade"))->text(), grade);
    }
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{message});
    QCOMPARE(g.w()->focusWidget(), g.find(box));
    QCOMPARE(record(), before);

    g.prompts.clear();
    g.clickCell(1, ColName);
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
}

// The register's frame is closed while a refusal of its save is up: the save
// ends on a living window, which goes only after it, and nothing is stored.
void TestStaffRegister::closedUnderItsOwnMessage() {
    Gui g;
    g.typeNewEmployee(QStringLiteral("gog"), QStringLiteral("Gopal"), QStringLiteral("2002"),
                      QStringLiteral("S-2"));
    g.type(QStringLiteral("txtSthaniyaBhatta"), QStringLiteral("abc"));
    QPointer<frmPersonalSalaryCriteria> reg = g.w();
    QPointer<QMdiSubWindow> frame;
    for (QMdiSubWindow* sub : WindowRegistry::mdiArea()->subWindowList())
        if (sub->widget() == reg)
            frame = sub;
    QVERIFY(frame);
    {
        UnderRealBox box([&] {
            QVERIFY(frame->close());
            QVERIFY(!g.w());
        });
        g.press(QStringLiteral("cmdUpdate"));
        QVERIFY(box.boxes() >= 1);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!reg);
    QVERIFY(!frame);
    QCOMPARE(staffCount(), 1);
}

void TestStaffRegister::pickedAndChangedStoresWhatWasStored_data() {
    QTest::addColumn<int>("id");
    for (int i = 0; i < variedRecords().size(); ++i)
        QTest::newRow(variedRecords().at(i).first) << i + 2;
}

// The accountant picks a record in the list and presses Change without
// touching a box: every record and the month's pay stay exactly as they were.
void TestStaffRegister::pickedAndChangedStoresWhatWasStored() {
    QFETCH(int, id);
    Gui g;
    for (int i = 0; i < variedRecords().size(); ++i)
        insertRecord(i + 2, variedRecords().at(i).second);
    g.press(QStringLiteral("cmdRefresh"));
    const QStringList storedBefore = wholeRegister();
    const QStringList sheetBefore = paySheet();

    // The record above it is picked first, so the boxes hold another
    // employee's values when this one is copied in.
    const int row = g.rowOf(id);
    g.clickCell(row - 1, ColName);
    g.clickCell(row, ColName);
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QCOMPARE(wholeRegister(), storedBefore);
    QCOMPARE(paySheet(), sheetBefore);
}

void TestStaffRegister::retypedDaysChangeNothing_data() {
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
void TestStaffRegister::retypedDaysChangeNothing() {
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

void TestStaffRegister::daysGiveTheFiguresOfTheFullMonth_data() {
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
void TestStaffRegister::daysGiveTheFiguresOfTheFullMonth() {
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

void TestStaffRegister::newEmployeeOfFifteenDaysWithGradeSteps_data() {
    QTest::addColumn<bool>("daysFirst");
    QTest::newRow("steps, then days") << false;
    QTest::newRow("days, then steps") << true;
}

// A new employee of the post of 30000 and 1000 a step: two steps are 2000 a
// month, 15 days of it 15 x 66.67.
void TestStaffRegister::newEmployeeOfFifteenDaysWithGradeSteps() {
    QFETCH(bool, daysFirst);
    Gui g;
    g.typeNewEmployee(QStringLiteral("gog"), QStringLiteral("Gopal"), QStringLiteral("2002"),
                      QStringLiteral("S-2"));
    if (daysFirst)
        g.type(QStringLiteral("txtDays"), QStringLiteral("15"));
    g.type(QStringLiteral("txtGradeCount"), QStringLiteral("2"));
    if (!daysFirst) {
        QCOMPARE(g.find(QStringLiteral("txtNewGrade"))->text(), QStringLiteral("2000"));
        g.type(QStringLiteral("txtDays"), QStringLiteral("15"));
    }
    QCOMPARE(g.find(QStringLiteral("txtNewGrade"))->text(), QStringLiteral("1000.05"));
    g.press(QStringLiteral("cmdUpdate"));
    QCOMPARE(g.prompts.messages(), QStringList{"SUCCESSFUL"});
    QCOMPARE(storedNumber("nSalaryScale", 2), 15000.0);
    QCOMPARE(storedNumber("nNewGrade", 2), 1000.05);
    QCOMPARE(storedNumber("gradecount", 2), 2.0);
    QCOMPARE(storedNumber("nDays", 2), 15.0);
}

void TestStaffRegister::salaryBoxEnteredGivesTheScaleOfTheDays_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<QString>("scale");  // shown while the user is in the box
    QTest::addColumn<QString>("salary"); // for the days, once the box is left
    QTest::newRow("15 days, clicked") << kFifteenDays << false << "21330"
                                      << "10665";
    QTest::newRow("15 days, by Enter") << kFifteenDays << true << "21330"
                                       << "10665";
    QTest::newRow("1 day, clicked") << kOneDay << false << "31570"
                                    << "1052.33";
    QTest::newRow("30 days, by Enter") << kThirtyDays << true << "36610"
                                       << "36610";
}

// Entering the salary box reloads the post's scale, a full month's, which the
// box shows while the user is in it; left, it shows the scale for the days
// beside it, and a change then stores the record as it was.
void TestStaffRegister::salaryBoxEnteredGivesTheScaleOfTheDays() {
    QFETCH(int, id);
    QFETCH(bool, byEnter);
    Gui g;
    addPayFixture(g);
    const QStringList before = wholeRegister();
    g.clickCell(g.rowOf(id), ColName);
    QLineEdit* salary = g.find(QStringLiteral("txtsalaryscale"));
    salary->setText(QStringLiteral("1")); // so a reload shows
    if (byEnter) {
        QLineEdit* loan = g.find(QStringLiteral("txtKaSamSapati"));
        loan->setFocus();
        QTest::keyClick(loan, Qt::Key_Return);
    } else {
        QTest::mouseClick(salary, Qt::LeftButton, {}, salary->rect().center());
    }
    QVERIFY(salary->hasFocus());
    QTEST(salary->text(), "scale");
    QTest::keyClick(salary, Qt::Key_Tab);
    QTEST(salary->text(), "salary");
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QCOMPARE(wholeRegister(), before);
}

// With the scales as they are, the scale window's synchronisation leaves
// every record of 30, 15 and 1 days as it stands.
void TestStaffRegister::synchronisationKeepsTheScaleOfEachRecordsDays() {
    Gui g;
    addPayFixture(g);
    db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET nSalaryScale = 1"));
    frmTalabScaleFix* w = WindowRegistry::show<frmTalabScaleFix>();
    QTest::mouseClick(w->cmdSynchronize, Qt::LeftButton, {}, w->cmdSynchronize->rect().center());
    QCOMPARE(g.prompts.messages(), QStringList{"Updated Successfully"});
    QCOMPARE(storedNumber("nSalaryScale", 1), 30000.0);
    QCOMPARE(storedNumber("nSalaryScale", kThirtyDays), 36610.0);
    QCOMPARE(storedNumber("nSalaryScale", kFifteenDays), 10665.0);
    QCOMPARE(storedNumber("nSalaryScale", kOneDay), 1052.33);
    WindowRegistry::unload<frmTalabScaleFix>();
}

void TestStaffRegister::synchronisationKeepsSixPercentOfTheNewPay_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("steps"); // as Gui::act takes them, then a change
    QTest::addColumn<double>("ticked");     // the contribution stored by the change
    QTest::addColumn<double>("synchronised");
    QTest::addColumn<double>("fifteenDays"); // picked again and put on 15 days
    // 6 % of 36610 + 2440 is 2343; of 40000 + 2440, 2546.40; for 15 days, of
    // 20000 + 1219.95.
    QTest::newRow("6 % of the pay")
        << kThirtyDays << QStringList{"tick"} << 2343.0 << 2546.4 << 1273.2;
    // On 15 days already: 6 % of 10665 + 591.75 + 1066.5, then of 20000 +
    // 591.75 + 1066.5.
    QTest::newRow("a technical grade in the pay, 15 days")
        << kFifteenDays << QStringList{"tick"} << 739.4 << 1299.5 << 1299.5;
    QTest::newRow("an amount typed")
        << kThirtyDays << QStringList{"tick", "retirement:2000"} << 2000.0 << 2000.0 << 1000.0;
}

// A member's 6 % follows the pay the scale window's synchronisation gives
// him: the officer's and the assistant's posts raised to 40000, each record
// holds 6 % of its new pay for its days, and a pick takes it for 6 %, not for
// an amount typed, so his 15 days pay 6 % of the pay of 15 days. An amount
// typed stays as typed.
void TestStaffRegister::synchronisationKeepsSixPercentOfTheNewPay() {
    QFETCH(int, id);
    QFETCH(QStringList, steps);
    Gui g;
    addPayFixture(g);
    g.pickAndAct(id, steps);
    g.press(QStringLiteral("cmdChange"));
    QTEST(storedNumber("nNirbrittibharan", id), "ticked");

    frmTalabScaleFix* w = WindowRegistry::show<frmTalabScaleFix>();
    for (int r = 1; r < w->MSFlexGrid1->rows(); ++r) {
        const QString post = w->MSFlexGrid1->textMatrix(r, 1);
        if (post != kOfficer && post != kAssistant)
            continue;
        clickCell(w->MSFlexGrid1, r, 1);
        w->txtSalaryScale->setText(QStringLiteral("40000"));
        QTest::mouseClick(w->cmdChange, Qt::LeftButton, {}, w->cmdChange->rect().center());
        w = WindowRegistry::loaded<frmTalabScaleFix>();
    }
    g.prompts.clear();
    QTest::mouseClick(w->cmdSynchronize, Qt::LeftButton, {}, w->cmdSynchronize->rect().center());
    WindowRegistry::unload<frmTalabScaleFix>();
    QCOMPARE(g.prompts.messages(), QStringList{"Updated Successfully"});
    QTEST(storedNumber("nNirbrittibharan", id), "synchronised");

    g.press(QStringLiteral("cmdRefresh"));
    g.clickCell(g.rowOf(id), ColName);
    QTEST(g.find(QStringLiteral("txtNirbrittibharan"))->text().toDouble(), "synchronised");
    g.setDays(QStringLiteral("15"));
    g.prompts.clear();
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QTEST(storedNumber("nNirbrittibharan", id), "fifteenDays");

    // The pay run pays what the register stores, and deducts it twice.
    const PayRun::Result r = asharPay();
    const QString eng = QStringLiteral("Name%1").arg(id);
    QTEST(payCell(r, eng, PaySheet::ColPension), "fifteenDays");
    QCOMPARE(payCell(r, eng, PaySheet::ColPensionDeduction),
             2 * storedNumber("nNirbrittibharan", id));
    QCOMPARE(payCell(r, eng, PaySheet::ColSalary), 20000.0);
}

void TestStaffRegister::newEntryStartsWithNoTax_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("refresh") << "refresh";
    QTest::newRow("reopened") << "reopen";
    QTest::newRow("after a change") << "change";
    QTest::newRow("blanked") << "blank";
}

// The employee picked last has a one-percent tax of 195.16; the employee
// entered next (or the record blanked) has none, whatever the days, and the
// tax and new-grade calculators opened from the one before act on neither.
void TestStaffRegister::newEntryStartsWithNoTax() {
    QFETCH(QString, way);
    Gui g;
    addPayFixture(g);
    g.clickCell(g.rowOf(kThirtyDays), ColName);
    QCOMPARE(g.find(QStringLiteral("txtonepercenttax"))->text(), QStringLiteral("195.16"));
    frmTax* tax = g.openTaxCalculator();
    g.find<QPushButton>(QStringLiteral("cmdNewGradeCalculator"))->click();
    frmNewGradeCalculator* grade = WindowRegistry::loaded<frmNewGradeCalculator>();
    grade->txtOldGrade->setText(QStringLiteral("3660"));
    QCOMPARE(grade->txtGradeFinal->text(), QStringLiteral("3660"));
    // Each says what happened to the entry it was opened for.
    auto calculatorsRefuse = [&](EntryShown shown) {
        g.prompts.clear();
        g.pressIn(tax, "cmdjGetEmp");
        QTest::mouseClick(grade->cmdThikCha, Qt::LeftButton, {},
                          grade->cmdThikCha->rect().center());
        QCOMPARE(g.prompts.messages(),
                 (QStringList{TaxSave::notShownComputeMessage(shown, {QString(), kThirtyDays}),
                              frmNewGradeCalculator::notShownMessage(shown, {kThirtyDays})}));
        g.prompts.clear();
    };
    if (way == QLatin1String("refresh") || way == QLatin1String("reopen")) {
        g.loadAgain(way);
    } else if (way == QLatin1String("change")) {
        g.press(QStringLiteral("cmdChange"));
    } else {
        g.prompts.answer(Prompts::Answer::Yes);
        g.press(QStringLiteral("cmdKhali"));
        calculatorsRefuse(EntryShown::Blanked);
        g.type(QStringLiteral("txtDays"), QStringLiteral("15"));
        QCOMPARE(g.find(QStringLiteral("txtonepercenttax"))->text(), QStringLiteral("0"));
        QCOMPARE(g.find(QStringLiteral("txtparishramikKar"))->text(), QStringLiteral("0"));
        QCOMPARE(g.find(QStringLiteral("txtNewGrade"))->text(), QStringLiteral("0"));
        return;
    }
    calculatorsRefuse(EntryShown::LoadedAgain);
    QCOMPARE(g.find(QStringLiteral("txtNewGrade"))->text(), QString());
    g.typeNewEmployee(QStringLiteral("gog"), QStringLiteral("Gopal"), QStringLiteral("2999"),
                      QStringLiteral("S-9"));
    g.type(QStringLiteral("txtDays"), QStringLiteral("15"));
    QCOMPARE(g.find(QStringLiteral("txtonepercenttax"))->text(), QStringLiteral("0"));
    QCOMPARE(g.find(QStringLiteral("txtFifteenPercent"))->text(), QStringLiteral("0"));
    QCOMPARE(g.find(QStringLiteral("txtparishramikKar"))->text(), QStringLiteral("0"));
    g.press(QStringLiteral("cmdUpdate"));
    QCOMPARE(g.prompts.messages(), QStringList{"SUCCESSFUL"});
    const double id =
        db().scalar(QStringLiteral("SELECT nId FROM tbl_StaffInformation WHERE tEngName = 'Gopal'"))
            .toDouble();
    QCOMPARE(storedNumber("nOnePercentTax", id), 0.0);
    QCOMPARE(storedNumber("nParishramikKar", id), 0.0);
    QCOMPARE(storedNumber("nNewGrade", id), 0.0);
    QCOMPARE(storedNumber("nSalaryScale", id), 15000.0);
}

// An office that has no ration rate yet: each pick completes with an empty
// rate box, and a change stores the record picked, nothing of the one before.
void TestStaffRegister::pickUnderAnEmptyOfficeRateCompletes() {
    Gui g;
    addPayFixture(g);
    db().execute(QStringLiteral("UPDATE tblAccountantInfo SET tRasanScale = NULL"));
    const QStringList before = wholeRegister();
    g.clickCell(g.rowOf(kFifteenDays), ColName);
    g.clickCell(g.rowOf(kThirtyDays), ColName);
    QCOMPARE(g.prompts.messages(),
             QStringList(2, "Fix Rasan Scale. Tools->Options->Accountant Information"));
    QCOMPARE(g.find(QStringLiteral("txtRationAmt"))->text(), QString());
    QCOMPARE(g.find(QStringLiteral("txtOfficialNo"))->text(), QStringLiteral("R-2"));
    QCOMPARE(g.find(QStringLiteral("txtBimaNo"))->text(), QStringLiteral("5"));
    g.prompts.clear();
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QCOMPARE(wholeRegister(), before);
}

// A pick that fails half-way chooses nothing: the change refuses as with no
// pick, and neither record takes the other's values.
void TestStaffRegister::pickCutShortChoosesNothing() {
    Gui g;
    addPayFixture(g);
    const QStringList before = wholeRegister();
    g.clickCell(g.rowOf(kFifteenDays), ColName);
    // The office's rate cannot be read: the pick of a record without a rate
    // of its own fails after the record's first boxes are in.
    db().execute(QStringLiteral("ALTER TABLE tblAccountantInfo RENAME TO tblAccountantInfoGone"));
    g.clickCell(g.rowOf(kThirtyDays), ColName);
    QCOMPARE(g.prompts.messages().size(), 1);
    g.prompts.clear();
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{StaffCommands::NothingChosen});
    QCOMPARE(WindowRegistry::windowState<StaffFormState>().dblSelectedStaffId, 0.0);
    db().execute(QStringLiteral("ALTER TABLE tblAccountantInfoGone RENAME TO tblAccountantInfo"));
    QCOMPARE(wholeRegister(), before);
}

void TestStaffRegister::rateTypedIsStored_data() {
    QTest::addColumn<QString>("typed"); // empty: the box left as the pick shows it
    QTest::addColumn<QString>("stored");
    QTest::newRow("the office's rate typed") << "60"
                                             << "60";
    QTest::newRow("another rate typed") << "75"
                                        << "75";
    QTest::newRow("the office's rate left") << ""
                                            << "0";
}

// A record with no rate of its own shows the office's 60; a rate typed into
// the box is the record's own, even the office's.
void TestStaffRegister::rateTypedIsStored() {
    QFETCH(QString, typed);
    Gui g;
    addPayFixture(g);
    g.clickCell(g.rowOf(kFifteenDays), ColName);
    QCOMPARE(g.find(QStringLiteral("txtRationAmt"))->text(), QStringLiteral("60"));
    if (!typed.isEmpty())
        g.type(QStringLiteral("txtRationAmt"), typed);
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QTEST(stored("RationAmt", kFifteenDays).toString(), "stored");
}

// Staff entered for a full month and put on fewer days in the register are
// paid those days of the month: the day rule's share of the scale and grades,
// of a salary of their own or typed by hand, and of the retirement fund.
void TestStaffRegister::payRunPaysTheDaysOfTheFullMonth() {
    Gui g;
    addPayFixture(g);
    auto setDays = [&g](int id, const char* days, bool retirementFund = false) {
        g.clickCell(g.rowOf(id), ColName);
        g.find(QStringLiteral("txtDays"))->clear();
        g.type(QStringLiteral("txtDays"), QLatin1String(days));
        if (retirementFund)
            g.find<QCheckBox>(QStringLiteral("chkNirbrittibharan"))->click();
        g.press(QStringLiteral("cmdChange"));
    };
    // All on a full month first, then put on their days through the boxes.
    for (int id : {kFifteenDays, kOneDay, kOwnSalary})
        setDays(id, "30");
    QCOMPARE(storedNumber("nSalaryScale", kFifteenDays), 21330.0);
    QCOMPARE(storedNumber("nNewGrade", kOneDay), 900.0);
    QCOMPARE(storedNumber("nSalaryScale", kOwnSalary), 21330.0);
    for (const auto& [id, days] : {std::pair{kFifteenDays, "15"}, std::pair{kOneDay, "1"},
                                   std::pair{kOwnSalary, "15"}, std::pair{kHandSalary, "15"}})
        setDays(id, days);
    setDays(kThirtyDays, "15", true);
    QCOMPARE(g.prompts.messages(), QStringList(8, "Updated successfully"));

    const PayRun::Result r = asharPay();
    struct Expected {
        const char* eng;
        double salary, technicalGrade, grade, retirementFund;
    };
    // 15 days: 15 x 36610 / 30 and 15 x 81.33, 6 % of them (1171.497) to
    // the paisa; 15 x 21330 / 30, technical grade 15 x 39.45 (by 365 days),
    // grade 15 x 71.10. 1 day: 31570 / 30 and 900 / 30. 15 days of an own
    // 21330 and of 40000 typed by hand, one step of 1220: 15 x 40.67.
    const Expected expected[] = {{"Name2", 18305, 0, 1219.95, 1171.5},
                                 {"Name3", 10665, 591.75, 1066.5, 0},
                                 {"Name4", 1052.33, 0, 30, 0},
                                 {"Name5", 10665, 0, 0, 0},
                                 {"Name6", 20000, 0, 610.05, 0}};
    for (const Expected& e : expected) {
        const QString eng = QLatin1String(e.eng);
        QCOMPARE(payCell(r, eng, PaySheet::ColSalary), e.salary);
        QCOMPARE(payCell(r, eng, PaySheet::ColTechnicalGrade), e.technicalGrade);
        QCOMPARE(payCell(r, eng, PaySheet::ColGrade), e.grade);
        const double pf = payCell(r, eng, PaySheet::ColProvidentFund);
        QVERIFY(qAbs(pf - (e.salary + e.technicalGrade + e.grade) / 10) < 0.01);
        QCOMPARE(payCell(r, eng, PaySheet::ColPension), e.retirementFund);
        QCOMPARE(payCell(r, eng, PaySheet::ColPensionDeduction), 2 * e.retirementFund);
    }
}

// ---- The register's figures are one function of its final boxes.

// The tax calculator opened from one employee computes and saves nothing
// while the register shows another; opened again from that one, it works
// for him, from his figures as they stand.
void TestStaffRegister::taxCalculatorActsOnlyForItsEmployee() {
    Gui g;
    addPayFixture(g);
    g.clickCell(g.rowOf(kThirtyDays), ColName);
    frmTax* first = g.openTaxCalculator();
    QCOMPARE(control<QLineEdit>(first, QStringLiteral("txtPFNum"))->text(), QStringLiteral("2002"));

    // Another employee, on 15 days and with no tax: the press refuses.
    g.clickCell(g.rowOf(kFifteenDays), ColName);
    g.pressIn(first, "cmdjGetEmp");
    const TaxEmployee officer{QStringLiteral("2002"), kThirtyDays, 0};
    QCOMPARE(g.prompts.messages(),
             QStringList{TaxSave::notShownComputeMessage(EntryShown::AnotherEmployee, officer)});
    QCOMPARE(control<QLineEdit>(first, QStringLiteral("txtMonthlyKar"))->text(), QString());
    g.pressIn(first, "cmdThikCha");
    QCOMPARE(g.prompts.messages().last(),
             TaxSave::notShownMessage(EntryShown::AnotherEmployee, officer));
    QCOMPARE(g.find(QStringLiteral("txtonepercenttax"))->text(), QStringLiteral("0"));
    g.setDays(QStringLiteral("15"));
    g.prompts.clear();
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QCOMPARE(storedNumber("nOnePercentTax", kFifteenDays), 0.0);
    QCOMPARE(storedNumber("nParishramikKar", kFifteenDays), 0.0);

    // Opened from him, the calculator is his: computed on his full month,
    // saved into his record for his 15 days, and the first employee keeps
    // his tax.
    g.clickCell(g.rowOf(kFifteenDays), ColName);
    frmTax* his = g.openTaxCalculator();
    QCOMPARE(control<QLineEdit>(his, QStringLiteral("txtPFNum"))->text(), QStringLiteral("2003"));
    QCOMPARE(control<QLineEdit>(his, QStringLiteral("txtSalary"))->text(), QStringLiteral("21330"));
    g.pressIn(his, "cmdjGetEmp");
    const double month = Val(control<QLineEdit>(his, QStringLiteral("txtOnePer"))->text());
    QVERIFY(month > 0);
    // The register takes the tax at the save alone.
    QCOMPARE(g.find(QStringLiteral("txtonepercenttax"))->text(), QStringLiteral("0"));
    g.pressIn(his, "cmdThikCha");
    QTRY_VERIFY(!WindowRegistry::isLoaded<frmTax>());
    const double part = StaffRecalc::taxForDays(month, 15);
    QCOMPARE(g.find(QStringLiteral("txtonepercenttax"))->text(), NumberText(part));
    QCOMPARE(storedNumber("nOnePercentTax", kFifteenDays), part);
    QCOMPARE(storedNumber("nOnePercentTax", kThirtyDays), 195.16);
}

// The new-grade calculator opened from the officer (1220 a step) writes
// nothing into the next employee picked; opened from him, it restates his
// grade, a full month's, which the register shows for his 15 days.
void TestStaffRegister::newGradeCalculatorWritesOnlyForItsEmployee() {
    Gui g;
    addPayFixture(g);
    g.clickCell(g.rowOf(kThirtyDays), ColName);
    g.find<QPushButton>(QStringLiteral("cmdNewGradeCalculator"))->click();
    frmNewGradeCalculator* officers = WindowRegistry::loaded<frmNewGradeCalculator>();
    officers->txtOldGrade->setText(QStringLiteral("3660"));
    g.clickCell(g.rowOf(kFifteenDays), ColName);
    QTest::mouseClick(officers->cmdThikCha, Qt::LeftButton, {},
                      officers->cmdThikCha->rect().center());
    QCOMPARE(g.prompts.messages(),
             QStringList{frmNewGradeCalculator::notShownMessage(EntryShown::AnotherEmployee, {})});
    QVERIFY(WindowRegistry::isLoaded<frmNewGradeCalculator>());
    QCOMPARE(g.find(QStringLiteral("txtNewGrade"))->text(), QStringLiteral("1066.5"));
    QCOMPARE(g.find(QStringLiteral("txtGradeCount"))->text(), QStringLiteral("3"));

    g.prompts.clear();
    g.find<QPushButton>(QStringLiteral("cmdNewGradeCalculator"))->click();
    frmNewGradeCalculator* his = WindowRegistry::loaded<frmNewGradeCalculator>();
    QCOMPARE(his->txtOldGrade->text(), QString());
    his->txtOldGrade->setText(QStringLiteral("2133"));
    QCOMPARE(his->txtGradeFinal->text(), QStringLiteral("2133")); // three steps of 711
    // Promoted early in Shrawan: one step more.
    QTest::mouseClick(his->cmdThikCha, Qt::LeftButton, {}, his->cmdThikCha->rect().center());
    QCOMPARE(g.prompts.messages(),
             QStringList{"Need to add one more grade due to new grade addition"});
    g.prompts.clear();
    QVERIFY(!WindowRegistry::isLoaded<frmNewGradeCalculator>());
    QCOMPARE(g.find(QStringLiteral("txtNewGrade"))->text(), QStringLiteral("1422"));
    QCOMPARE(g.find(QStringLiteral("txtGradeCount"))->text(), QStringLiteral("4"));
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QCOMPARE(storedNumber("nNewGrade", kFifteenDays), 1422.0);
    QCOMPARE(storedNumber("nNewGrade", kThirtyDays), 2440.0);
}

void TestStaffRegister::newGradeCalculatorsGradeIsTaken_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("member");    // the retirement fund ticked first
    QTest::addColumn<QString>("old");    // the old amount typed into the calculator
    QTest::addColumn<QString>("edited"); // its new grade typed over; empty: as computed
    QTest::addColumn<QString>("count");
    QTest::addColumn<double>("grade"); // shown and stored for the record's days
    QTest::addColumn<double>("retirementFund");
    // Each record was promoted early in Shrawan: the save adds one step.
    // Three steps of 711 and one more, 2844 a month: 15 x 47.40.
    QTest::newRow("as computed, 15 days") << kFifteenDays << false << "2133"
                                          << ""
                                          << "4" << 1422.0 << 0.0;
    // 2200 and one step of 711 are 2911 a month: 15 x 97.03, not 4 x 711.
    QTest::newRow("edited, 15 days") << kFifteenDays << false << "2133"
                                     << "2200"
                                     << "4" << 1455.45 << 0.0;
    // 3700 and one step of 1220: 4920, and 6 % of 36610 + 4920.
    QTest::newRow("edited, a member of 30 days") << kThirtyDays << true << "3660"
                                                 << "3700"
                                                 << "4" << 4920.0 << 2491.8;
}

// The register takes the grade the new-grade calculator shows, also one
// edited there, as a full month's grade beside the calculator's count; a
// member's 6 % follows it.
void TestStaffRegister::newGradeCalculatorsGradeIsTaken() {
    QFETCH(int, id);
    QFETCH(bool, member);
    QFETCH(QString, old);
    QFETCH(QString, edited);
    Gui g;
    addPayFixture(g);
    g.clickCell(g.rowOf(id), ColName);
    if (member)
        g.act(QStringLiteral("tick"));
    g.find<QPushButton>(QStringLiteral("cmdNewGradeCalculator"))->click();
    frmNewGradeCalculator* c = WindowRegistry::loaded<frmNewGradeCalculator>();
    c->txtOldGrade->setText(old);
    if (!edited.isEmpty())
        c->txtGradeFinal->setText(edited);
    QTest::mouseClick(c->cmdThikCha, Qt::LeftButton, {}, c->cmdThikCha->rect().center());
    QVERIFY(!WindowRegistry::isLoaded<frmNewGradeCalculator>());
    QTEST(g.find(QStringLiteral("txtGradeCount"))->text(), "count");
    QTEST(g.find(QStringLiteral("txtNewGrade"))->text().toDouble(), "grade");
    QTEST(g.find(QStringLiteral("txtNirbrittibharan"))->text().toDouble(), "retirementFund");
    g.prompts.clear();
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QTEST(storedNumber("nNewGrade", id), "grade");
    QTEST(NumberText(storedNumber("gradecount", id)), "count");
    QTEST(storedNumber("nNirbrittibharan", id), "retirementFund");
}

// The register's tax boxes as they show, and the record's tax columns.
QStringList registerTax(const Gui& g) {
    QStringList out;
    for (const char* box :
         {"txtonepercenttax", "txtFifteenPercent", "txtTwentyFivePercent", "txtparishramikKar"})
        out << g.find(QLatin1String(box))->text();
    return out;
}
QStringList recordTax(double id) {
    QStringList out;
    for (const char* column :
         {"nOnePercentTax", "nFifteenPercentTax", "nTFPercentTax", "nParishramikKar"})
        out << NumberText(storedNumber(QLatin1String(column), id));
    return out;
}

// The full month the record keeps beside each of its tax parts.
QStringList storedMonths(double id) {
    QStringList out;
    for (const TaxPartColumns& c : TaxColumns)
        out << NumberText(storedNumber(QLatin1String(c.month), id));
    return out;
}

// The calculator's monthly tax parts: one-percent, second slab, third slab.
QStringList taxParts(QWidget* tax) {
    QStringList out;
    for (const char* box : {"txtOnePer", "txtFiftPer", "txtSpecialAmtTax"})
        out << NumberText(Val(control<QLineEdit>(tax, QLatin1String(box))->text()));
    return out;
}

// The tax parts a calculator opened now on the register's employee computes.
QStringList computedNow(const Gui& g) {
    frmTax* tax = g.openTaxCalculator();
    g.pressIn(tax, "cmdjGetEmp");
    const QStringList out = taxParts(tax);
    tax->close();
    return out;
}

// Full-month tax parts as the register shows them for each part's days,
// with their sum, the remuneration tax, as the register's tax boxes list them.
QStringList taxForDays(const QStringList& months, const std::array<int, 3>& days) {
    QStringList out;
    double sum = 0;
    for (int i = 0; i < 3; ++i) {
        const double part = StaffRecalc::taxForDays(Val(months.at(i)), days[i]);
        out << NumberText(part);
        sum += part;
    }
    return out << NumberText(StaffRecalc::cents(sum));
}
QStringList taxForDays(const QStringList& months, int days) {
    return taxForDays(months, {days, days, days});
}

// The saved computation's monthly parts of a personal number.
QStringList savedTaxParts(const QString& personalNumber) {
    ResultSet rs = db().query(QStringLiteral("SELECT TwoLakhAnltax, RemainedAmtTax, "
                                             "SpecialAmtTax FROM tbl_TaxDetail WHERE PFNumber = ?"),
                              {personalNumber});
    if (rs.eof())
        return {};
    return {NumberText(Val(rs.text(0))), NumberText(Val(rs.text(1))), NumberText(Val(rs.text(2)))};
}

// The pay run withholds what the record stores: the one-percent part, and
// the other two as the remuneration tax.
void payRunWithholdsTheRecordsTax(double id, const QString& engName) {
    const PayRun::Result r = asharPay();
    QCOMPARE(payCell(r, engName, PaySheet::ColOnePercentTax), storedNumber("nOnePercentTax", id));
    QCOMPARE(payCell(r, engName, PaySheet::ColRemunerationTax),
             StaffRecalc::cents(storedNumber("nFifteenPercentTax", id) +
                                storedNumber("nTFPercentTax", id)));
}

void TestStaffRegister::taxIsOfTheFullMonthWhateverTheDays_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("thirtyDayRule");
    QTest::addColumn<QString>("salary"); // the month's, which the calculator shows
    QTest::addColumn<QString>("grade");  // grade and technical grade of the month
    QTest::newRow("two steps, thirty-day rule") << kThirtyDays << true << "36610"
                                                << "2440";
    QTest::newRow("a technical grade, stored for 15 days") << kFifteenDays << true << "21330"
                                                           << "3333";
    QTest::newRow("stored for 1 day") << kOneDay << true << "31570"
                                      << "900";
    QTest::newRow("two steps, 12/365 rule") << kThirtyDays << false << "36610"
                                            << "2440";
    QTest::newRow("a technical grade, 12/365 rule") << kFifteenDays << false << "21330"
                                                    << "3333";
}

// The calculator works out the year from the record's full month whatever
// days the register shows it for: computed at 1, 15, 20 or 30 days it shows
// the month's salary and grades and saves the same full-month tax. The
// register shows each part for the days it shows; the record holds it for
// the days it holds until a change stores the days, and the pay run
// withholds what the record holds.
void TestStaffRegister::taxIsOfTheFullMonthWhateverTheDays() {
    QFETCH(int, id);
    QFETCH(bool, thirtyDayRule);
    QFETCH(QString, salary);
    QFETCH(QString, grade);
    Gui g;
    addPayFixture(g);
    if (!thirtyDayRule) {
        db().execute(QStringLiteral("UPDATE tbl_DefaultValue SET DEFAULTVALUE = 0 "
                                    "WHERE SIRSHAK = 'THIRTYDAYSRULE'"));
        g.press(QStringLiteral("cmdRefresh"));
    }
    QStringList months;
    for (const int days : {1, 15, 20, 30}) {
        g.clickCell(g.rowOf(id), ColName);
        g.setDays(QString::number(days));
        frmTax* tax = g.openTaxCalculator();
        g.pressIn(tax, "cmdjGetEmp");
        auto box = [tax](const char* name) { return control<QLineEdit>(tax, name)->text(); };
        QCOMPARE(box("txtSalary"), salary);
        QCOMPARE(box("txtGrade"), grade);
        QCOMPARE(Val(box("txtGrandSalary")), 12 * Val(salary));
        if (months.isEmpty())
            months = taxParts(tax);
        QCOMPARE(taxParts(tax), months);
        const int held = int(storedNumber("nDays", id));
        g.pressIn(tax, "cmdThikCha");
        QTRY_VERIFY(!WindowRegistry::isLoaded<frmTax>());
        QCOMPARE(g.prompts.messages(), QStringList());
        QCOMPARE(registerTax(g), taxForDays(months, days));
        QCOMPARE(recordTax(id), taxForDays(months, held));
        payRunWithholdsTheRecordsTax(id, QStringLiteral("Name%1").arg(id));
        QCOMPARE(savedTaxParts(QString::number(2000 + id)), months);
        g.press(QStringLiteral("cmdChange"));
        QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
        g.prompts.clear();
        QCOMPARE(recordTax(id), taxForDays(months, days));
        payRunWithholdsTheRecordsTax(id, QStringLiteral("Name%1").arg(id));
    }
}

void TestStaffRegister::pickKeepsTheFullMonthTax_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("before");  // before the compute, as Gui::act takes it
    QTest::addColumn<QString>("between"); // between the save and the change
    QTest::addColumn<int>("oneDays");     // the one-percent part's days then
    QTest::newRow("30 days, then 15, then 30") << kThirtyDays << ""
                                               << "days:15" << 15;
    QTest::newRow("one-percent days typed 10 on 15 days") << kFifteenDays << "onedays:10"
                                                          << "" << 10;
}

// The tax saved, then the record changed for part days and picked again:
// the pick takes the full-month parts the save stored where they give the
// parts stored for the days, also for days typed in a part's own box, which
// are not stored; so a full month again stores the saved parts to the paisa.
void TestStaffRegister::pickKeepsTheFullMonthTax() {
    QFETCH(int, id);
    QFETCH(QString, before);
    QFETCH(QString, between);
    QFETCH(int, oneDays);
    Gui g;
    addPayFixture(g);
    g.clickCell(g.rowOf(id), ColName);
    if (!before.isEmpty())
        g.act(before);
    frmTax* tax = g.openTaxCalculator();
    g.pressIn(tax, "cmdjGetEmp");
    const QStringList months = taxParts(tax);
    g.pressIn(tax, "cmdThikCha");
    QTRY_VERIFY(!WindowRegistry::isLoaded<frmTax>());
    if (!between.isEmpty())
        g.act(between);
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(recordTax(id), taxForDays(months, {oneDays, 15, 15}));
    // Picked on its days and changed: kept.
    g.pickAndAct(id, {});
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(recordTax(id), taxForDays(months, {oneDays, 15, 15}));
    g.pickAndAct(id, {QStringLiteral("days:30")});
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList(3, QStringLiteral("Updated successfully")));
    QCOMPARE(recordTax(id), taxForDays(months, 30));
    payRunWithholdsTheRecordsTax(id, QStringLiteral("Name%1").arg(id));
}

void TestStaffRegister::taxReadsThePostAtThePress_data() {
    QTest::addColumn<bool>("relief");
    QTest::newRow("relief claimed") << true;
    QTest::newRow("no relief") << false;
}

// The post changed in the register after the calculator was opened: the
// press reads it, and the relief that follows it, as it reads the salary,
// so the tax saved is the one a calculator opened after the change computes.
void TestStaffRegister::taxReadsThePostAtThePress() {
    QFETCH(bool, relief);
    Gui g;
    addPayFixture(g);
    for (const auto& [post, amount] : {std::pair{kAssistant, 1467}, std::pair{kOfficer, 9820}})
        db().execute(
            QStringLiteral("INSERT INTO tbl_RahatMaster (rank, donationamt) VALUES (?, ?)"),
            {post, amount});
    g.clickCell(g.rowOf(kFifteenDays), ColName);
    frmTax* tax = g.openTaxCalculator();
    auto box = [&tax](const char* name) { return control<QLineEdit>(tax, name)->text(); };
    if (relief) {
        control<QCheckBox>(tax, QStringLiteral("chkRahat"))->click();
        QCOMPARE(box("txtRahat"), QStringLiteral("1467"));
    }
    g.act(QStringLiteral("post:") + kOfficer);
    g.pressIn(tax, "cmdjGetEmp");
    QCOMPARE(box("txtRank"), kOfficer);
    QCOMPARE(box("txtSalary"), QStringLiteral("36610"));
    QCOMPARE(box("txtRahat"), relief ? QStringLiteral("9820") : QString());
    const QStringList computed = taxParts(tax);
    g.pressIn(tax, "cmdThikCha");
    QTRY_VERIFY(!WindowRegistry::isLoaded<frmTax>());
    QCOMPARE(db().scalar(QStringLiteral("SELECT Rank FROM tbl_TaxDetail")).toString(), kOfficer);
    QCOMPARE(db().scalar(QStringLiteral("SELECT donationamt FROM tbl_TaxDetail")).toDouble(),
             relief ? 9820.0 : 0.0);
    // Opened now, on the post as changed: the same tax.
    QCOMPARE(computedNow(g), computed);
}

// A calculator's typed citizen investment fund percent stays over a press
// while the register's percent is as the calculator took it; once the
// register's changes, the press takes it.
void TestStaffRegister::pressTakesTheRegistersFundPercentWhenItChanges() {
    Gui g;
    addPayFixture(g);
    g.pickAndAct(kThirtyDays, {QStringLiteral("fund")});
    frmTax* tax = g.openTaxCalculator();
    QLineEdit* percent = control<QLineEdit>(tax, QStringLiteral("txtNaLaPercentage"));
    QCOMPARE(percent->text(), QStringLiteral("10"));
    percent->setText(QStringLiteral("5"));
    g.pressIn(tax, "cmdjGetEmp");
    QCOMPARE(percent->text(), QStringLiteral("5"));
    QCOMPARE(control<QLineEdit>(tax, QStringLiteral("txtNaLaAmt"))->text(),
             NumberText((36610 + 2440) * 0.05));
    g.find(QStringLiteral("txtNaLaPercentage"))->setText(QStringLiteral("8"));
    g.pressIn(tax, "cmdjGetEmp");
    QCOMPARE(percent->text(), QStringLiteral("8"));
    QCOMPARE(control<QLineEdit>(tax, QStringLiteral("txtNaLaAmt"))->text(),
             NumberText((36610 + 2440) * 0.08));
    g.pressIn(tax, "cmdThikCha");
    QTRY_VERIFY(!WindowRegistry::isLoaded<frmTax>());
    QCOMPARE(g.prompts.messages(), QStringList());
    QCOMPARE(db().scalar(QStringLiteral("SELECT NalaKoshPercentage FROM tbl_TaxDetail")).toDouble(),
             8.0);
}

void TestStaffRegister::newEmployeesPartMonthThenAFullMonth_data() {
    QTest::addColumn<bool>("entryFirst"); // the entry saved while its calculator is open
    QTest::newRow("the tax saved, then the entry") << false;
    QTest::newRow("the entry saved while its calculator is open") << true;
}

// A new employee whose first month has 15 days: the tax computed is of the
// full month, stored for the 15 days; the next month of 30 days stores the
// full month's, as computing at 30 days from the start does. Saved in the
// register while its calculator is open, the entry is found as stored: the
// calculator says so, and saves once the record is picked.
void TestStaffRegister::newEmployeesPartMonthThenAFullMonth() {
    QFETCH(bool, entryFirst);
    Gui g;
    addPayFixture(g);
    g.act(QStringLiteral("new"));
    g.act(QStringLiteral("post:") + kOfficer);
    g.act(QStringLiteral("days:15"));
    frmTax* tax = g.openTaxCalculator();
    g.pressIn(tax, "cmdjGetEmp");
    QCOMPARE(control<QLineEdit>(tax, QStringLiteral("txtSalary"))->text(), QStringLiteral("36610"));
    const QStringList months = taxParts(tax);
    auto newRecord = [] {
        return db()
            .scalar(QStringLiteral("SELECT nId FROM tbl_StaffInformation WHERE "
                                   "tEngName = 'Gopal'"))
            .toDouble();
    };
    const int staff = staffCount();
    if (entryFirst) {
        g.press(QStringLiteral("cmdUpdate"));
        QCOMPARE(g.prompts.messages(), QStringList{"SUCCESSFUL"});
        g.prompts.clear();
        g.pressIn(tax, "cmdThikCha");
        QCOMPARE(g.prompts.messages(),
                 QStringList{TaxSave::notShownMessage(EntryShown::StoredSince, {})});
        QVERIFY(!g.prompts.messages().first().contains(QLatin1String("save the entry")));
        QVERIFY(WindowRegistry::isLoaded<frmTax>());
        QVERIFY(savedTaxParts(QStringLiteral("2999")).isEmpty());
        g.prompts.clear();
        g.pickAndAct(newRecord(), {});
        g.pressIn(tax, "cmdThikCha");
        QCOMPARE(g.prompts.messages(), QStringList());
        QTRY_VERIFY(!WindowRegistry::isLoaded<frmTax>());
        QCOMPARE(recordTax(newRecord()), taxForDays(months, 15));
    } else {
        g.pressIn(tax, "cmdThikCha");
        QTRY_VERIFY(!WindowRegistry::isLoaded<frmTax>());
        QCOMPARE(registerTax(g), taxForDays(months, 15));
        g.press(QStringLiteral("cmdUpdate"));
        QCOMPARE(g.prompts.messages(), QStringList{"SUCCESSFUL"});
        g.prompts.clear();
    }
    QCOMPARE(staffCount(), staff + 1);
    QCOMPARE(recordTax(newRecord()), taxForDays(months, 15));
    QCOMPARE(savedTaxParts(QStringLiteral("2999")), months);

    // The next month: 30 days.
    g.pickAndAct(newRecord(), {QStringLiteral("days:30")});
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QCOMPARE(recordTax(newRecord()), taxForDays(months, 30));
    g.pickAndAct(newRecord(), {});
    QCOMPARE(computedNow(g), months);
    payRunWithholdsTheRecordsTax(newRecord(), QStringLiteral("Gopal"));
}

// A new employee's ration box shows the office's rate, as a pick of the
// stored record does, and the pay run pays her that rate: her tax counts
// that ration, the same before her first save and after it, and as for
// another employee of the same pay. The save leaves her rate to the office.
void TestStaffRegister::newEntrysTaxCountsTheRationThePayRunPays() {
    Gui g;
    addPayFixture(g);
    QCOMPARE(g.find(QStringLiteral("txtRationAmt"))->text(), QStringLiteral("60"));
    g.act(QStringLiteral("new"));
    g.act(QStringLiteral("post:") + kOfficer);
    g.act(QStringLiteral("count:2"));
    g.act(QStringLiteral("days:15"));
    QCOMPARE(g.find(QStringLiteral("txtRationAmt"))->text(), QStringLiteral("60"));
    frmTax* tax = g.openTaxCalculator(Gui::Ration::Counted);
    g.pressIn(tax, "cmdjGetEmp");
    QCOMPARE(control<QLineEdit>(tax, QStringLiteral("txtRation"))->text(), QStringLiteral("60"));
    // 39050 a month and 21900 of ration a year: 484690 taxable.
    const QStringList months{"333.33", "705.75", "0"};
    QCOMPARE(taxParts(tax), months);
    g.pressIn(tax, "cmdThikCha");
    QTRY_VERIFY(!WindowRegistry::isLoaded<frmTax>());
    g.press(QStringLiteral("cmdUpdate"));
    QCOMPARE(g.prompts.messages(), QStringList{"SUCCESSFUL"});
    g.prompts.clear();
    const double id =
        db().scalar(QStringLiteral("SELECT nId FROM tbl_StaffInformation WHERE tEngName = 'Gopal'"))
            .toDouble();
    QCOMPARE(stored(QStringLiteral("RationAmt"), id).toString(), QStringLiteral("0"));
    QCOMPARE(recordTax(id), taxForDays(months, 15));

    // Picked after her first save: the same rate, the same tax, saved
    // without a word about a changed rate.
    g.pickAndAct(id, {});
    QCOMPARE(g.find(QStringLiteral("txtRationAmt"))->text(), QStringLiteral("60"));
    tax = g.openTaxCalculator(Gui::Ration::Counted);
    g.pressIn(tax, "cmdjGetEmp");
    QCOMPARE(taxParts(tax), months);
    g.pressIn(tax, "cmdThikCha");
    QTRY_VERIFY(!WindowRegistry::isLoaded<frmTax>());
    QCOMPARE(g.prompts.messages(), QStringList());

    // Another employee of the same pay, on the office's rate too.
    g.pickAndAct(kThirtyDays, {QStringLiteral("insurance:0")});
    tax = g.openTaxCalculator(Gui::Ration::Counted);
    g.pressIn(tax, "cmdjGetEmp");
    QCOMPARE(taxParts(tax), months);
    tax->close();

    // The next month of 30 days.
    g.pickAndAct(id, {QStringLiteral("days:30")});
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages().last(), QStringLiteral("Updated successfully"));
    QCOMPARE(recordTax(id), taxForDays(months, 30));
    MonthOptions o;
    o.txt_Year = QStringLiteral("2076");
    o.cmbEngMonth = QStringLiteral("c;f/");
    o.chkRasan = true;
    o.txtDarbandiRasan = QStringLiteral("60");
    o.chkPrintEkPratiKar = true;
    const PayRun::Result r = PayRun::run(db(), o);
    const double days = payCell(r, QStringLiteral("Gopal"), PaySheet::ColRationDays);
    QVERIFY(days > 0);
    QCOMPARE(payCell(r, QStringLiteral("Gopal"), PaySheet::ColRation), 60 * days);
    payRunWithholdsTheRecordsTax(id, QStringLiteral("Gopal"));
}

void TestStaffRegister::arrearsRationTaxedAsThePayRunPaysIt_data() {
    QTest::addColumn<int>("id");            // 0: a new employee; below 0: on arrears
    QTest::addColumn<QString>("own");       // on arrears, the rate of its own it holds
    QTest::addColumn<QStringList>("steps"); // as Gui::act takes them; "arrears" clicks the box
    QTest::addColumn<QString>("shown");     // the rate box, which the tax counts
    QTest::addColumn<QString>("stored");    // the record's own rate
    QTest::addColumn<double>("paid");       // the month's ration of 10 days
    QTest::newRow("a new employee on arrears")
        << 0 << "" << QStringList{"new", "post:" + kOfficer, "count:2", "days:30", "arrears"}
        << "60"
        << "60" << 600.0;
    QTest::newRow("put on arrears") << kThirtyDays << "" << QStringList{"arrears"} << "60"
                                    << "60" << 600.0;
    QTest::newRow("on arrears without a rate of its own")
        << -kThirtyDays << "0" << QStringList() << "0"
        << "0" << 0.0;
    QTest::newRow("on arrears at a rate of its own")
        << -kFifteenDays << "45" << QStringList() << "45"
        << "45" << 450.0;
    // Off arrears, the pay run pays a record without a rate of its own the
    // office's.
    QTest::newRow("taken off arrears without a rate of its own")
        << -kThirtyDays << "0" << QStringList{"arrears"} << "60"
        << "0" << 600.0;
    // Ticked again, the box shows what it showed before the clearing, and
    // the record stays as it was; a rate typed since stays.
    QTest::newRow("taken off arrears and put on again, without a rate of its own")
        << -kThirtyDays << "0" << QStringList{"arrears", "arrears"} << "0"
        << "0" << 0.0;
    QTest::newRow("taken off arrears and put on again, a rate typed between")
        << -kThirtyDays << "0" << QStringList{"arrears", "ration:60", "arrears"} << "60"
        << "60" << 600.0;
    QTest::newRow("put on arrears and taken off again, without a rate of its own")
        << kThirtyDays << "" << QStringList{"arrears", "arrears"} << "60"
        << "0" << 600.0;
    QTest::newRow("taken off arrears and put on again, at a rate of its own")
        << -kFifteenDays << "45" << QStringList{"arrears", "arrears"} << "45"
        << "45" << 450.0;
    // The clearing put the office's rate in place of the 0 typed: no rate of
    // the record's own, not the one it held.
    QTest::newRow("its own rate typed 0, taken off arrears")
        << -kFifteenDays << "45" << QStringList{"ration:0", "arrears"} << "60"
        << "0" << 600.0;
    QTest::newRow("its own rate typed 0, taken off arrears and put on again")
        << -kFifteenDays << "45" << QStringList{"ration:0", "arrears", "arrears"} << "0"
        << "0" << 0.0;
}

// Ration arrears are paid at the record's own rate, for its ration days:
// the rate box shows that rate, so the tax counts the ration the pay run
// pays. A new employee or a record put on arrears stores the office's rate
// the box shows; a record on arrears without a rate of its own shows none,
// and taken off arrears, the office's rate it is paid then.
void TestStaffRegister::arrearsRationTaxedAsThePayRunPaysIt() {
    QFETCH(int, id);
    QFETCH(QString, own);
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QFETCH(double, paid);
    Gui g;
    addPayFixture(g);
    if (id < 0) {
        id = -id;
        db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET chutrasan = 1, RationDay = "
                                    "'10', RationAmt = ? WHERE nId = ?"),
                     {own, id});
        g.press(QStringLiteral("cmdRefresh"));
    }
    if (id != 0)
        g.clickCell(g.rowOf(id), ColName);
    for (const QString& step : steps) {
        if (step == QLatin1String("arrears")) {
            g.find<QCheckBox>(QStringLiteral("chkchutrasan"))->click();
            g.type(QStringLiteral("txtRationDays"), QStringLiteral("10"));
        } else {
            g.act(step);
        }
    }
    QCOMPARE(g.find(QStringLiteral("txtRationAmt"))->text(), shown);
    frmTax* tax = g.openTaxCalculator(Gui::Ration::Counted);
    g.pressIn(tax, "cmdjGetEmp");
    QCOMPARE(control<QLineEdit>(tax, QStringLiteral("txtRation"))->text(), shown);
    const QStringList months = taxParts(tax);
    g.pressIn(tax, "cmdThikCha");
    QTRY_VERIFY(!WindowRegistry::isLoaded<frmTax>());
    g.press(id == 0 ? QStringLiteral("cmdUpdate") : QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages().last(),
             id == 0 ? QStringLiteral("SUCCESSFUL") : QStringLiteral("Updated successfully"));
    if (id == 0)
        id = db().scalar(QStringLiteral(
                             "SELECT nId FROM tbl_StaffInformation WHERE tEngName = 'Gopal'"))
                 .toInt();
    QCOMPARE(Val(::stored(QStringLiteral("RationAmt"), id).toString()), Val(stored));
    // The tax the record holds is that of the ration the pay run pays.
    g.clickCell(g.rowOf(id), ColName);
    QCOMPARE(g.find(QStringLiteral("txtRationAmt"))->text(), shown);
    tax = g.openTaxCalculator(Gui::Ration::Counted);
    g.pressIn(tax, "cmdjGetEmp");
    QCOMPARE(taxParts(tax), months);
    tax->close();
    MonthOptions o;
    o.txt_Year = QStringLiteral("2076");
    o.cmbEngMonth = QStringLiteral("c;f/");
    o.chkRasan = true;
    o.txtDarbandiRasan = QStringLiteral("60");
    const PayRun::Result r = PayRun::run(db(), o);
    const QString name =
        id == kThirtyDays || id == kFifteenDays ? QStringLiteral("Name%1").arg(id) : "Gopal";
    QCOMPARE(payCell(r, name, PaySheet::ColRationDays), 10.0);
    QCOMPARE(payCell(r, name, PaySheet::ColRation), paid);
}

void TestStaffRegister::storedPartsKeepTheDaysTheirFiguresAreFor_data() {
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
void TestStaffRegister::storedPartsKeepTheDaysTheirFiguresAreFor() {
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
    const QStringList boxes{"txtonepercentdays", "txtfifteenpercentdays",
                            "txttwentyfivepercentdays"};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(g.find(boxes[i])->text(), QString::number(shown[i]));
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
        QCOMPARE(g.find(boxes[i])->text(), QString::number(saved[i]));
    QCOMPARE(registerTax(g), recordTax(id));
    payRunWithholdsTheRecordsTax(id, QStringLiteral("Name%1").arg(id));
}

void TestStaffRegister::typedDaysWorkThePartsOutAgain_data() {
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
void TestStaffRegister::typedDaysWorkThePartsOutAgain() {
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

void TestStaffRegister::daysEarlierVersionsKeptKeepTheirMeaning_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("before"); // as Gui::act takes them, "tax" computes and saves;
                                             // then a change
    QTest::addColumn<QString>("kept");       // how an earlier version kept the days, without
                                             // whose they are: "alone" beside a part of days
                                             // of its own only, "beside each" part; "controller":
                                             // beside each, then the Days Controller
    QTest::addColumn<QList<int>>("shown");   // each part's days box, picked
    QTest::addColumn<QList<int>>("saved");   // the days the tax save stores each part for
    QTest::addColumn<QList<int>>("own");     // whose a change with nothing typed says they are
    QTest::newRow("a part's own 10 days on 20, kept alone")
        << kThirtyDays << QStringList{"days:20", "onedays:10", "tax"} << "alone"
        << QList<int>{10, 20, 20} << QList<int>{10, 20, 20} << QList<int>{1, 0, 0};
    QTest::newRow("the second part's own 15 days on 30, kept alone")
        << kThirtyDays << QStringList{"seconddays:15", "tax"} << "alone" << QList<int>{30, 15, 30}
        << QList<int>{30, 15, 30} << QList<int>{0, 1, 0};
    QTest::newRow("10, 20 and 20 days on 20, kept beside each part")
        << kThirtyDays << QStringList{"days:20", "onedays:10", "tax"} << "beside each"
        << QList<int>{10, 20, 20} << QList<int>{10, 20, 20} << QList<int>{1, 0, 0};
    // The same days beside every part, other than the record's: the
    // record's days, changed since.
    QTest::newRow("20 days beside each part, the record since set to 30")
        << kThirtyDays << QStringList{"days:20", "tax"} << "controller" << QList<int>{20, 20, 20}
        << QList<int>{30, 30, 30} << QList<int>{0, 0, 0};
}

// Days an earlier version kept beside a tax part without saying whose they
// are stay the part's own where they are not the record's: the tax save
// stores the part for them, and a change with nothing typed keeps them its
// own. The same days beside every part, other than the record's, are the
// record's days changed since.
void TestStaffRegister::daysEarlierVersionsKeptKeepTheirMeaning() {
    QFETCH(int, id);
    QFETCH(QStringList, before);
    QFETCH(QString, kept);
    QFETCH(QList<int>, shown);
    QFETCH(QList<int>, saved);
    QFETCH(QList<int>, own);
    Gui g;
    addPayFixture(g);
    g.changeAfter(id, before);
    const QStringList held = recordTax(id);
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
    if (kept == QLatin1String("controller"))
        Maintenance::daysController(db());
    const QStringList record = wholeRegister();
    SchemaUpgrade::RunLoginUpgrade(db());
    QCOMPARE(wholeRegister(), record);
    const QStringList boxes{"txtonepercentdays", "txtfifteenpercentdays",
                            "txttwentyfivepercentdays"};
    const auto ownDays = [id] {
        QList<int> flags;
        for (const TaxPartColumns& c : TaxColumns)
            flags << int(storedNumber(QLatin1String(c.ownDays), id));
        return flags;
    };
    g.press(QStringLiteral("cmdRefresh"));
    g.clickCell(g.rowOf(id), ColName);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(g.find(boxes[i])->text(), QString::number(shown[i]));
    QCOMPARE(registerTax(g), held);
    g.saveTax();
    QCOMPARE(g.prompts.messages(), QStringList());
    const QStringList stored = taxForDays(storedMonths(id), {saved[0], saved[1], saved[2]});
    QCOMPARE(recordTax(id), stored);
    QCOMPARE(registerTax(g), stored);
    // A change with nothing typed, then the tax saved again: the same.
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    g.prompts.clear();
    QCOMPARE(ownDays(), own);
    QCOMPARE(recordTax(id), stored);
    g.press(QStringLiteral("cmdRefresh"));
    g.clickCell(g.rowOf(id), ColName);
    g.saveTax();
    QCOMPARE(g.prompts.messages(), QStringList());
    QCOMPARE(recordTax(id), stored);
    QCOMPARE(ownDays(), own);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(g.find(boxes[i])->text(), QString::number(saved[i]));
    payRunWithholdsTheRecordsTax(id, QStringLiteral("Name%1").arg(id));
}

// A post made vacant holds no tax part, so its next holder starts from none.
void TestStaffRegister::vacantPostHoldsNoTaxPart() {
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

void TestStaffRegister::taxSaveStoresThePartsOfTheDaysTheRecordHolds_data() {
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
void TestStaffRegister::taxSaveStoresThePartsOfTheDaysTheRecordHolds() {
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

void TestStaffRegister::nextMonthStartsFromEachPartsFullMonth_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("month");  // as Gui::act takes them, "tax" computes and saves
    QTest::addColumn<QStringList>("stored"); // the parts the change stores for the month
    QTest::addColumn<QStringList>("next");   // the next month's steps
    QTest::addColumn<QStringList>("kept");   // the parts its change stores
    const QStringList anil{"333.33", "706.3", "0"};
    QTest::newRow("a part's own days above the record's")
        << kFifteenDays << QStringList{"onedays:30", "tax"} << QStringList{"259.12", "0", "0"}
        << QStringList{"days:30"} << QStringList{"259.12", "0", "0"};
    QTest::newRow("a part's own days between")
        << kThirtyDays << QStringList{"days:15", "onedays:20", "tax"}
        << QStringList{"222.22", "353.15", "0"} << QStringList{"days:30"} << anil;
    QTest::newRow("a part's own days below the record's")
        << kThirtyDays << QStringList{"onedays:10", "tax"} << QStringList{"111.11", "706.3", "0"}
        << QStringList{"days:30"} << anil;
    // Picked in the next month and changed as it shows: the part of its own
    // days stays, as the register shows it.
    QTest::newRow("a part's own days below, kept")
        << kThirtyDays << QStringList{"onedays:10", "tax"} << QStringList{"111.11", "706.3", "0"}
        << QStringList() << QStringList{"111.11", "706.3", "0"};
    // A part typed by hand is a full month of its own, whatever a saved
    // computation gives for some days.
    QTest::newRow("a part typed beside a saved one")
        << kThirtyDays << QStringList{"tax", "second:353.15", "days:20"}
        << QStringList{"222.22", "235.43", "0"} << QStringList{"days:30"}
        << QStringList{"333.33", "353.15", "0"};
    QTest::newRow("parts typed, then 15, 30 and 20 days")
        << kThirtyDays << QStringList{"one:333.33", "second:615.25", "days:15"}
        << QStringList{"166.67", "307.63", "0"} << QStringList{"days:30", "change", "days:20"}
        << QStringList{"222.22", "410.17", "0"};
}

// A part stored for days of its own, or for other days than the record's,
// keeps its full month beside it: the next month starts from that month,
// to the paisa, whatever the days each part had.
void TestStaffRegister::nextMonthStartsFromEachPartsFullMonth() {
    QFETCH(int, id);
    QFETCH(QStringList, month);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, next);
    QFETCH(QStringList, kept);
    Gui g;
    addPayFixture(g);
    auto run = [&](const QStringList& steps) {
        for (const QString& step : steps) {
            if (step == QLatin1String("tax")) {
                frmTax* tax = g.openTaxCalculator();
                g.pressIn(tax, "cmdjGetEmp");
                g.pressIn(tax, "cmdThikCha");
                QTRY_VERIFY(!WindowRegistry::isLoaded<frmTax>());
            } else if (step == QLatin1String("change")) {
                g.press(QStringLiteral("cmdChange"));
                g.clickCell(g.rowOf(id), ColName);
            } else if (step.startsWith(QLatin1String("one:"))) {
                g.typeFigure(QStringLiteral("txtonepercenttax"), step.section(':', 1));
            } else if (step.startsWith(QLatin1String("second:"))) {
                g.typeFigure(QStringLiteral("txtFifteenPercent"), step.section(':', 1));
            } else {
                g.act(step);
            }
        }
    };
    g.clickCell(g.rowOf(id), ColName);
    run(month);
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(recordTax(id).mid(0, 3), stored);
    payRunWithholdsTheRecordsTax(id, QStringLiteral("Name%1").arg(id));
    // Picked again, the register shows what the record holds, each part
    // beside its own days.
    g.clickCell(g.rowOf(id), ColName);
    QCOMPARE(registerTax(g).mid(0, 3), stored);
    run(next);
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(recordTax(id).mid(0, 3), kept);
    const QStringList said = g.prompts.messages();
    QCOMPARE(said.count(QStringLiteral("Updated successfully")), said.size());
    payRunWithholdsTheRecordsTax(id, QStringLiteral("Name%1").arg(id));
}

void TestStaffRegister::taxSavedOnlyForTheFiguresItWasComputedFrom_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("before"); // before the compute, as Gui::act takes them
    QTest::addColumn<QString>("edit");       // after the compute, as Gui::act takes it
    QTest::addColumn<QString>("told");       // in the refusal; empty: saved
    // The tax is of the full month: the days it is stored for change nothing.
    QTest::newRow("30 days set to 15") << kThirtyDays << QStringList() << "days:15"
                                       << "";
    QTest::newRow("15 days set to 30") << kFifteenDays << QStringList() << "days:30"
                                       << "";
    QTest::newRow("the post changed")
        << kFifteenDays << QStringList() << QStringLiteral("post:") + kOfficer
        << "its post, its salary from 21330 to 36610";
    QTest::newRow("the new-grade calculator saved first")
        << kFifteenDays << QStringList() << "newgrade:2133"
        << "its grade from 2133 to 2844";
    QTest::newRow("the retirement fund ticked")
        << kThirtyDays << QStringList() << "tick"
        << "its retirement fund from 0 to 2343 and its retirement fund tick from clear to ticked";
    QTest::newRow("the technical grade typed alone") << kThirtyDays << QStringList() << "tech:600"
                                                     << "its technical grade from 0 to 600";
    QTest::newRow("the local allowance typed") << kFifteenDays << QStringList() << "local:5000"
                                               << "its local allowance from 0 to 5000";
    QTest::newRow("the citizen investment fund ticked")
        << kFifteenDays << QStringList() << "fund"
        << "its citizen investment fund percent from 0 to 10";
    // Taken as the percent of the incentive allowance.
    QTest::newRow("the insurance number typed, 60000 by hand")
        << kFifteenDays << QStringList{"more", "salary:60000"} << "insurance:20"
        << "its insurance number from 7 to 20";
    QTest::newRow("the ration rate typed") << kFifteenDays << QStringList() << "ration:45"
                                           << "its ration rate from 60 to 45";
    // Each part is stored as the register shows it for its own days.
    QTest::newRow("its one-percent days typed, 30 days")
        << kThirtyDays << QStringList() << "onedays:15"
        << "";
    QTest::newRow("its one-percent days typed, 15 days")
        << kFifteenDays << QStringList() << "onedays:10"
        << "";
}

// The tax calculator saves a tax only for the register's figures it was
// computed from, every box it read among them. Changed since, the save says
// what changed and writes nothing, into the register or the record;
// computed again, it stores what a calculator opened now computes. After the
// save the record holds each part for the days it holds and the register
// shows each for its own days box; the change stores those, and the pay run
// withholds what the record holds.
void TestStaffRegister::taxSavedOnlyForTheFiguresItWasComputedFrom() {
    QFETCH(int, id);
    QFETCH(QStringList, before);
    QFETCH(QString, edit);
    QFETCH(QString, told);
    Gui g;
    addPayFixture(g);
    g.clickCell(g.rowOf(id), ColName);
    for (const QString& step : before)
        g.act(step);
    const QStringList registerBefore = registerTax(g);
    const QStringList recordBefore = recordTax(id);
    frmTax* tax = g.openTaxCalculator();
    g.pressIn(tax, "cmdjGetEmp");
    auto part = [&tax](const char* box) { return Val(control<QLineEdit>(tax, box)->text()); };
    const double computedOne = part("txtOnePer");
    QVERIFY(computedOne > 0);
    g.act(edit);
    const QStringList registerEdited = registerTax(g);
    g.prompts.clear();
    g.pressIn(tax, "cmdThikCha");
    if (!told.isEmpty()) {
        const QStringList said = g.prompts.messages();
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().startsWith(QLatin1String("Nothing was saved: since the tax was "
                                                       "computed, the staff register changed ")) &&
                     said.first().contains(told) &&
                     said.first().contains(QLatin1String("computed again")),
                 qPrintable(said.first()));
        QVERIFY(WindowRegistry::isLoaded<frmTax>());
        QCOMPARE(recordTax(id), recordBefore);
        QCOMPARE(registerTax(g), registerEdited);
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_TaxDetail")).toInt(), 0);
        // Computed again for what the register shows: saved.
        g.prompts.clear();
        g.pressIn(tax, "cmdjGetEmp");
        g.pressIn(tax, "cmdThikCha");
    }
    QTRY_VERIFY(!WindowRegistry::isLoaded<frmTax>());
    QCOMPARE(g.prompts.messages(), QStringList());
    QVERIFY(registerTax(g) != registerBefore);
    // The register shows each full-month part for its own days, 15
    // one-percent days of a part half of it; the record holds each for the
    // days it holds until a change stores the register's. The parts are
    // what a calculator opened now computes.
    std::array<int, 3> days;
    for (int i = 0; i < 3; ++i)
        days[i] = Val(g.find(QLatin1String(std::array{"txtonepercentdays", "txtfifteenpercentdays",
                                                      "txttwentyfivepercentdays"}[i]))
                          ->text());
    if (edit.startsWith(QLatin1String("onedays:")))
        QCOMPARE(days[0], edit.section(QLatin1Char(':'), 1).toInt());
    const QStringList months = computedNow(g);
    QCOMPARE(registerTax(g), taxForDays(months, days));
    QCOMPARE(recordTax(id), taxForDays(months, int(storedNumber("nDays", id))));
    payRunWithholdsTheRecordsTax(id, QStringLiteral("Name%1").arg(id));
    g.prompts.clear();
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages().last(), QStringLiteral("Updated successfully"));
    QCOMPARE(recordTax(id), taxForDays(months, days));
    payRunWithholdsTheRecordsTax(id, QStringLiteral("Name%1").arg(id));
}

void TestStaffRegister::taxReachesTheRecordOnlyThroughASave_data() {
    QTest::addColumn<int>("id"); // 0: a new employee on 15 days
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("then");  // "close" the calculator, or "save" (refused)
    QTest::addColumn<QString>("store"); // "change" or "update", the register's own
    QTest::newRow("computed, the calculator closed") << kFifteenDays << ""
                                                     << "close"
                                                     << "change";
    QTest::newRow("computed, a technical grade typed, the save refused")
        << kFifteenDays << "tech:600"
        << "save"
        << "change";
    QTest::newRow("a member ticked, the save refused") << kThirtyDays << "tick"
                                                       << "save"
                                                       << "change";
    QTest::newRow("ration counted without its days, the save refused")
        << kFifteenDays << "rationdays"
        << "save"
        << "change";
    QTest::newRow("a new employee, a grade step set, the save refused") << 0 << "count:1"
                                                                        << "save"
                                                                        << "update";
    QTest::newRow("the personal number typed, the save refused") << kFifteenDays << "personal:2999"
                                                                 << "save"
                                                                 << "change";
}

// A tax computed and not saved, or a save refused, leaves the register's tax
// boxes and the record as they were: the register's own change or save
// stores the record's tax, and the pay run withholds it.
void TestStaffRegister::taxReachesTheRecordOnlyThroughASave() {
    QFETCH(int, id);
    QFETCH(QString, edit);
    QFETCH(QString, then);
    QFETCH(QString, store);
    Gui g;
    addPayFixture(g);
    if (id == 0) {
        g.act(QStringLiteral("new"));
        g.act(QStringLiteral("days:15"));
    } else {
        g.clickCell(g.rowOf(id), ColName);
    }
    const QStringList registerBefore = registerTax(g);
    frmTax* tax = g.openTaxCalculator();
    if (edit == QLatin1String("rationdays")) {
        control<QCheckBox>(tax, QStringLiteral("chkRashan"))->click();
        control<QLineEdit>(tax, QStringLiteral("txtRationDays"))->clear();
    }
    g.pressIn(tax, "cmdjGetEmp");
    QVERIFY(Val(control<QLineEdit>(tax, QStringLiteral("txtOnePer"))->text()) > 0);
    QCOMPARE(registerTax(g), registerBefore);
    if (edit != QLatin1String("rationdays"))
        g.act(edit);
    const QStringList registerEdited = registerTax(g);
    g.prompts.clear();
    if (then == QLatin1String("close")) {
        tax->close();
    } else {
        g.pressIn(tax, "cmdThikCha");
        QCOMPARE(g.prompts.messages().size(), 1);
        QVERIFY(WindowRegistry::isLoaded<frmTax>());
        tax->close();
    }
    QCOMPARE(registerTax(g), registerEdited);
    g.prompts.clear();
    g.press(store == QLatin1String("change") ? QStringLiteral("cmdChange")
                                             : QStringLiteral("cmdUpdate"));
    QCOMPARE(g.prompts.messages().last(), store == QLatin1String("change")
                                              ? QStringLiteral("Updated successfully")
                                              : QStringLiteral("SUCCESSFUL"));
    const double stored =
        id != 0 ? id
                : db().scalar(QStringLiteral("SELECT nId FROM tbl_StaffInformation WHERE "
                                             "tEngName = 'Gopal'"))
                      .toDouble();
    const double before = id == kThirtyDays ? 195.16 : 0;
    QCOMPARE(storedNumber("nOnePercentTax", stored), before);
    QCOMPARE(storedNumber("nParishramikKar", stored), before);
    QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_TaxDetail")).toInt(), 0);
    const PayRun::Result r = asharPay();
    const QString eng = id != 0 ? QStringLiteral("Name%1").arg(id) : QStringLiteral("Gopal");
    QCOMPARE(payCell(r, eng, PaySheet::ColOnePercentTax), before);
}

void TestStaffRegister::taxSavedAfterTheRegisterIsLoadedAgain_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("refresh") << "refresh";
    QTest::newRow("closed and opened again") << "reopen";
}

// Loaded again while the calculator is open, the register shows nobody
// picked: the save says so. Picked again with the same figures, the save
// stores the tax computed before.
void TestStaffRegister::taxSavedAfterTheRegisterIsLoadedAgain() {
    QFETCH(QString, way);
    Gui g;
    addPayFixture(g);
    g.clickCell(g.rowOf(kFifteenDays), ColName);
    frmTax* tax = g.openTaxCalculator();
    g.pressIn(tax, "cmdjGetEmp");
    // A full month's, stored for the record's 15 days.
    const double one = StaffRecalc::taxForDays(
        Val(control<QLineEdit>(tax, QStringLiteral("txtOnePer"))->text()), 15);
    QVERIFY(one > 0);
    g.loadAgain(way);
    g.prompts.clear();
    g.pressIn(tax, "cmdThikCha");
    const TaxEmployee opened{QStringLiteral("2003"), kFifteenDays, 0};
    QCOMPARE(g.prompts.messages(),
             QStringList{TaxSave::notShownMessage(EntryShown::LoadedAgain, opened)});
    QVERIFY(g.prompts.messages().first().contains(QLatin1String("loaded again")));
    QCOMPARE(storedNumber("nOnePercentTax", kFifteenDays), 0.0);

    g.prompts.clear();
    g.clickCell(g.rowOf(kFifteenDays), ColName);
    g.pressIn(tax, "cmdThikCha");
    QTRY_VERIFY(!WindowRegistry::isLoaded<frmTax>());
    QCOMPARE(g.prompts.messages(), QStringList());
    QCOMPARE(storedNumber("nOnePercentTax", kFifteenDays), one);
    QCOMPARE(g.find(QStringLiteral("txtonepercenttax"))->text(), NumberText(one));
    QCOMPARE(g.cell(g.rowOf(kFifteenDays), ColOnePercentTax), NumberText(one));
}

void TestStaffRegister::pickKnowsAFigureStoredUnderEitherDayRule_data() {
    QTest::addColumn<bool>("thirtyDayRule"); // the office's rule when picked
    QTest::addColumn<QString>("days");
    QTest::addColumn<double>("salary");
    QTest::addColumn<double>("grade");
    // Stored under the thirty-day rule: 21330 x 15 / 30 and 2133 x 15 / 30.
    QTest::newRow("12/365 rule, a full month") << false << "30" << 21330.0 << 2133.0;
    QTest::newRow("12/365 rule, 20 days") << false << "20" << 14025.2 << 1402.6;
    QTest::newRow("12/365 rule, the days kept") << false << "15" << 10665.0 << 1066.5;
    // Stored under the 12/365 rule: 15 x 701.26 and 15 x 70.13.
    QTest::newRow("thirty-day rule, a full month") << true << "30" << 21330.0 << 2133.0;
    QTest::newRow("thirty-day rule, 20 days") << true << "20" << 14220.0 << 1422.0;
    QTest::newRow("thirty-day rule, the days kept") << true << "15" << 10518.9 << 1051.95;
}

// A record stored before the office changed its day rule: the pick takes the
// post's scale and rate x count as the month, as choosing the post again
// does, and the pay run pays what is stored.
void TestStaffRegister::pickKnowsAFigureStoredUnderEitherDayRule() {
    QFETCH(bool, thirtyDayRule);
    QFETCH(QString, days);
    Gui g;
    addPayFixture(g);
    if (thirtyDayRule)
        db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET nSalaryScale = 10518.9, "
                                    "nNewGrade = 1051.95 WHERE nId = ?"),
                     {kFifteenDays});
    else
        db().execute(QStringLiteral("UPDATE tbl_DefaultValue SET DEFAULTVALUE = 0 "
                                    "WHERE SIRSHAK = 'THIRTYDAYSRULE'"));
    g.press(QStringLiteral("cmdRefresh"));
    g.clickCell(g.rowOf(kFifteenDays), ColName);
    g.setDays(days);
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QTEST(storedNumber("nSalaryScale", kFifteenDays), "salary");
    QTEST(storedNumber("nNewGrade", kFifteenDays), "grade");
    const PayRun::Result r = asharPay();
    QTEST(payCell(r, QStringLiteral("Name%1").arg(kFifteenDays), PaySheet::ColSalary), "salary");
    QTEST(payCell(r, QStringLiteral("Name%1").arg(kFifteenDays), PaySheet::ColGrade), "grade");
}

void TestStaffRegister::figuresOfTheDaysReadWithTheCursorInAFigureBox_data() {
    QTest::addColumn<QString>("reader");
    QTest::newRow("Change by its access key") << "change";
    QTest::newRow("Save by its access key") << "save";
    QTest::newRow("the tax calculator's compute") << "tax";
}

// An access key presses a button without moving the cursor out of the grade
// box, which shows the full month's 2133 on 15 days: what is stored is the
// grade of the days, 1066.5; the tax calculator reads the full month's
// whichever box the cursor is in.
void TestStaffRegister::figuresOfTheDaysReadWithTheCursorInAFigureBox() {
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

void TestStaffRegister::emptiedDaysAreAFullMonth_data() {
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
void TestStaffRegister::emptiedDaysAreAFullMonth() {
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

void TestStaffRegister::orderOfTypingGivesTheSameFigures_data() {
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
void TestStaffRegister::orderOfTypingGivesTheSameFigures() {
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

void TestStaffRegister::retypedDaysKeepTheRecordsOwnFigures_data() {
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
void TestStaffRegister::retypedDaysKeepTheRecordsOwnFigures() {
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

void TestStaffRegister::handSalaryIsAFullMonthFigure_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("typed");
    QTest::newRow("typed by hand beside the officer's scale") << kThirtyDays << true;
    QTest::newRow("a record's own hand salary") << kHandSalary << false;
}

// 40000 a month by hand, put on 15 days, is 20000, not the post's scale.
void TestStaffRegister::handSalaryIsAFullMonthFigure() {
    QFETCH(int, id);
    QFETCH(bool, typed);
    Gui g;
    addPayFixture(g);
    g.clickCell(g.rowOf(id), ColName);
    if (typed) {
        g.find<QCheckBox>(QStringLiteral("chkMore"))->click();
        g.typeFigure(QStringLiteral("txtsalaryscale"), QStringLiteral("40000"));
    }
    g.setDays(QStringLiteral("15"));
    // Entering the salary box leaves a hand salary as it is: the box shows
    // it, a full month's, while the user is in it.
    if (typed) {
        g.find(QStringLiteral("txtsalaryscale"))->setFocus();
        QCOMPARE(g.find(QStringLiteral("txtsalaryscale"))->text(), QStringLiteral("40000"));
        QTest::keyClick(g.find(QStringLiteral("txtsalaryscale")), Qt::Key_Tab);
    }
    QCOMPARE(g.find(QStringLiteral("txtsalaryscale"))->text(), QStringLiteral("20000"));
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(storedNumber("nSalaryScale", id), 20000.0);
}

void TestStaffRegister::postWithoutAScaleKeepsItsOwnSalary_data() {
    QTest::addColumn<QStringList>("days"); // typed in turn, each stored
    QTest::addColumn<double>("salary");
    QTest::newRow("15 retyped") << QStringList{"15"} << 10665.0;
    QTest::newRow("30") << QStringList{"30"} << 21330.0;
    QTest::newRow("30, then 30 retyped") << QStringList{"30", "30"} << 21330.0;
    QTest::newRow("1, then 15") << QStringList{"1", "15"} << 10665.0;
}

// Without a scale row the record's own full-month salary stands: no figure
// is prorated twice, and nothing is said of a missing scale.
void TestStaffRegister::postWithoutAScaleKeepsItsOwnSalary() {
    QFETCH(QStringList, days);
    Gui g;
    addPayFixture(g);
    for (const QString& d : days) {
        g.clickCell(g.rowOf(kOwnSalary), ColName);
        g.setDays(d);
        g.press(QStringLiteral("cmdChange"));
    }
    QCOMPARE(g.prompts.messages(), QStringList(days.size(), "Updated successfully"));
    QTEST(storedNumber("nSalaryScale", kOwnSalary), "salary");
}

// A technical grade of 500 a month survives 0 days within the form; the
// change that stores 0 days says the record keeps nothing of it.
void TestStaffRegister::zeroDaysSayWhatTheRecordLoses() {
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

void TestStaffRegister::zeroDaysKeepTheTaxParts_data() {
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
void TestStaffRegister::zeroDaysKeepTheTaxParts() {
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

void TestStaffRegister::retirementFundFollowsThePay_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("steps"); // as Gui::act takes them
    QTest::addColumn<double>("stored");
    // 6 % of 18305 + 1219.95 is 1171.497.
    QTest::newRow("ticked on 30 days, then 15")
        << kThirtyDays << QStringList{"tick", "days:15"} << 1171.5;
    QTest::newRow("ticked after the days")
        << kThirtyDays << QStringList{"days:15", "tick"} << 1171.5;
    QTest::newRow("15 days ticked, then 30")
        << kFifteenDays << QStringList{"tick", "days:30"} << 1479.78;
    QTest::newRow("1 day ticked, then 30") << kOneDay << QStringList{"tick", "days:30"} << 1948.2;
    QTest::newRow("the count changed after the tick")
        << kThirtyDays << QStringList{"tick", "count:3"} << 2416.2;
    QTest::newRow("the post changed after the tick")
        << kThirtyDays << QStringList{"tick", QStringLiteral("post:") + kAssistant} << 1365.12;
    // An amount typed is a month's, like the rest.
    QTest::newRow("typed, then 15 days")
        << kThirtyDays << QStringList{"tick", "retirement:2000", "days:15"} << 1000.0;
}

// The retirement-fund amount is 6 % of the pay of the days, to the paisa,
// worked out with the other figures whenever they change.
void TestStaffRegister::retirementFundFollowsThePay() {
    QFETCH(int, id);
    QFETCH(QStringList, steps);
    Gui g;
    addPayFixture(g);
    g.pickAndAct(id, steps);
    QTEST(g.find(QStringLiteral("txtNirbrittibharan"))->text().toDouble(), "stored");
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QTEST(storedNumber("nNirbrittibharan", id), "stored");
}

void TestStaffRegister::remunerationTaxIsTheSumOfTheParts_data() {
    QTest::addColumn<QString>("taxDays");
    QTest::addColumn<double>("part");
    QTest::newRow("15 days") << "15" << 97.58;
    QTest::newRow("20 days, to the paisa") << "20" << 130.11;
    QTest::newRow("a full month") << "30" << 195.16;
}

// A tax part's own days box changes the part, and the remuneration tax with it.
void TestStaffRegister::remunerationTaxIsTheSumOfTheParts() {
    QFETCH(QString, taxDays);
    Gui g;
    addPayFixture(g);
    g.clickCell(g.rowOf(kThirtyDays), ColName);
    g.type(QStringLiteral("txtonepercentdays"), taxDays);
    QTEST(g.find(QStringLiteral("txtonepercenttax"))->text().toDouble(), "part");
    QTEST(g.find(QStringLiteral("txtparishramikKar"))->text().toDouble(), "part");
    g.press(QStringLiteral("cmdChange"));
    QTEST(storedNumber("nOnePercentTax", kThirtyDays), "part");
    QTEST(storedNumber("nParishramikKar", kThirtyDays), "part");
}

void TestStaffRegister::everyTaxPartFollowsItsDays_data() {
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
void TestStaffRegister::everyTaxPartFollowsItsDays() {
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
void TestStaffRegister::emptiedDaysKeepTheTaxDaysTyped() {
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

void TestStaffRegister::figureRetypedAsShownIsStored_data() {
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
void TestStaffRegister::figureRetypedAsShownIsStored() {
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

// A post stored in another letter case and listed twice in the scales: the
// synchronisation, the days box and the salary box find the same row.
void TestStaffRegister::onePostLookupForEveryPath() {
    Gui g;
    addPayFixture(g);
    db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET tPost = ? WHERE nId = ?"),
                 {kAssistant.toUpper(), kFifteenDays});
    db().execute(QStringLiteral("INSERT INTO tbl_SalaryScale (tPost, nSalaryScale) VALUES (?, 1)"),
                 {kAssistant});
    db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET nSalaryScale = 1"));
    frmTalabScaleFix* w = WindowRegistry::show<frmTalabScaleFix>();
    QTest::mouseClick(w->cmdSynchronize, Qt::LeftButton, {}, w->cmdSynchronize->rect().center());
    WindowRegistry::unload<frmTalabScaleFix>();
    QCOMPARE(g.prompts.messages(), QStringList{"Updated Successfully"});
    QCOMPARE(storedNumber("nSalaryScale", kFifteenDays), 10665.0);

    g.press(QStringLiteral("cmdRefresh"));
    g.clickCell(g.rowOf(kFifteenDays), ColName);
    g.setDays(QStringLiteral("30"));
    QCOMPARE(g.find(QStringLiteral("txtsalaryscale"))->text(), QStringLiteral("21330"));
    g.find(QStringLiteral("txtsalaryscale"))->setFocus();
    QCOMPARE(g.find(QStringLiteral("txtsalaryscale"))->text(), QStringLiteral("21330"));
    QCOMPARE(g.find(QStringLiteral("txtNewGrade"))->text(), QStringLiteral("2133"));
}

QTEST_MAIN(TestStaffRegister)
#include "tst_staffregister.moc"
