#pragma once

// What the staff register's tests share: the register open in the main
// window on a register holding Hari, the small office's staff, and readers
// of what the records, the tax calculator and the pay run hold.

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

namespace StaffRegisterGui {

using namespace StaffRegister;

inline const QString kPost = QStringLiteral("k|=lg=");
inline const QString kBranch = QStringLiteral("k|zf;g");

inline QVariant stored(const QString& column, double id) {
    return db().scalar(
        QStringLiteral("SELECT %1 FROM tbl_StaffInformation WHERE nId = ?").arg(column), {id});
}

inline int staffCount() {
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
    // (the second slab's), "thirddays:<days>" (the third slab's), "newgrade:<old amount>"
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
        } else if (what.endsWith(QLatin1String("days"))) {
            const QString box = QHash<QString, QString>{{"onedays", "txtonepercentdays"},
                                                        {"seconddays", "txtfifteenpercentdays"},
                                                        {"thirddays", "txttwentyfivepercentdays"}}
                                    .value(what);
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
inline QStringList record() {
    QStringList texts;
    ResultSet rs = db().query(QStringLiteral("SELECT * FROM tbl_StaffInformation"));
    for (int c = 0; c < rs.columnCount(); ++c)
        texts << rs.text(c);
    return texts;
}

// Every stored column of every staff record, in id order, one entry a field
// with its stored type, so that a failure names the record and the column.
inline QStringList wholeRegister() {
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
inline QStringList paySheet() {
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
inline void insertRecord(int id, const QVariantMap& changes) {
    insertRegisterRecord(id, kPost, kBranch, changes);
}

// The register pickedAndChangedStoresWhatWasStored picks from, after Hari: each record as the
// register, the tax calculator, the office and the welfare windows store it.
inline const QList<QPair<const char*, QVariantMap>>& variedRecords() {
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
inline const QString kOfficer = SmallOffice::Officer;
inline const QString kAssistant = SmallOffice::Assistant;
inline const QString kHelper = SmallOffice::Helper;
inline constexpr int kThirtyDays = SmallOffice::ThirtyDays;
inline constexpr int kFifteenDays = SmallOffice::FifteenDays;
inline constexpr int kOneDay = SmallOffice::OneDay;
inline constexpr int kOwnSalary = SmallOffice::OwnSalary;
inline constexpr int kHandSalary = SmallOffice::HandSalary;

inline void addPayFixture(const Gui& g) {
    SmallOffice::add(kBranch);
    g.press(QStringLiteral("cmdRefresh"));
}

// Tax parts stored in a record of the fixture, as the tax save stores them,
// and the register loaded again.
inline void storeTaxParts(const Gui& g, int id, double one, double fifteen, double third) {
    db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET nOnePercentTax = ?, "
                                "nFifteenPercentTax = ?, nTFPercentTax = ?, nParishramikKar = ? "
                                "WHERE nId = ?"),
                 {one, fifteen, NumberText(third), one + fifteen + third, id});
    g.press(QStringLiteral("cmdRefresh"));
}

// Ashar's pay run with the retirement fund and the one-percent tax taken.
inline PayRun::Result asharPay() {
    MonthOptions o;
    o.txt_Year = QStringLiteral("2076");
    o.cmbEngMonth = QStringLiteral("c;f/");
    o.chkNirbrittibharan = true;
    o.chkPrintEkPratiKar = true;
    return PayRun::run(db(), o);
}

// A column of one stored staff record as a number.
inline double storedNumber(const QString& column, double id) {
    return stored(column, id).toDouble();
}

// The figure of a pay-sheet cell of the employee of that English name.
inline double payCell(const PayRun::Result& r, const QString& engName, int col) {
    for (size_t row = 0; row < r.rows.size(); ++row)
        if (r.rows.text(row, PaySheet::ColEngName) == engName)
            return QString(r.rows.text(row, col)).remove(QLatin1Char(',')).toDouble();
    return -1;
}

// Each tax part's days box: one-percent, second slab, third slab.
inline const QStringList kTaxDaysBoxes{"txtonepercentdays", "txtfifteenpercentdays",
                                       "txttwentyfivepercentdays"};

// The register's tax boxes as they show, and the record's tax columns.
inline QStringList registerTax(const Gui& g) {
    QStringList out;
    for (const char* box :
         {"txtonepercenttax", "txtFifteenPercent", "txtTwentyFivePercent", "txtparishramikKar"})
        out << g.find(QLatin1String(box))->text();
    return out;
}

inline QStringList recordTax(double id) {
    QStringList out;
    for (const char* column :
         {"nOnePercentTax", "nFifteenPercentTax", "nTFPercentTax", "nParishramikKar"})
        out << NumberText(storedNumber(QLatin1String(column), id));
    return out;
}

// The full month the record keeps beside each of its tax parts.
inline QStringList storedMonths(double id) {
    QStringList out;
    for (const TaxPartColumns& c : TaxColumns)
        out << NumberText(storedNumber(QLatin1String(c.month), id));
    return out;
}

// The calculator's monthly tax parts: one-percent, second slab, third slab.
inline QStringList taxParts(QWidget* tax) {
    QStringList out;
    for (const char* box : {"txtOnePer", "txtFiftPer", "txtSpecialAmtTax"})
        out << NumberText(Val(control<QLineEdit>(tax, QLatin1String(box))->text()));
    return out;
}

// The tax parts a calculator opened now on the register's employee computes.
inline QStringList computedNow(const Gui& g) {
    frmTax* tax = g.openTaxCalculator();
    g.pressIn(tax, "cmdjGetEmp");
    const QStringList out = taxParts(tax);
    tax->close();
    return out;
}

// Full-month tax parts as the register shows them for each part's days,
// with their sum, the remuneration tax, as the register's tax boxes list them.
inline QStringList taxForDays(const QStringList& months, const std::array<int, 3>& days) {
    QStringList out;
    double sum = 0;
    for (int i = 0; i < 3; ++i) {
        const double part = StaffRecalc::taxForDays(Val(months.at(i)), days[i]);
        out << NumberText(part);
        sum += part;
    }
    return out << NumberText(StaffRecalc::cents(sum));
}

inline QStringList taxForDays(const QStringList& months, int days) {
    return taxForDays(months, {days, days, days});
}

// The saved computation's monthly parts of a personal number.
inline QStringList savedTaxParts(const QString& personalNumber) {
    ResultSet rs = db().query(QStringLiteral("SELECT TwoLakhAnltax, RemainedAmtTax, "
                                             "SpecialAmtTax FROM tbl_TaxDetail WHERE PFNumber = ?"),
                              {personalNumber});
    if (rs.eof())
        return {};
    return {NumberText(Val(rs.text(0))), NumberText(Val(rs.text(1))), NumberText(Val(rs.text(2)))};
}

// The pay run withholds what the record stores: the one-percent part, and
// the other two as the remuneration tax.
inline void payRunWithholdsTheRecordsTax(double id, const QString& engName) {
    const PayRun::Result r = asharPay();
    QCOMPARE(payCell(r, engName, PaySheet::ColOnePercentTax), storedNumber("nOnePercentTax", id));
    QCOMPARE(payCell(r, engName, PaySheet::ColRemunerationTax),
             StaffRecalc::cents(storedNumber("nFifteenPercentTax", id) +
                                storedNumber("nTFPercentTax", id)));
}

} // namespace StaffRegisterGui
