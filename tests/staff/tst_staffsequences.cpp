#include "MapStaffEntry.h"
#include "RulesTaxTarget.h"
#include "TestEnv.h"
#include "TestRows.h"
#include "tests/tax/MapTaxForm.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "staff/NewGrade.h"
#include "staff/PayScales.h"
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
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

// Seeded random sequences of what an accountant does in the staff register
// (picks, days in any spelling, posts, counts, typed figures, ticks, the tax
// and new-grade calculators opened from one employee and used for another,
// the scale window's synchronisation, reloads), under the thirty-day rule and
// the 12/365 rule. Each Change or Save is compared with the figures the final
// boxes give by the day rules worked out here, and every other record with
// what it held. The test keeps its own record of what the form cannot read
// back from a stored row (which retirement-fund amounts were typed, the
// full-month tax parts each save stored) and of which entry the register
// shows, by its own count of loads and picks.

using F = StaffField;
using C = StaffCheck;

namespace {

// ---- The office: three posts priced, one without a scale; the second post
// is listed twice in the grade rates, and its first row counts.

struct Post {
    QString name;
    std::optional<double> scale;
    double rate;
};
const Post kPosts[] = {{QStringLiteral("clws[t"), 36610, 1220},
                       {QStringLiteral(";xfos"), 21330, 711},
                       {QStringLiteral("ufF8L"), 31570, 1052},
                       {QStringLiteral("vf=l;"), std::nullopt, 500}};
constexpr double kSecondRateOfB = 800;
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

using Rule = std::function<double(double month, int days)>;

struct DayRules {
    bool thirty = true;

    // 30 to 150 days are that many whole months.
    static int wholeMonths(int d) { return d > 0 && d <= 150 && d % 30 == 0 ? d / 30 : 0; }
    double salary(double month, int d) const {
        if (const int k = wholeMonths(d))
            return paisa(month * k);
        return thirty ? paisa(d * (month / 30)) : paisa(d * paisa(month * 12 / 365));
    }
    double grade(double month, int d) const {
        if (const int k = wholeMonths(d))
            return paisa(month * k);
        return thirty ? paisa(d * paisa(month / 30)) : technical(month, d);
    }
    static double technical(double month, int d) {
        if (const int k = wholeMonths(d))
            return paisa(month * k);
        return paisa(d * paisa(paisa(month * 12) / 365));
    }
    static double tax(double month, int d) { return paisa(d * (month / 30)); }

    Rule salaryRule() const {
        return [this](double m, int d) { return salary(m, d); };
    }
    Rule gradeRule() const {
        return [this](double m, int d) { return grade(m, d); };
    }
};

// A days box: a whole number in any spelling; empty (blanks of any kind) is a
// full month.
std::optional<int> wholeDays(const QString& box) {
    const QString t = box.trimmed();
    if (t.isEmpty())
        return 30;
    static const QRegularExpression whole(QStringLiteral("^\\+?\\d{1,4}$"));
    if (!whole.match(t).hasMatch())
        return std::nullopt;
    return t.toInt();
}

// The days a change or a save stores: 0 to 32.
std::optional<int> acceptedDays(const QString& box) {
    const std::optional<int> d = wholeDays(box);
    return d && *d <= 32 ? d : std::nullopt;
}

// A full-month figure, and the figure it was stored or handed on as for some
// days, which those days show again.
struct Figure {
    double month = 0;
    std::optional<std::pair<int, double>> asGiven;

