#include "MapStaffEntry.h"
#include "TestEnv.h"
#include "TestRows.h"
#include "tests/tax/MapTaxForm.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "staff/NewGrade.h"
#include "staff/StaffCommands.h"
#include "staff/StaffFormRules.h"
#include "staff/StaffFormState.h"
#include "staff/StaffRegister.h"
#include "staff/StaffStore.h"
#include "store/Lookups.h"
#include "store/StoredForms.h"
#include "store/TaxSettingTable.h"
#include "tax/TaxCalculator.h"
#include "tax/TaxSave.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>
#include <functional>
#include <memory>

// Seeded random sequences of what an accountant does in the staff register
// (picks, days in any spelling, posts, counts, typed figures, ticks, the tax
// and new-grade calculators opened from one employee and used for another,
// reloads), each Change or Save compared with the figures the final boxes
// give by the day rules worked out here, and every other record with what it
// held.

using F = StaffField;
using C = StaffCheck;

namespace {

// ---- The office: the thirty-day rule, three posts priced, one without a scale.

struct Post {
    QString name;
    std::optional<double> scale;
    double rate;
};
const Post kPosts[] = {{QStringLiteral("clws[t"), 36610, 1220},
                       {QStringLiteral(";xfos"), 21330, 711},
                       {QStringLiteral("ufF8L"), 31570, 1052},
                       {QStringLiteral("vf=l;"), std::nullopt, 500}};
const QString kBranch = QStringLiteral("k|zf;g");

const Post* postNamed(const QString& typed) {
    for (const Post& p : kPosts)
        if (p.name.compare(typed.trimmed(), Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

// ---- The day rules, on their own.

double paisa(double x) {
    return Val(FormatAmount(x));
}

// A days box: a whole number in any spelling; empty is a full month.
std::optional<int> daysIn(const QString& box) {
    const QString t = box.trimmed();
    if (t.isEmpty())
        return 30;
    static const QRegularExpression whole(QStringLiteral("^\\+?\\d{1,4}$"));
    if (!whole.match(t).hasMatch())
        return std::nullopt;
    return t.toInt();
}

double salaryFor(double month, int d) {
    return d == 30 ? paisa(month) : paisa(d * (month / 30));
}
double gradeFor(double month, int d) {
    return d == 30 ? paisa(month) : paisa(d * paisa(month / 30));
}
double technicalFor(double month, int d) {
    return d == 30 ? paisa(month) : paisa(d * paisa(paisa(month * 12) / 365));
}
double taxFor(double month, int d) {
    return paisa(d * (month / 30));
}

// A tax part: its month, and the part handed on or stored for its days.
struct TaxPart {
    double month = 0;
    std::optional<std::pair<int, double>> asGiven;
    void give(double part, int days) {
        month = days > 0 ? part * 30 / days : part;
        asGiven = {days, part};
    }
    double shown(int days) const {
        return asGiven && asGiven->first == days ? asGiven->second : taxFor(month, days);
    }
};

// The full-month figures of the record in the boxes, as the test follows them.
struct Months {
    double salary = 0;
    double grade = 0;
    double technical = 0;
    bool member = false;
    std::optional<double> retirementTyped;
    TaxPart one, fifteen;
};

// The whole-rupee month a stored figure of those days came from.
double wholeMonth(double stored, int days, const std::function<double(double, int)>& rule,
                  std::optional<double> fromPost) {
    if (fromPost && rule(*fromPost, days) == stored)
        return *fromPost;
    if (days == 0)
        return stored;
    for (double m = std::floor(stored * 30 / days) - 3; m <= stored * 30.5 / days + 3; ++m)
        if (rule(m, days) == stored)
            return m;
    // Only months of whole rupees are typed here.
    qFatal("no whole month gives %s for %d days", qPrintable(NumberText(stored)), days);
    return 0;
}

QString text(const QVariant& v) {
    return v.typeId() == QMetaType::Double ? NumberText(v.toDouble()) : v.toString();
}

using Row = QMap<QString, QString>;
using Register = QMap<double, Row>;

Register readRegister(Db& db) {
    Register out;
    for (ResultSet rs = db.query(QStringLiteral("SELECT * FROM tbl_StaffInformation")); !rs.eof();
         rs.next()) {
        Row row;
        for (int c = 0; c < rs.columnCount(); ++c)
            row.insert(rs.columnName(c), text(rs.field(c)));
        out.insert(Val(row.value(QStringLiteral("nId"))), row);
    }
    return out;
}

// The register's fields with the box being typed into.
class Entry : public MapStaffEntry {
public:
    std::optional<F> typingField;
    bool typing(F f) const override { return typingField == f; }
};

// The tax calculator's boxes; what a finished press publishes goes to the
// register while it shows the employee, as in the window.
class CalculatorForm : public MapTaxForm {
public:
    std::function<void(double, double, std::optional<int>)> onPublish;
    void publishMonthlyParts(double one, double fifteen, std::optional<int> days) override {
        MapTaxForm::publishMonthlyParts(one, fifteen, days);
        if (onPublish)
            onPublish(one, fifteen, days);
    }
};

class RegisterTarget : public MapTaxTarget {
public:
    explicit RegisterTarget(StaffFormRules& r) : MapTaxTarget(0), rules(r) {}
    void takeTaxParts(const HandedTaxParts& parts) override { rules.takeTaxParts(parts); }
    StaffFormRules& rules;
};

// One register window: its fields, its rules, and the form-level state the
// program keeps beside it.
struct Window {
    Entry e;
    StaffFormRules rules;
    Window(StaffFormState& state, Db& db) : rules(e, state, db) { e.rules = &rules; }
};

struct TaxSession {
    StaffEntryKey openedFor;
    QString computedDays;
    CalculatorForm form;
    std::unique_ptr<TaxCalculator> calc;
    TaxEmployee opened;
};

struct NewGradeSession {
    StaffEntryKey opened;
};

class Sequence {
public:
    Sequence(Db& db, quint32 seed, const Register& base)
        : m_db(db), m_random(seed), m_base(base), m_expected(base) {
        reload();
    }

    void run(int acts) {
        for (int i = 0; i < acts && !QTest::currentTestFailed(); ++i)
            act();
    }

    QStringList log;

private:
    Db& m_db;
    QRandomGenerator m_random;
    const Register& m_base;
    Register m_expected;
    StaffFormState m_state;
    std::unique_ptr<Window> m_w;
    Months m_m;
    std::optional<TaxSession> m_tax;
    std::optional<NewGradeSession> m_newGrade;
    int m_newPeople = 0;

    template <class T, size_t N> const T& pick(const T (&from)[N]) {
        return from[m_random.bounded(int(N))];
    }
    bool chance(int percent) { return int(m_random.bounded(100)) < percent; }
    Entry& e() { return m_w->e; }

    void note(const QString& what) { log << what; }

    void reload() {
        m_w = std::make_unique<Window>(m_state, m_db);
        m_state.load(StaffStore::nextStaffId(m_db));
        m_m = {};
    }

    // ---- The test's own record of the rules, one per edit.

    void postEdited(const QString& post) {
        const Post* p = postNamed(post);
        if (!p)
            return;
        if (!e().ticked(C::More) && p->scale)
            m_m.salary = *p->scale;
        if (e().text(F::GradeCount).toInt() > 0)
            m_m.grade = p->rate * e().text(F::GradeCount).toInt();
    }
    void countEdited(const QString& count) {
        const Post* p = postNamed(e().text(F::Post));
        if (!p || e().text(F::Post).isEmpty())
            return;
        m_m.grade = p->rate * (count.isEmpty() ? 0 : count.toInt());
    }
    void salaryBoxEntered() {
        const Post* p = postNamed(e().text(F::Post));
        if (!e().ticked(C::More) && p && p->scale)
            m_m.salary = *p->scale;
    }

    // Sets a box as typed key by key (each text on the way a change), or at
    // once; the test's record follows each change that happened.
    void type(F field, const QString& typed, bool keyByKey,
              const std::function<void(const QString&)>& each = {}) {
        QStringList steps;
        if (keyByKey && !typed.isEmpty())
            for (qsizetype n = 1; n <= typed.size(); ++n)
                steps << typed.left(n);
        else
            steps << typed;
        for (const QString& s : steps) {
            if (e().text(field) == s)
                continue;
            e().setText(field, s);
            if (each)
                each(s);
        }
    }
    void typeFigure(F field, double amount, const std::function<void(double)>& set) {
        e().typingField = field;
        type(field, NumberText(amount), true, [&](const QString& s) { set(Val(s)); });
        e().typingField.reset();
        m_w->rules.showFigures();
    }

    // ---- The acts.

    void act() {
        switch (m_random.bounded(21)) {
        case 0:
        case 1:
        case 2:
            return pickEmployee();
        case 3:
        case 4:
            return typeDays();
        case 5:
            return choosePost();
        case 6:
            return typeCount();
        case 7:
            return typeGrades();
        case 8:
            return handSalary();
        case 9:
            return retirementFund();
        case 10:
            return typeTaxDays();
        case 11:
            note(QStringLiteral("salary box entered"));
            m_w->rules.salaryBoxEntered();
            salaryBoxEntered();
            return;
        case 12:
            return reloadOrNewEmployee();
        case 13:
        case 14:
        case 15:
            return taxCalculator();
        case 16:
            return newGradeCalculator();
        case 17:
            return typeTaxPart();
        default:
            return store();
        }
    }

    void pickEmployee() {
        const QVector<QStringList> rows = StaffRegister::load(m_db);
        const int row = int(m_random.bounded(int(rows.size())));
        const QStringList& cells = rows.at(row);
        note(QStringLiteral("pick %1").arg(cells.at(StaffRegister::ColId)));
        m_w->rules.copyRow(cells, row + 1);

        const Row stored = m_expected.value(Val(cells.at(StaffRegister::ColId)));
        auto number = [&stored](const char* c) { return Val(stored.value(QLatin1String(c))); };
        const int d = *daysIn(stored.value(QStringLiteral("nDays")));
        const Post* post = postNamed(FromEscapedText(stored.value(QStringLiteral("tPost"))));
        m_m = {};
        m_m.salary =
            wholeMonth(number("nSalaryScale"), d, salaryFor, post ? post->scale : std::nullopt);
        m_m.grade = wholeMonth(number("nNewGrade"), d, gradeFor,
                               post ? std::optional(post->rate * number("gradecount"))
                                    : std::optional(0.0));
        m_m.technical = wholeMonth(number("nOldGrade"), d, technicalFor, std::nullopt);
        const double retirement = number("nNirbrittibharan");
        m_m.member = retirement != 0;
        if (m_m.member && paisa(0.06 * (number("nSalaryScale") + number("nOldGrade") +
                                        number("nNewGrade"))) != retirement)
            m_m.retirementTyped = wholeMonth(retirement, d, salaryFor, std::nullopt);
        m_m.one.give(number("nOnePercentTax"), d);
        m_m.fifteen.give(number("nFifteenPercentTax"), d);
    }

    void typeDays() {
        const QString spellings[] = {
            QStringLiteral("30"),  QStringLiteral("15"),  QStringLiteral("1"),  QStringLiteral("0"),
            QStringLiteral("030"), QStringLiteral(" 15"), QStringLiteral("+1"), QString(),
            QStringLiteral("31"),  QStringLiteral("12"),  QStringLiteral("abc")};
        const QString days = pick(spellings);
        const bool keyByKey = chance(60);
        note(QStringLiteral("days \"%1\"%2").arg(days, keyByKey ? " key by key" : ""));
        type(F::Days, days, keyByKey);
    }

    void choosePost() {
        const Post& p = pick(kPosts);
        const QString name = chance(15) ? p.name.toUpper() : p.name;
        const bool fromList = chance(50);
        note(QStringLiteral("post %1%2").arg(name, fromList ? " from the list" : ""));
        type(F::Post, name, !fromList, [this](const QString& s) { postEdited(s); });
        if (fromList) {
            m_w->rules.postChosen();
            postEdited(name);
            salaryBoxEntered();
        }
    }

    void typeCount() {
        const QString counts[] = {QString(), QStringLiteral("0"), QStringLiteral("1"),
                                  QStringLiteral("2"), QStringLiteral("3")};
        const QString count = pick(counts);
        note(QStringLiteral("count \"%1\"").arg(count));
        type(F::GradeCount, count, true, [this](const QString& s) { countEdited(s); });
    }

    void typeGrades() {
        if (chance(50)) {
            const double grade = pick({1500.0, 2000.0, 2440.0, 3000.0});
            note(QStringLiteral("grade %1").arg(grade));
            typeFigure(F::NewGrade, grade, [this](double v) { m_m.grade = v; });
        } else {
            const double technical = pick({0.0, 300.0, 500.0, 1200.0});
            note(QStringLiteral("technical grade %1").arg(technical));
            typeFigure(F::OldGrade, technical, [this](double v) { m_m.technical = v; });
        }
    }

    void handSalary() {
        if (chance(25)) {
            note(QStringLiteral("salary by hand cleared"));
            e().setCheckValue(C::More, 0);
            return;
        }
        const double salary = pick({25000.0, 30000.0, 40000.0});
        note(QStringLiteral("salary by hand %1").arg(salary));
        e().setCheckValue(C::More, 1);
        typeFigure(F::SalaryScale, salary, [this](double v) { m_m.salary = v; });
    }

    void retirementFund() {
        const int tick = e().checkValue(C::Nirbrittibharan) == 1 ? 0 : 1;
        if (tick == 0 && chance(50)) {
            const double amount = pick({999.0, 1500.0, 2000.0});
            note(QStringLiteral("retirement fund %1").arg(amount));
            typeFigure(F::Nirbrittibharan, amount, [this](double v) { m_m.retirementTyped = v; });
            return;
        }
        note(tick ? QStringLiteral("retirement fund ticked")
                  : QStringLiteral("retirement fund cleared"));
        e().setCheckValue(C::Nirbrittibharan, tick);
        m_m.member = tick == 1;
        m_m.retirementTyped.reset();
    }

    void typeTaxDays() {
        const QString days[] = {QStringLiteral("30"), QStringLiteral("15"), QStringLiteral("10"),
                                QString()};
        const F box = chance(50) ? F::OnePercentDays : F::FifteenPercentDays;
        const QString typed = pick(days);
        note(QStringLiteral("tax days \"%1\"").arg(typed));
        type(box, typed, chance(50));
    }

    void typeTaxPart() {
        const double amount = pick({100.0, 195.0, 250.0});
        note(QStringLiteral("tax part typed %1").arg(amount));
        if (chance(50))
            typeFigure(F::OnePercentTax, amount, [this](double v) { m_m.one = {v, {}}; });
        else
            typeFigure(F::FifteenPercent, amount, [this](double v) { m_m.fifteen = {v, {}}; });
    }

    void reloadOrNewEmployee() {
        note(QStringLiteral("refresh"));
        reload();
        if (chance(50))
            newEmployee();
    }

    void newEmployee() {
        ++m_newPeople;
        note(QStringLiteral("new employee"));
        e().setText(F::Name, QStringLiteral("gof%1").arg(m_newPeople));
        e().setText(F::EngName, QStringLiteral("New%1").arg(m_newPeople));
        e().setText(F::PersonalNo, QString::number(9000 + m_newPeople));
        e().setText(F::SanketNo, QStringLiteral("N-%1").arg(m_newPeople));
        e().setText(F::Dept, kBranch);
        for (const auto& [f, t] : {std::pair{F::StartYear, "2075"}, std::pair{F::StartMonth, "01"},
                                   std::pair{F::StartDay, "01"}, std::pair{F::JoinYear, "2070"},
                                   std::pair{F::JoinMonth, "01"}, std::pair{F::JoinDay, "15"}})
            e().setText(f, QLatin1String(t));
        choosePost();
    }

    void taxCalculator() {
        if (!m_tax || chance(25)) {
            // The register's tax button asks for a name, a post and a salary.
            if (e().text(F::Name).isEmpty() || e().text(F::Post).isEmpty() ||
                e().text(F::SalaryScale).isEmpty())
                return;
            note(QStringLiteral("tax calculator opened"));
            m_tax.emplace();
            const StaffEntryKey shown = m_state.shownEntry();
            m_tax->openedFor = shown;
            m_tax->opened = {Trim(e().text(F::PersonalNo)), shown.staffId,
                             shown.staffId != 0 ? int(m_state.dblSelectedRow) : 0};
            m_tax->calc = std::make_unique<TaxCalculator>(m_db, m_tax->form, e());
            m_tax->calc->open();
            m_tax->calc->setCheck(QStringLiteral("chkRashan"), 0);
            m_tax->form.onPublish = [this](double one, double fifteen, std::optional<int> days) {
                if (m_state.shownEntry() == m_tax->openedFor)
                    m_w->rules.takeTaxParts({one, fifteen, std::nullopt, days});
            };
            return;
        }
        // The calculator reads the register of the window open now.
        m_tax->calc = std::make_unique<TaxCalculator>(m_db, m_tax->form, e());
        const bool shown = m_state.shownEntry() == m_tax->openedFor;
        if (chance(50)) {
            note(QStringLiteral("tax computed%1").arg(shown ? "" : " for another employee"));
            if (!shown)
                return; // refused, as the window refuses it
            m_tax->calc->computeFromRegister();
            m_tax->computedDays = e().text(F::Days);
            if (!m_tax->form.computedState().isEmpty())
                handTaxParts();
            return;
        }
        note(QStringLiteral("tax saved%1").arg(shown ? "" : " for another employee"));
        RegisterTarget target(m_w->rules);
        const TaxSave::Result r =
            TaxSave::save(m_db, m_tax->form, e(), target, m_tax->opened, shown);
        if (!shown || Trim(e().text(F::PersonalNo)) != m_tax->opened.personalNumber) {
            QCOMPARE(int(r), int(TaxSave::Result::OtherEmployee));
            return;
        }
        if (r != TaxSave::Result::Saved)
            return;
        handTaxParts();
        if (m_tax->opened.staffId != 0) {
            Row& row = m_expected[m_tax->opened.staffId];
            const double one = Val(m_tax->form.text(QStringLiteral("txtOnePer")));
            const double fifteen = Val(m_tax->form.text(QStringLiteral("txtFiftPer")));
            const double third = Val(m_tax->form.text(QStringLiteral("txtSpecialAmtTax")));
            row[QStringLiteral("nOnePercentTax")] = NumberText(one);
            row[QStringLiteral("nFifteenPercentTax")] = NumberText(fifteen);
            row[QStringLiteral("nTFPercentTax")] = NumberText(third);
            row[QStringLiteral("nParishramikKar")] =
                NumberText(paisa(paisa(one) + paisa(fifteen) + paisa(third)));
            compareRegister(-1);
        }
        m_tax.reset();
    }

    // The parts are figures of the salary days they were computed for.
    void handTaxParts() {
        const int days = daysIn(m_tax->computedDays).value_or(30);
        m_m.one.give(Val(m_tax->form.text(QStringLiteral("txtOnePer"))), days);
        m_m.fifteen.give(Val(m_tax->form.text(QStringLiteral("txtFiftPer"))), days);
    }

    void newGradeCalculator() {
        if (!m_newGrade || chance(30)) {
            note(QStringLiteral("new-grade calculator opened"));
            m_newGrade = NewGradeSession{m_state.shownEntry()};
            return;
        }
        const bool shown = m_state.shownEntry() == m_newGrade->opened;
        note(QStringLiteral("new grade saved%1").arg(shown ? "" : " for another employee"));
        if (!shown)
            return; // refused, as the window refuses it
        const auto c = NewGrade::compute(m_db, QStringLiteral("3500"), e().text(F::Post));
        if (!c || !c->steps)
            return;
        e().setText(F::NewGrade, c->amountText);
        m_m.grade = Val(c->amountText);
        type(F::GradeCount, QString::number(*c->steps), false,
             [this](const QString& s) { countEdited(s); });
        m_newGrade.reset();
    }

    // ---- Change and Save against the figures of the final boxes.

    void store() {
        if (!m_state.chosen && e().text(F::Name).isEmpty())
            return;
        const bool save = !m_state.chosen;
        note(save ? QStringLiteral("save") : QStringLiteral("change"));
        const double id = save ? m_state.dblNextStaffId : m_state.dblCurrentStaffId;
        e().messages.clear();
        const std::optional<int> days = daysIn(e().text(F::Days));
        const bool done = save ? StaffCommands::save(e(), m_state, m_db)
                               : StaffCommands::change(e(), m_state, m_db);
        QCOMPARE(done, days.has_value());
        if (!done) {
            QVERIFY2(e().messageTexts().value(0).startsWith(QLatin1String("The salary days")),
                     qPrintable(e().messageTexts().join('|')));
            compareRegister(-1);
            return;
        }
        const int d = *days;
        const double salary = salaryFor(m_m.salary, d);
        const double technical = technicalFor(m_m.technical, d);
        const double grade = gradeFor(m_m.grade, d);
        double retirement = 0;
        if (m_m.member)
            retirement = m_m.retirementTyped ? salaryFor(*m_m.retirementTyped, d)
                                             : paisa(0.06 * (salary + technical + grade));
        const double one = m_m.one.shown(*daysIn(e().text(F::OnePercentDays)));
        const double fifteen = m_m.fifteen.shown(*daysIn(e().text(F::FifteenPercentDays)));
        const double third = Val(e().text(F::TwentyFivePercent));

        Row& row = m_expected[id];
        if (save)
            row = readRegister(m_db).value(id);
        row[QStringLiteral("nDays")] = QString::number(d);
        row[QStringLiteral("nSalaryScale")] = NumberText(salary);
        row[QStringLiteral("nOldGrade")] = NumberText(technical);
        row[QStringLiteral("nNewGrade")] = NumberText(grade);
        row[QStringLiteral("nNirbrittibharan")] = NumberText(retirement);
        row[QStringLiteral("nOnePercentTax")] = NumberText(one);
        row[QStringLiteral("nFifteenPercentTax")] = NumberText(fifteen);
        row[QStringLiteral("nTFPercentTax")] = NumberText(third);
        row[QStringLiteral("nParishramikKar")] =
            NumberText(paisa(paisa(one) + paisa(fifteen) + paisa(third)));
        row[QStringLiteral("tPost")] = ToEscapedText(e().text(F::Post));
        row[QStringLiteral("gradecount")] = NumberText(Val(e().text(F::GradeCount)));
        row[QStringLiteral("nInsurancePremium")] = NumberText(Val(e().text(F::BimaRakam)));

        // A record stored with 0 days says which figures it keeps nothing of.
        const Post* post = postNamed(e().text(F::Post));
        const bool taxLost =
            (m_m.one.month != 0 && *daysIn(e().text(F::OnePercentDays)) == 0) ||
            (m_m.fifteen.month != 0 && *daysIn(e().text(F::FifteenPercentDays)) == 0);
        const bool loses =
            d == 0 && (m_m.technical != 0 || m_m.member || taxLost ||
                       (m_m.grade != 0 &&
                        (!post || post->rate * Val(e().text(F::GradeCount)) != m_m.grade)) ||
                       (m_m.salary != 0 && (!post || post->scale != m_m.salary)));
        const QStringList messages = e().messageTexts();
        QCOMPARE(messages.size(), loses ? 2 : 1);
        QCOMPARE(messages.last(),
                 save ? QStringLiteral("SUCCESSFUL") : QStringLiteral("Updated successfully"));
        if (loses)
            QVERIFY(messages.first().startsWith(QLatin1String("Stored with 0 days")));
        compareRegister(id);
        if (!m_base.contains(id))
            m_expected[id] = readRegister(m_db).value(id);
        reload();
    }

    // The stored register against what the test expects, column by column.
    void compareRegister(double changed) {
        const Register now = readRegister(m_db);
        QCOMPARE(now.keys(), m_expected.keys());
        // A record saved here is stored by its save and its change in forms
        // of their own (empty ration days as 0): its figures are compared.
        static const QStringList figures = {"nDays",
                                            "nSalaryScale",
                                            "nOldGrade",
                                            "nNewGrade",
                                            "nNirbrittibharan",
                                            "nOnePercentTax",
                                            "nFifteenPercentTax",
                                            "nTFPercentTax",
                                            "nParishramikKar",
                                            "tPost",
                                            "gradecount",
                                            "nInsurancePremium"};
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            const Row& want = m_expected.value(it.key());
            const bool savedHere = !m_base.contains(it.key());
            for (auto c = it->cbegin(); c != it->cend(); ++c) {
                if (savedHere && it.key() == changed && !figures.contains(c.key()))
                    continue;
                const QString& expected = want.value(c.key());
                const bool same =
                    c.value() == expected || (!c.value().isEmpty() && !expected.isEmpty() &&
                                              Val(c.value()) == Val(expected) &&
                                              c.value().toDouble() == expected.toDouble());
                QVERIFY2(same, qPrintable(QStringLiteral("record %1%2, %3: stored %4, expected %5")
                                              .arg(it.key())
                                              .arg(it.key() == changed ? " (changed)" : "")
                                              .arg(c.key(), c.value(), expected)));
            }
        }
    }
};

} // namespace

class TestStaffSequences : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> m_env;
    Register m_base;

private slots:
    void initTestCase();
    void fixtureKeepsItsFiguresUnderAChangeWithoutEdits();
    void randomSequencesStoreTheFiguresOfTheFinalBoxes();
};

// Staff on 30, 15 and 1 days, a technical grade, stored tax parts, a salary
// of a post without a scale, a hand salary and a retirement-fund member, each
// as the register stores them.
void TestStaffSequences::initTestCase() {
    m_env = std::make_unique<TestEnv>();
    m_env->upgradeAll();
    Db& d = testDb();
    d.execute(QStringLiteral("UPDATE tbl_DefaultValue SET DEFAULTVALUE = 1 "
                             "WHERE SIRSHAK = 'THIRTYDAYSRULE'"));
    QCOMPARE(int(GetThirtyDaysRule(d)), 1);
    d.execute(QStringLiteral("INSERT INTO tbl_Dept (nDeptId, tDept) VALUES (1, ?)"), {kBranch});
    d.execute(QStringLiteral("INSERT INTO tblAccountantInfo (tOfficeCode, tEngOfficeName, "
                             "tRasanScale) VALUES ('123', 'Test Office', '60')"));
    for (const Post& p : kPosts) {
        d.execute(QStringLiteral("INSERT INTO tbl_PostNames (tPostName) VALUES (?)"), {p.name});
        if (p.scale)
            d.execute(QStringLiteral("INSERT INTO tbl_SalaryScale (tPost, nSalaryScale) "
                                     "VALUES (?, ?)"),
                      {p.name, *p.scale});
        d.execute(QStringLiteral("INSERT INTO tbl_GradeScale (tPost, nGradeScale) VALUES (?, ?)"),
                  {p.name, p.rate});
    }
    TaxSettingTable::create(d);
    d.execute(QStringLiteral("DELETE FROM tbl_MahangiBhatta"));

    const QList<QVariantMap> staff = {
        // 30 days of post A, two steps and a one-percent tax.
        {{"tPost", kPosts[0].name},
         {"nDays", 30},
         {"nSalaryScale", 36610},
         {"gradecount", 2},
         {"nNewGrade", 2440},
         {"nOnePercentTax", 195.16},
         {"nParishramikKar", 195.16}},
        // 15 days of post B: three steps, a technical grade of 1200, a
        // second-slab tax of 1224.50 a month.
        {{"tPost", kPosts[1].name},
         {"nDays", 15},
         {"nSalaryScale", 10665},
         {"gradecount", 3},
         {"nNewGrade", 1066.5},
         {"nOldGrade", 591.75},
         {"nFifteenPercentTax", 612.25},
         {"nParishramikKar", 612.25}},
        // 1 day of post C: one step and a technical grade of 500.
        {{"tPost", kPosts[2].name},
         {"nDays", 1},
         {"nSalaryScale", 1052.33},
         {"gradecount", 1},
         {"nNewGrade", 35.07},
         {"nOldGrade", 16.44}},
        // 15 days of a post without a scale: its own 20000 a month, a typed
        // grade of 900 and a typed retirement fund of 1500.
        {{"tPost", kPosts[3].name},
         {"nDays", 15},
         {"nSalaryScale", 10000},
         {"gradecount", 0},
         {"nNewGrade", 450},
         {"nNirbrittibharan", 750},
         {"officialno", "R-5"}},
        // 30 days of post A on a hand salary of 40000, one step, a member
        // paying 6 %.
        {{"tPost", kPosts[0].name},
         {"nDays", 30},
         {"nSalaryScale", 40000},
         {"gradecount", 1},
         {"nNewGrade", 1220},
         {"nNirbrittibharan", 2473.2},
         {"officialno", "R-6"}},
    };
    int id = 1;
    for (QVariantMap changes : staff) {
        // Promoted in Magh: the new-grade calculator adds no step.
        changes.insert(QStringLiteral("dStartDate"), QStringLiteral("2075.01.01"));
        changes.insert(QStringLiteral("RationAmt"), QStringLiteral("0"));
        insertRegisterRecord(id++, changes.value(QStringLiteral("tPost")).toString(), kBranch,
                             changes);
    }
    m_base = readRegister(d);
}

// Picked and changed with nothing typed, each record keeps every column: the
// fixture holds what the register stores.
void TestStaffSequences::fixtureKeepsItsFiguresUnderAChangeWithoutEdits() {
    Db& d = testDb();
    d.begin();
    StaffFormState state;
    Window w(state, d);
    state.load(StaffStore::nextStaffId(d));
    const QVector<QStringList> rows = StaffRegister::load(d);
    for (int r = 0; r < rows.size(); ++r) {
        w.rules.copyRow(rows.at(r), r + 1);
        w.e.messages.clear();
        QVERIFY(StaffCommands::change(w.e, state, d));
        QCOMPARE(w.e.messageTexts(), QStringList{"Updated successfully"});
    }
    QCOMPARE(readRegister(d), m_base);
    d.rollback();
}

void TestStaffSequences::randomSequencesStoreTheFiguresOfTheFinalBoxes() {
    Db& d = testDb();
    constexpr int kSequences = 2000;
    for (quint32 seed = 1; seed <= kSequences; ++seed) {
        d.begin();
        Sequence s(d, seed, m_base);
        s.run(14);
        d.rollback();
        if (QTest::currentTestFailed()) {
            qWarning("seed %u: %s", seed, qPrintable(s.log.join(QStringLiteral(", "))));
            return;
        }
    }
}

QTEST_GUILESS_MAIN(TestStaffSequences)
#include "tst_staffsequences.moc"