    void set(double m) {
        month = m;
        asGiven.reset();
    }
    double shown(int days, const Rule& rule) const {
        return asGiven && asGiven->first == days ? asGiven->second : rule(month, days);
    }
};

// A figure stored for `days`: the post's month where it gives the stored
// figure by either day rule (the office may have changed its rule since),
// else the roundest month that does by the office's rule (whole rupees, then
// tenths, then paisa), else the plain quotient.
Figure picked(double stored, int days, const Rule& rule, std::optional<double> fromPost,
              const Rule& otherRule) {
    Figure f;
    f.asGiven = {days, stored};
    if (fromPost && (rule(*fromPost, days) == stored || otherRule(*fromPost, days) == stored)) {
        f.month = *fromPost;
        return f;
    }
    if (days == 0) {
        f.month = stored;
        return f;
    }
    const double estimate = stored / (rule(1e6, days) / 1e6);
    for (const double parts : {1.0, 10.0, 100.0}) {
        QList<double> near;
        for (double m = std::round(estimate * parts) - 3; m <= std::round(estimate * parts) + 3;
             ++m)
            near << m / parts;
        std::sort(near.begin(), near.end(), [estimate](double a, double b) {
            return std::abs(a - estimate) < std::abs(b - estimate);
        });
        for (const double m : near)
            if (rule(m, days) == stored) {
                f.month = m;
                return f;
            }
    }
    f.month = estimate;
    return f;
}

// The full-month figures of the record in the boxes, as the test follows them.
struct Months {
    Figure salary, technical, grade;
    bool member = false;
    std::optional<Figure> retirementTyped; // none: 6 % of the pay
    Figure tax[3];                         // one-percent, second slab, third slab
};

// What the figure boxes show for a number of days.
struct Shown {
    double salary = 0, technical = 0, grade = 0, retirement = 0;
    bool operator==(const Shown&) const = default;
};

const F kTaxDays[3] = {F::OnePercentDays, F::FifteenPercentDays, F::TwentyFivePercentDays};
const F kTaxBoxes[3] = {F::OnePercentTax, F::FifteenPercent, F::TwentyFivePercent};
const char* const kTaxColumns[3] = {"nOnePercentTax", "nFifteenPercentTax", "nTFPercentTax"};
// Beside each part, the full month and the days of the part stored.
const char* const kTaxMonths[3] = {"nOnePercentTaxMonth", "nFifteenPercentTaxMonth",
                                   "nTFPercentTaxMonth"};
const char* const kTaxMonthDays[3] = {"nOnePercentTaxDays", "nFifteenPercentTaxDays",
                                      "nTFPercentTaxDays"};
const char* const kTaxOwnDays[3] = {"nOnePercentTaxOwnDays", "nFifteenPercentTaxOwnDays",
                                    "nTFPercentTaxOwnDays"};
const char* const kTaxResults[3] = {"txtOnePer", "txtFiftPer", "txtSpecialAmtTax"};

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

double number(const Row& row, const char* column) {
    return Val(row.value(QLatin1String(column)));
}

// A tax part's full month, the days of the part and whether they are the
// part's own, as the test expects the record to keep them beside it:
// nothing for a record stored before it kept them.
struct TaxMonth {
    double month;
    int days;
    bool own;
};
std::optional<TaxMonth> keptMonth(const Row& row, int part) {
    const QString month = row.value(QLatin1String(kTaxMonths[part]));
    const QString days = row.value(QLatin1String(kTaxMonthDays[part]));
    if (month.isEmpty() || days.isEmpty())
        return std::nullopt;
    return TaxMonth{Val(month), int(Val(days)), row.value(QLatin1String(kTaxOwnDays[part])) == "1"};
}
// A tax part stored, with its month, its days and whose they are beside it.
void keep(Row& row, int part, double stored, double month, int days, bool own) {
    row[QLatin1String(kTaxColumns[part])] = NumberText(stored);
    row[QLatin1String(kTaxMonths[part])] = NumberText(month);
    row[QLatin1String(kTaxMonthDays[part])] = QString::number(days);
    row[QLatin1String(kTaxOwnDays[part])] = own ? QStringLiteral("1") : QStringLiteral("0");
}

// ---- The fixture, stored for the rule by the rules above.

struct FixtureRecord {
    int post;
    int days;
    std::optional<double> salary; // a month of its own; none: the post's scale
    int count;
    std::optional<double> grade; // a month typed; none: the steps
    double technical;
    bool member;
    std::optional<double> retirementTyped; // a month typed
    double taxes[3];                       // as stored for the days
    // Stored as they are: figures that no month gives for the days.
    std::optional<double> technicalStored;
    // Stored by the other day rule, before the office changed its rule.
    bool otherRule = false;
    // Stored before the register kept the tax parts' full months.
    bool noTaxMonths = false;
};

// Staff on 30, 15 and 1 days: a technical grade, stored tax parts (a third
// part too), a salary of a post without a scale, a hand salary, members paying
// 6 % (one beside a technical grade) and one an amount typed, small figures,
// and a technical grade no month gives for its days.
const FixtureRecord kFixture[] = {
    {0, 30, {}, 2, {}, 0, false, {}, {195.16, 0, 0}, {}},
    {1, 15, {}, 3, {}, 1200, false, {}, {0, 612.25, 0}, {}, false, true},
    {2, 1, {}, 1, {}, 500, false, {}, {0, 0, 0}, {}},
    {3, 15, 20000, 0, 900, 0, true, 1500, {0, 0, 0}, {}},
    {0, 30, 40000, 1, {}, 0, true, {}, {0, 0, 0}, {}},
    {1, 30, {}, 2, {}, 600, true, {}, {0, 0, 0}, {}},
    {2, 15, {}, 2, {}, 0, false, {}, {0, 0, 30}, 591.76, false, true},
    {1, 1, {}, 0, 7, 1, false, {}, {0, 0, 0}, {}},
    {1, 15, {}, 3, {}, 0, false, {}, {0, 0, 0}, {}, true},
    {0, 20, {}, 2, {}, 0, true, {}, {0, 0, 0}, {}, true},
};

struct Fixture {
    Register base;
    QMap<double, std::optional<double>> typedRetirement; // by id: the month typed
};

Fixture storeFixture(Db& d, const DayRules& rules) {
    d.execute(QStringLiteral("DELETE FROM tbl_StaffInformation"));
    d.execute(QStringLiteral("UPDATE tbl_DefaultValue SET DEFAULTVALUE = ? "
                             "WHERE SIRSHAK = 'THIRTYDAYSRULE'"),
              {rules.thirty ? 1 : 0});
    Fixture f;
    int id = 1;
    for (const FixtureRecord& r : kFixture) {
        const Post& post = kPosts[r.post];
        const int days = r.days;
        const DayRules stored{r.otherRule ? !rules.thirty : rules.thirty};
        const double salary = stored.salary(r.salary.value_or(post.scale.value_or(0)), days);
        const double grade = stored.grade(r.grade.value_or(post.rate * r.count), days);
        const double technical = r.technicalStored.value_or(DayRules::technical(r.technical, days));
        double retirement = 0;
        if (r.member)
            retirement = r.retirementTyped ? rules.salary(*r.retirementTyped, days)
                                           : paisa(0.06 * (salary + technical + grade));
        QVariantMap changes{
            {"tPost", post.name},
            {"nDays", days},
            {"nSalaryScale", salary},
            {"gradecount", r.count},
            {"nNewGrade", grade},
            {"nOldGrade", technical},
            {"nNirbrittibharan", retirement},
            {"nOnePercentTax", r.taxes[0]},
            {"nFifteenPercentTax", r.taxes[1]},
            {"nTFPercentTax", NumberText(r.taxes[2])},
            {"nParishramikKar", paisa(paisa(r.taxes[0]) + paisa(r.taxes[1]) + paisa(r.taxes[2]))},
            // Promoted in Baisakh: the new-grade calculator adds no step.
            {"dStartDate", QStringLiteral("2075.01.01")},
            {"RationAmt", QStringLiteral("0")}};
        if (r.member)
            changes.insert(QStringLiteral("officialno"), QStringLiteral("R-%1").arg(id));
        for (int i = 0; i < 3; ++i) {
            if (r.noTaxMonths) {
                changes.insert(QLatin1String(kTaxMonths[i]), QVariant());
                changes.insert(QLatin1String(kTaxMonthDays[i]), QVariant());
                changes.insert(QLatin1String(kTaxOwnDays[i]), QVariant());
            } else {
                changes.insert(QLatin1String(kTaxMonths[i]), r.taxes[i] * 30 / days);
            }
        }
        insertRegisterRecord(id, post.name, kBranch, changes);
        f.typedRetirement.insert(id, r.retirementTyped);
        ++id;
    }
    f.base = readRegister(d);
    return f;
}

// The register's fields with the box being typed into.
class Entry : public MapStaffEntry {
public:
    std::optional<F> typingField;
    bool typing(F f) const override { return typingField == f; }
};

// One register window: its fields, its rules, and the form-level state the
// program keeps beside it.
struct Window {
    Entry e;
    StaffFormRules rules;
    Window(StaffFormState& state, Db& db) : rules(e, state, db) { e.rules = &rules; }
};

// The register's boxes a tax is computed from beside the figures: the
// citizen investment fund percent, the ration rate, the local allowance, the
// insurance number and the personal number, as typed.
const F kTaxInputs[] = {F::NaLaPercentage, F::RationAmt, F::SthaniyaBhatta, F::BimaNo,
                        F::PersonalNo};

// What the register showed when the tax was computed, as the test follows
// it: the figures of the full month, whatever the days.
struct TaxBasis {
    QString post;
    Shown months;
    bool member = false;
    QStringList inputs; // kTaxInputs, trimmed
    bool operator==(const TaxBasis&) const = default;
};

// The entry the register shows, as the test counts them itself: a new number
// at each load of the register and each pick, the record picked (0 for a new
// entry) and the load it is shown in.
struct Shows {
    int entry = 0;
    double record = 0;
    int load = 0;
};

struct TaxSession {
    Shows shows;             // at the opening, as the test counts
    StaffEntryKey openedFor; // at the opening, as the register counts
    TaxEmployee opened;
    MapTaxForm form;
    std::unique_ptr<TaxCalculator> calc;
    std::optional<TaxBasis> computedFrom; // none: no finished computation
};

struct NewGradeSession {
    Shows shows;
    StaffEntryKey opened;
};

class Sequence {
public:
    Sequence(Db& db, quint32 seed, const DayRules& rules, const Fixture& fixture)
        : m_db(db), m_random(seed), m_rules(rules), m_base(fixture.base), m_expected(fixture.base),
          m_typedRetirement(fixture.typedRetirement) {
        for (const Post& p : kPosts)
            m_scales.insert(p.name, p.scale);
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
    const DayRules& m_rules;
    const DayRules m_otherRules{!m_rules.thirty};
    const Register& m_base;
    Register m_expected;
    QMap<double, std::optional<double>> m_typedRetirement;
    QMap<QString, std::optional<double>> m_scales;
    StaffFormState m_state;
    std::unique_ptr<Window> m_w;
    Months m_m;
    // The whole days each tax part's days box gives, and whether they are
    // the part's own.
    int m_taxDays[3] = {30, 30, 30};
    bool m_taxOwn[3] = {};
    Shows m_shows;
    int m_entries = 0;
    int m_loads = 0;
    QMap<int, double> m_storedAs; // a new entry stored: the record it became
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
        m_w->rules.showNewEntry();
        m_m = {};
        // Empty days boxes: a full month.
        std::fill(std::begin(m_taxDays), std::end(m_taxDays), 30);
        std::fill(std::begin(m_taxOwn), std::end(m_taxOwn), false);
        m_shows = {++m_entries, 0, ++m_loads};
    }

    // What the register shows of the entry a calculator was opened for, by
    // the test's own count: the same entry, or its record picked again (a
    // new entry's once it was saved); else what shows instead.
    EntryShown shownNow(const Shows& opened) const {
        if (m_shows.entry == opened.entry)
            return EntryShown::Opened;
        const double record = opened.record != 0 ? opened.record : m_storedAs.value(opened.entry);
        if (record != 0 && m_shows.record == record)
            return EntryShown::Opened;
        if (m_shows.record != 0)
            return EntryShown::AnotherEmployee;
        if (opened.record == 0 && record != 0)
            return EntryShown::StoredSince;
        return m_shows.load != opened.load ? EntryShown::LoadedAgain : EntryShown::AnotherEntry;
    }
    // The same as the program tells it from its own counts, which must agree.
    EntryShown shownNow(const Shows& shows, const StaffEntryKey& opened) {
        const EntryShown shown = shownNow(shows);
        QTest::qCompare(int(entryShown(opened, m_state.shownEntry(), m_state.recordOf(opened))),
                        int(shown), "the program's", "the test's", __FILE__, __LINE__);
        return shown;
    }
    // The record a calculator acts for.
    double recordOf(const Shows& opened) const {
        return opened.record != 0 ? opened.record : m_storedAs.value(opened.entry);
    }

    std::optional<double> scaleOf(const Post* p) const {
        return p ? m_scales.value(p->name) : std::nullopt;
    }
    int count() { return e().text(F::GradeCount).toInt(); }

    // ---- The test's own record of the rules, one per edit.

    void postEdited(const QString& post) {
        const Post* p = postNamed(post);
        if (!p)
            return;
        if (!e().ticked(C::More) && scaleOf(p))
            m_m.salary.set(*scaleOf(p));
        if (count() > 0)
            m_m.grade.set(p->rate * count());
    }
    void countEdited(const QString& count) {
        const Post* p = postNamed(e().text(F::Post));
        if (!p || e().text(F::Post).isEmpty())
            return;
        m_m.grade.set(p->rate * (count.isEmpty() ? 0 : count.toInt()));
    }
    void salaryBoxEntered() {
        const Post* p = postNamed(e().text(F::Post));
        if (!e().ticked(C::More) && scaleOf(p))
            m_m.salary.set(*scaleOf(p));
    }

    // What the figure boxes show for those days.
    Shown shownFor(int d) const {
        Shown s;
        s.salary = m_m.salary.shown(d, m_rules.salaryRule());
        s.technical = m_m.technical.shown(d, &DayRules::technical);
        s.grade = m_m.grade.shown(d, m_rules.gradeRule());
        if (m_m.member)
            s.retirement = m_m.retirementTyped ? m_m.retirementTyped->shown(d, m_rules.salaryRule())
                                               : paisa(0.06 * (s.salary + s.technical + s.grade));
        return s;
    }
    TaxBasis basisNow() {
        TaxBasis b{Trim(e().text(F::Post)), monthsNow(), m_m.member, {}};
        for (F f : kTaxInputs)
            b.inputs << Trim(e().text(f));
        return b;
    }
    // The full-month figures, to the paisa.
    Shown monthsNow() const {
        Shown s;
        s.salary = paisa(m_m.salary.month);
        s.technical = paisa(m_m.technical.month);
        s.grade = paisa(m_m.grade.month);
        if (m_m.member)
            s.retirement =
                m_m.retirementTyped
                    ? paisa(m_m.retirementTyped->month)
                    : paisa(0.06 * (m_m.salary.month + m_m.technical.month + m_m.grade.month));
        return s;
    }
    // Whether a stored contribution is 6 % of the pay beside it, as a pick
    // takes it whatever was typed.
    static bool sixPercentOf(double contribution, double salary, double technical, double grade) {
        return paisa(0.06 * (salary + technical + grade)) == contribution;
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
        switch (m_random.bounded(24)) {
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
        case 18:
            if (chance(40))
                return synchronise();
            return typeDays();
        case 19:
        case 20:
            return computeEditAndSave();
        default:
            return store();
        }
    }

    // A record picked from the list: the one of that id, or any.
    void pickEmployee(std::optional<double> record = std::nullopt) {
        const QVector<QStringList> rows = StaffRegister::load(m_db);
        int row = int(m_random.bounded(int(rows.size())));
        for (int r = 0; record && r < rows.size(); ++r)
            if (Val(rows.at(r).at(StaffRegister::ColId)) == *record)
                row = r;
        const QStringList& cells = rows.at(row);
        const double id = Val(cells.at(StaffRegister::ColId));
        note(QStringLiteral("pick %1").arg(id));
        m_w->rules.copyRow(cells, row + 1);
        m_shows = {++m_entries, id, m_loads};

        const Row stored = m_expected.value(id);
        const int d = *wholeDays(stored.value(QStringLiteral("nDays")));
        const Post* post = postNamed(FromEscapedText(stored.value(QStringLiteral("tPost"))));
        m_m = {};
        m_m.salary = picked(number(stored, "nSalaryScale"), d, m_rules.salaryRule(), scaleOf(post),
                            m_otherRules.salaryRule());
        m_m.grade = picked(number(stored, "nNewGrade"), d, m_rules.gradeRule(),
                           post ? std::optional<double>(post->rate * number(stored, "gradecount"))
                                : std::nullopt,
                           m_otherRules.gradeRule());
        m_m.technical = picked(number(stored, "nOldGrade"), d, &DayRules::technical, std::nullopt,
                               &DayRules::technical);
        std::fill(std::begin(m_taxDays), std::end(m_taxDays), d);
        std::fill(std::begin(m_taxOwn), std::end(m_taxOwn), false);
        // Typed or 6 %: what the test remembers of the record.
        const double retirement = number(stored, "nNirbrittibharan");
        m_m.member = retirement != 0;
        if (const std::optional<double> typed = m_typedRetirement.value(id); m_m.member && typed) {
            m_m.retirementTyped = Figure{*typed, std::pair{d, retirement}};
        }
        // Each tax part from the month the record keeps beside it, for its
        // days; a record stored before it kept them, from the month its days
        // give.
        for (int i = 0; i < 3; ++i) {
            const double part = number(stored, kTaxColumns[i]);
            if (const std::optional<TaxMonth> kept = keptMonth(stored, i)) {
                m_m.tax[i] = Figure{kept->month, std::pair{kept->days, part}};
                m_taxDays[i] = kept->days;
                m_taxOwn[i] = kept->own;
            } else {
                m_m.tax[i] = Figure{d > 0 ? part * 30 / d : part, std::pair{d, part}};
            }
        }
    }

    void typeDays() {
        // Every number of days the form takes, in any spelling, and a few it
        // does not store.
        const int d = int(m_random.bounded(33));
        const QString spellings[] = {QString::number(d),           QString::number(d),
                                     QStringLiteral("0%1").arg(d), QStringLiteral(" %1").arg(d),
                                     QStringLiteral("+%1").arg(d), QString(),
                                     QStringLiteral("\t"),         QStringLiteral("abc"),
                                     QStringLiteral("60"),         QStringLiteral("33")};
        const QString days = pick(spellings);
        const bool keyByKey = chance(60);
        note(QStringLiteral("days \"%1\"%2").arg(days, keyByKey ? " key by key" : ""));
        type(F::Days, days, keyByKey, [this](const QString& typed) { daysTyped(typed); });
    }
    // Each tax part's days follow the salary days as they are typed: the
    // record's days.
    void daysTyped(const QString& typed) {
        if (const std::optional<int> d = wholeDays(typed)) {
            std::fill(std::begin(m_taxDays), std::end(m_taxDays), *d);
            std::fill(std::begin(m_taxOwn), std::end(m_taxOwn), false);
        }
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

    // Small monthly figures as well as the usual ones.
    void typeGrades() {
        if (chance(50)) {
            const double grade = pick({1.0, 7.0, 45.0, 1500.0, 2000.0, 2440.0, 3000.0});
            note(QStringLiteral("grade %1").arg(grade));
            typeFigure(F::NewGrade, grade, [this](double v) { m_m.grade.set(v); });
        } else {
            const double technical = pick({0.0, 1.0, 7.0, 300.0, 500.0, 1200.0});
            note(QStringLiteral("technical grade %1").arg(technical));
            typeFigure(F::OldGrade, technical, [this](double v) { m_m.technical.set(v); });
        }
    }

    void handSalary() {
        if (chance(25)) {
            note(QStringLiteral("salary by hand cleared"));
            e().setCheckValue(C::More, 0);
            return;
        }
        const double salary = pick({5.0, 25000.0, 30000.0, 40000.0});
        note(QStringLiteral("salary by hand %1").arg(salary));
        e().setCheckValue(C::More, 1);
        typeFigure(F::SalaryScale, salary, [this](double v) { m_m.salary.set(v); });
    }

    void retirementFund() {
        const int tick = e().checkValue(C::Nirbrittibharan) == 1 ? 0 : 1;
        if (tick == 0 && chance(50)) {
            const double amount = pick({1.0, 7.0, 999.0, 1500.0, 2000.0});
            note(QStringLiteral("retirement fund %1").arg(amount));
            typeFigure(F::Nirbrittibharan, amount, [this](double v) {
                m_m.retirementTyped.emplace();
                m_m.retirementTyped->set(v);
            });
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
                                QStringLiteral("0"), QString()};
        const int part = int(m_random.bounded(3));
        const QString typed = pick(days);
        note(QStringLiteral("tax days of part %1 \"%2\"").arg(part + 1).arg(typed));
        type(kTaxDays[part], typed, chance(50), [this, part](const QString& t) {
            m_taxOwn[part] = true;
            if (const std::optional<int> d = wholeDays(t))
                m_taxDays[part] = *d;
        });
    }

    void typeTaxPart() {
        const double amount = pick({1.0, 7.0, 100.0, 195.0, 250.0});
        const int part = int(m_random.bounded(3));
        note(QStringLiteral("tax part %1 typed %2").arg(part + 1).arg(amount));
        typeFigure(kTaxBoxes[part], amount, [this, part](double v) { m_m.tax[part].set(v); });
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

    // The parts a save hands the register: full-month figures, the first
    // one 0 while the calculator spares it.
    std::array<double, 3> handTaxParts() {
        std::array<double, 3> months;
        for (int i = 0; i < 3; ++i) {
            months[i] = Val(m_tax->form.text(QLatin1String(kTaxResults[i])));
            if (i == 0 && m_tax->form.checkValue(QStringLiteral("chkKarGananaNagarne")) == 1)
                months[i] = 0;
            m_m.tax[i].set(months[i]);
        }
        return months;
    }

    // The register's boxes that only a save that stores the tax may change.
    QStringList taxBoxes() const {
        QStringList out;
        for (F f : {F::OnePercentTax, F::FifteenPercent, F::TwentyFivePercent, F::ParishramikKar,
                    F::BimaRakam})
            out << m_w->e.text(f);
        return out;
    }

    // The register's tax button asks for a name, a post and a salary.
    bool openTaxCalculator() {
        if (e().text(F::Name).isEmpty() || e().text(F::Post).isEmpty() ||
            e().text(F::SalaryScale).isEmpty())
            return false;
        note(QStringLiteral("tax calculator opened"));
        m_tax.emplace();
        m_tax->shows = m_shows;
        m_tax->openedFor = m_state.shownEntry();
        m_tax->opened = {Trim(e().text(F::PersonalNo)), m_shows.record, 0};
        const QStringList before = taxBoxes();
        m_tax->calc = std::make_unique<TaxCalculator>(m_db, m_tax->form, e());
        m_tax->calc->open();
        m_tax->calc->setCheck(QStringLiteral("chkRashan"), 0);
        // Recorded as a failure; the act goes on.
        QTest::qVerify(taxBoxes() == before, "taxBoxes() == before",
                       "the opening wrote into the register", __FILE__, __LINE__);
        return true;
    }

    void computeTax() {
        // The calculator reads the register of the window open now.
        m_tax->calc = std::make_unique<TaxCalculator>(m_db, m_tax->form, e());
        const EntryShown shown = shownNow(m_tax->shows, m_tax->openedFor);
        note(QStringLiteral("tax computed%1")
                 .arg(shown == EntryShown::Opened ? "" : " while another entry shows"));
        if (shown != EntryShown::Opened)
            return; // refused, as the window refuses it
        const QStringList before = taxBoxes();
        const TaxBasis basis = basisNow();
        m_tax->calc->computeFromRegister();
        m_tax->computedFrom.reset();
        if (m_tax->form.computed())
            m_tax->computedFrom = basis;
        // A computation reaches the register only through a save.
        QCOMPARE(taxBoxes(), before);
    }

    void saveTax() {
        m_tax->calc = std::make_unique<TaxCalculator>(m_db, m_tax->form, e());
        const EntryShown shown = shownNow(m_tax->shows, m_tax->openedFor);
        note(QStringLiteral("tax saved%1")
                 .arg(shown == EntryShown::Opened ? "" : " while another entry shows"));
        // A new entry saved since is its record, as the window takes it.
        if (shown == EntryShown::Opened)
            m_tax->opened.staffId = recordOf(m_tax->shows);
        RulesTaxTarget target(m_w->rules);
        const QStringList before = taxBoxes();
        m_tax->form.messages.clear();
        const TaxSave::Result r =
            TaxSave::save(m_db, m_tax->form, e(), target, m_tax->opened, shown);
        // Refused: the register and every record stay as they were, and the
        // calculator says why.
        auto refused = [&](TaxSave::Result expected, const QString& told) {
            QCOMPARE(int(r), int(expected));
            if (!told.isEmpty())
                QCOMPARE(m_tax->form.messages, QStringList{told});
            QCOMPARE(taxBoxes(), before);
            compareRegister(-1);
        };
        if (shown != EntryShown::Opened)
            return refused(TaxSave::Result::OtherEmployee,
                           TaxSave::notShownMessage(shown, m_tax->opened));
        if (const QString number = Trim(e().text(F::PersonalNo));
            number != m_tax->opened.personalNumber)
            return refused(
                TaxSave::Result::OtherEmployee,
                TaxSave::registerPersonalNumberMessage(number, m_tax->opened.personalNumber));
        if (!m_tax->computedFrom)
            return refused(TaxSave::Result::NotComputed, TaxSave::notComputedMessage());
        // Saved only for the figures it was computed from, whatever the days.
        if (*m_tax->computedFrom != basisNow())
            return refused(TaxSave::Result::RegisterChanged, QString());
        QCOMPARE(int(r), int(TaxSave::Result::Saved));
        const std::array<double, 3> months = handTaxParts();
        // The register shows each part for its own days box; a part on the
        // record's days for the days the register shows.
        if (const std::optional<int> d = wholeDays(e().text(F::Days)))
            for (int i = 0; i < 3; ++i)
                if (!m_taxOwn[i])
                    m_taxDays[i] = *d;
        for (int i = 0; i < 3; ++i)
            QCOMPARE(e().text(kTaxBoxes[i]),
                     NumberText(m_m.tax[i].shown(m_taxDays[i], &DayRules::tax)));
        // The record holds each for the days of the part it holds, whatever
        // days the register shows and has not stored.
        if (m_tax->opened.staffId != 0) {
            Row& row = m_expected[m_tax->opened.staffId];
            double parts[3];
            for (int i = 0; i < 3; ++i) {
                const std::optional<TaxMonth> kept = keptMonth(row, i);
                const bool own = kept && kept->own;
                const int days = own ? kept->days : *wholeDays(row.value(QStringLiteral("nDays")));
                parts[i] = DayRules::tax(months[i], days);
                keep(row, i, parts[i], months[i], days, own);
            }
            row[QStringLiteral("nParishramikKar")] =
                NumberText(paisa(paisa(parts[0]) + paisa(parts[1]) + paisa(parts[2])));
            compareRegister(-1);
        }
        m_tax.reset();
    }

    void taxCalculator() {
        if (!m_tax || chance(25)) {
            openTaxCalculator();
            return;
        }
        if (chance(50))
            computeTax();
        else
            saveTax();
    }

    // A finished computation, then one box of the register the tax is
    // computed from changed alone (or another box, or none), then the save.
    void computeEditAndSave() {
        if (!openTaxCalculator())
            return;
        computeTax();
        // A box typed here is left unstored: the register is loaded again
        // after the save.
        bool reloadAfter = false;
        auto retype = [&](F f, const QString& text) {
            note(QStringLiteral("box %1 typed \"%2\"").arg(int(f)).arg(text));
            reloadAfter = true;
            e().setText(f, text);
        };
        switch (m_random.bounded(13)) {
        case 0:
            break;
        case 1:
            typeDays();
            break;
        case 2:
            choosePost();
            break;
        case 3:
            handSalary();
            break;
        case 4: {
            const double technical = m_m.technical.month == 300 ? 500 : 300;
            note(QStringLiteral("technical grade %1").arg(technical));
            typeFigure(F::OldGrade, technical, [this](double v) { m_m.technical.set(v); });
            break;
        }
        case 5:
            typeGrades();
            break;
        case 6:
            retirementFund();
            break;
        case 7:
            retype(F::NaLaPercentage, e().text(F::NaLaPercentage) == QLatin1String("10")
                                          ? QStringLiteral("5")
                                          : QStringLiteral("10"));
            break;
        case 8:
            retype(F::RationAmt, QStringLiteral("45"));
            break;
        case 9:
            retype(F::SthaniyaBhatta, QStringLiteral("5000"));
            break;
        case 10:
            retype(F::BimaNo, QStringLiteral("20"));
            break;
        case 11:
            retype(F::PersonalNo, QStringLiteral("7777"));
            break;
        default:
            typeTaxDays();
            break;
        }
        if (QTest::currentTestFailed())
            return;
        saveTax();
        if (reloadAfter) {
            note(QStringLiteral("refresh"));
            reload();
        }
    }

    void newGradeCalculator() {
        if (!m_newGrade || chance(30)) {
            note(QStringLiteral("new-grade calculator opened"));
            m_newGrade = NewGradeSession{m_shows, m_state.shownEntry()};
            return;
        }
        const bool shown = shownNow(m_newGrade->shows, m_newGrade->opened) == EntryShown::Opened;
        const bool edited = chance(40);
        note(QStringLiteral("new grade%1 saved%2")
                 .arg(edited ? " edited and" : "", shown ? "" : " for another employee"));
        if (!shown)
            return; // refused, as the window refuses it
        const auto c = NewGrade::compute(m_db, QStringLiteral("3500"), e().text(F::Post));
        if (!c || !c->steps)
            return;
        // A grade typed over in the calculator stands as the calculator shows it.
        const double grade = Val(c->amountText) + (edited ? 100 : 0);
        m_w->rules.takeNewGrade(NumberText(grade), QString::number(*c->steps));
        m_m.grade.set(grade);
        m_newGrade.reset();
    }

    // The scale window raises or lowers the first post's scale and
    // synchronises: every record of a post with a scale takes it for its
    // days, and a member paying 6 % pays 6 % of the new pay.
    void synchronise() {
        const double scale = pick({36610.0, 38000.0, 40000.0});
        note(QStringLiteral("scale of the first post %1, synchronised").arg(scale));
        QCOMPARE(PayScales::changeSalaryScale(m_db, kPosts[0].name, NumberText(scale)), 1);
        m_scales[kPosts[0].name] = scale;
        QVERIFY(PayScales::synchroniseStaffSalaries(m_db));
        for (auto it = m_expected.begin(); it != m_expected.end(); ++it) {
            Row& row = *it;
            const std::optional<double> postScale =
                scaleOf(postNamed(FromEscapedText(row.value(QStringLiteral("tPost")))));
            if (!postScale)
                continue;
            const int d = wholeDays(row.value(QStringLiteral("nDays"))).value_or(30);
            const double salary = m_rules.salary(*postScale, d);
            row[QStringLiteral("nSalaryScale")] = NumberText(salary);
            const double retirement = number(row, "nNirbrittibharan");
            if (retirement != 0 && !m_typedRetirement.value(it.key()))
                row[QStringLiteral("nNirbrittibharan")] = NumberText(
                    paisa(0.06 * (salary + number(row, "nOldGrade") + number(row, "nNewGrade"))));
            rememberRetirement(it.key(), row);
        }
        compareRegister(-1);
    }

    // An amount typed that comes to 6 % of the pay stored beside it is 6 %
    // from then on: a pick cannot tell them apart.
    void rememberRetirement(double id, const Row& row) {
        if (m_typedRetirement.value(id) &&
            sixPercentOf(number(row, "nNirbrittibharan"), number(row, "nSalaryScale"),
                         number(row, "nOldGrade"), number(row, "nNewGrade")))
            m_typedRetirement[id].reset();
    }

    // ---- Change and Save against the figures of the final boxes.

    void store() {
        const bool save = m_shows.record == 0;
        QCOMPARE(m_state.chosen, !save);
        if (save && e().text(F::Name).isEmpty())
            return;
        note(save ? QStringLiteral("save") : QStringLiteral("change"));
        const double id = save ? StaffStore::nextStaffId(m_db) : m_shows.record;
        e().messages.clear();
        const std::optional<int> days = acceptedDays(e().text(F::Days));
        // The tax days as the test followed them; the form agrees.
        int taxDays[3];
        for (int i = 0; i < 3; ++i) {
            taxDays[i] = m_taxDays[i];
            QCOMPARE(wholeDays(e().text(kTaxDays[i])).value_or(-1), taxDays[i]);
        }
        const bool done = save ? StaffCommands::save(e(), m_state, m_db)
                               : StaffCommands::change(e(), m_state, m_db);
        QCOMPARE(done, days.has_value());
        if (!done) {
            QVERIFY2(e().messageTexts().value(0).startsWith(QLatin1String("The salary days")),
                     qPrintable(e().messageTexts().join('|')));
            compareRegister(-1);
            return;
        }
        // The entry saved is that record from now on.
        if (save)
            m_storedAs.insert(m_shows.entry, id);
        const int d = *days;
        const Shown shown = shownFor(d);
        double taxes[3];
        for (int i = 0; i < 3; ++i)
            taxes[i] = m_m.tax[i].shown(taxDays[i], &DayRules::tax);

        Row& row = m_expected[id];
        if (save)
            row = readRegister(m_db).value(id);
        row[QStringLiteral("nDays")] = QString::number(d);
        row[QStringLiteral("nSalaryScale")] = NumberText(shown.salary);
        row[QStringLiteral("nOldGrade")] = NumberText(shown.technical);
        row[QStringLiteral("nNewGrade")] = NumberText(shown.grade);
        row[QStringLiteral("nNirbrittibharan")] = NumberText(shown.retirement);
        for (int i = 0; i < 3; ++i)
            keep(row, i, taxes[i], m_m.tax[i].month, taxDays[i], m_taxOwn[i]);
        row[QStringLiteral("nParishramikKar")] =
            NumberText(paisa(paisa(taxes[0]) + paisa(taxes[1]) + paisa(taxes[2])));
        row[QStringLiteral("tPost")] = ToEscapedText(e().text(F::Post));
        row[QStringLiteral("gradecount")] = NumberText(Val(e().text(F::GradeCount)));
        row[QStringLiteral("nInsurancePremium")] = NumberText(Val(e().text(F::BimaRakam)));
        m_typedRetirement[id] = m_m.member && m_m.retirementTyped
                                    ? std::optional(m_m.retirementTyped->month)
                                    : std::nullopt;
        rememberRetirement(id, row);

        // A record stored with 0 days says which figures it keeps nothing of;
        // the tax parts' months are kept.
        const Post* post = postNamed(e().text(F::Post));
        const bool loses =
            d == 0 &&
            (m_m.technical.month != 0 || m_m.member ||
             (m_m.grade.month != 0 && (!post || post->rate * count() != m_m.grade.month)) ||
             (m_m.salary.month != 0 && (!scaleOf(post) || *scaleOf(post) != m_m.salary.month)));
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
        // The entry's tax calculator still open: its record picked, as an
        // office does to save the tax for it.
        if (save && m_tax && chance(50))
            pickEmployee(id);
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
                                            "nOnePercentTaxMonth",
                                            "nFifteenPercentTaxMonth",
                                            "nTFPercentTaxMonth",
                                            "nOnePercentTaxDays",
                                            "nFifteenPercentTaxDays",
                                            "nTFPercentTaxDays",
                                            "nOnePercentTaxOwnDays",
                                            "nFifteenPercentTaxOwnDays",
                                            "nTFPercentTaxOwnDays",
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

private slots:
    void initTestCase();
    void fixtureKeepsItsFiguresUnderAChangeWithoutEdits_data();
    void fixtureKeepsItsFiguresUnderAChangeWithoutEdits();
    void randomSequencesStoreTheFiguresOfTheFinalBoxes_data();
    void randomSequencesStoreTheFiguresOfTheFinalBoxes();
};

void TestStaffSequences::initTestCase() {
    m_env = std::make_unique<TestEnv>();
    m_env->upgradeAll();
    Db& d = testDb();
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
    d.execute(QStringLiteral("INSERT INTO tbl_GradeScale (tPost, nGradeScale) VALUES (?, ?)"),
              {kPosts[1].name, kSecondRateOfB});
    TaxSettingTable::create(d);
    d.execute(QStringLiteral("DELETE FROM tbl_MahangiBhatta"));
}

void TestStaffSequences::fixtureKeepsItsFiguresUnderAChangeWithoutEdits_data() {
    QTest::addColumn<bool>("thirtyDayRule");
    QTest::newRow("thirty-day rule") << true;
    QTest::newRow("12/365 rule") << false;
}

// Picked and changed with nothing typed, each record keeps every column: the
// fixture holds what the register stores, a figure no month gives for its
// days included. A record stored before the register kept the tax parts'
// full months keeps its parts, and takes the months its days give beside
// them.
void TestStaffSequences::fixtureKeepsItsFiguresUnderAChangeWithoutEdits() {
    QFETCH(bool, thirtyDayRule);
    Db& d = testDb();
    const DayRules rules{thirtyDayRule};
    const Fixture fixture = storeFixture(d, rules);
    QCOMPARE(int(GetThirtyDaysRule(d)), thirtyDayRule ? 1 : 0);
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
    Register expected = fixture.base;
    for (Row& row : expected)
        for (int i = 0; i < 3; ++i)
            if (!keptMonth(row, i)) {
                const int days = int(number(row, "nDays"));
                keep(row, i, number(row, kTaxColumns[i]), number(row, kTaxColumns[i]) * 30 / days,
                     days, false);
            }
    QCOMPARE(readRegister(d), expected);
    d.rollback();
}

void TestStaffSequences::randomSequencesStoreTheFiguresOfTheFinalBoxes_data() {
    QTest::addColumn<bool>("thirtyDayRule");
    QTest::newRow("thirty-day rule") << true;
    QTest::newRow("12/365 rule") << false;
}

void TestStaffSequences::randomSequencesStoreTheFiguresOfTheFinalBoxes() {
    QFETCH(bool, thirtyDayRule);
    Db& d = testDb();
    const DayRules rules{thirtyDayRule};
    const Fixture fixture = storeFixture(d, rules);
    constexpr int kSequences = 1500;
    for (quint32 seed = 1; seed <= kSequences; ++seed) {
        d.begin();
        Sequence s(d, seed, rules, fixture);
        s.run(16);
        d.rollback();
        if (QTest::currentTestFailed()) {
            qWarning("seed %u: %s", seed, qPrintable(s.log.join(QStringLiteral(", "))));
            return;
        }
    }
}

QTEST_GUILESS_MAIN(TestStaffSequences)
#include "tst_staffsequences.moc"
