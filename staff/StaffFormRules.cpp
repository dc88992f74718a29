#include "staff/StaffFormRules.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "platform/TypedValue.h"
#include "staff/StaffRecalc.h"
#include "staff/StaffRegister.h"
#include "staff/StaffStore.h"
#include "store/Lookups.h"
#include "store/StoredForms.h"

namespace {

using F = StaffField;
using C = StaffCheck;
using namespace StaffRegister;
using namespace StaffRecalc;

const QString kNoScale =
    QStringLiteral("Salary scale is not fixed yet, Please choose post from list");

// Sets a flag for the length of a scope.
struct Raised {
    bool& flag;
    const bool was;
    explicit Raised(bool& f) : flag(f), was(f) { flag = true; }
    ~Raised() { flag = was; }
};

bool readsAsAmount(const QString& text) {
    try {
        TypedValue::amount(text, QString(), TypedValue::Empty::Zero);
        return true;
    } catch (const InputRefused&) {
        return false;
    }
}

struct Nested {
    int& depth;
    explicit Nested(int& d) : depth(d) { ++depth; }
    ~Nested() { --depth; }
};

} // namespace

// Each tax part follows its own days box.
const StaffFormRules::TaxPart StaffFormRules::TaxParts[3] = {
    {F::OnePercentDays, F::OnePercentTax, &StaffFormState::onePercentTax},
    {F::FifteenPercentDays, F::FifteenPercent, &StaffFormState::fifteenPercentTax},
    {F::TwentyFivePercentDays, F::TwentyFivePercent, &StaffFormState::twentyFivePercentTax}};

StaffFormRules::StaffFormRules(StaffEntry& entry, StaffFormState& state, Db& db)
    : m_e(entry), m_state(state), m_db(db) {}

bool StaffFormRules::recalculates(StaffField field) const {
    switch (field) {
    case F::Days:
    case F::OnePercentDays:
    case F::FifteenPercentDays:
    case F::TwentyFivePercentDays:
    case F::GradeCount:
    case F::Post:
    case F::NaLaPercentage:
    case F::NewGrade:
    case F::OldGrade:
    case F::SalaryScale:
    case F::Nirbrittibharan:
    case F::OnePercentTax:
    case F::FifteenPercent:
    case F::TwentyFivePercent:
    case F::ParishramikKar:
    case F::Pf:
        return true;
    default:
        return false;
    }
}

void StaffFormRules::fieldChanged(StaffField field) {
    if (m_deriving)
        return;
    try {
        if (!recalculates(field)) {
            if (field == F::Place)
                placeChanged();
            // A rate typed or chosen is the record's own, even the office's.
            else if (field == F::RationAmt && !m_copying)
                m_state.forgetOfficeRation();
            return;
        }
        if (m_copying)
            return;
        Nested nested(m_depth);
        update(field);
        if (m_depth == 1)
            derive(false);
    } catch (const Failure& e) {
        m_e.message(e.numberedText(), false);
    }
}

void StaffFormRules::update(StaffField field) {
    switch (field) {
    case F::Days:
        daysChanged();
        break;
    case F::GradeCount:
        gradeCountChanged();
        break;
    case F::Post:
        postEdited();
        break;
    case F::NewGrade:
        typed(m_state.grade, field);
        break;
    case F::OldGrade:
        typed(m_state.technicalGrade, field);
        break;
    case F::SalaryScale:
        typed(m_state.salary, field);
        break;
    case F::Nirbrittibharan:
        // Without the tick the box is no contribution.
        if (m_e.ticked(C::Nirbrittibharan)) {
            typed(m_state.retirementFund, field);
            m_state.retirementFundTyped = true;
        }
        break;
    case F::OnePercentTax:
        typed(m_state.onePercentTax, field);
        break;
    case F::FifteenPercent:
        typed(m_state.fifteenPercentTax, field);
        break;
    case F::TwentyFivePercent:
        typed(m_state.twentyFivePercentTax, field);
        break;
    case F::OnePercentDays:
    case F::FifteenPercentDays:
    case F::TwentyFivePercentDays:
        // Typed there, they are the part's own days, whatever they equal.
        if (!m_followingDays)
            for (size_t i = 0; i < 3; ++i)
                if (TaxParts[i].days == field)
                    m_state.ownTaxDays[i] = true;
        break;
    default:
        break;
    }
}

void StaffFormRules::checkChanged(StaffCheck box) {
    if (m_deriving)
        return;
    try {
        Nested nested(m_depth);
        switch (box) {
        case C::Deputation:
            deputationChanged();
            return;
        case C::KajAeko:
            cameInChanged();
            return;
        case C::Nirbrittibharan:
            pensionMemberChanged();
            break;
        case C::NagrikLaganiKosh:
            fundMemberChanged();
            break;
        case C::Chutrasan:
            arrearsChanged();
            return;
        default:
            return;
        }
        if (m_depth == 1 && !m_copying)
            derive(false);
    } catch (const Failure& e) {
        m_e.message(e.numberedText(), false);
    }
}

bool StaffFormRules::thirtyDayRule() const {
    return GetThirtyDaysRule(m_db) == 1;
}

void StaffFormRules::typed(MonthFigure& figure, StaffField field) {
    typed(figure, m_e.text(field));
}

void StaffFormRules::typed(MonthFigure& figure, const QString& text) {
    try {
        figure.set(TypedValue::amount(text, QString(), TypedValue::Empty::Zero));
    } catch (const InputRefused&) {
        // Left as typed for the save to name; the figure stays what it was.
        figure.unreadable = true;
    }
}

void StaffFormRules::daysChanged() {
    // Until the days box holds a whole number nothing follows it, and nothing
    // is said while the user types; the save names the box and quotes it.
    if (!daysOf(m_e.text(F::Days)))
        return;
    // Each tax part follows the salary days as they are typed; its own days
    // box typed afterwards keeps what was typed there.
    const QString days = m_e.text(F::Days);
    Raised following(m_followingDays);
    m_state.ownTaxDays = {};
    for (const TaxPart& part : TaxParts)
        m_e.setText(part.days, days);
}

std::optional<double> StaffFormRules::gradeOfCount() const {
    const QString count = m_e.text(F::GradeCount);
    const QString post = m_e.text(F::Post);
    if (post.isEmpty() || !countOf(count))
        return std::nullopt;
    const auto rate = StaffStore::gradeRate(m_db, post);
    if (!rate)
        return std::nullopt;
    return Val(gradeFromCount(*rate, count));
}

void StaffFormRules::gradeCountChanged() {
    if (const auto grade = gradeOfCount())
        m_state.grade.set(*grade);
}

void StaffFormRules::postEdited() {
    if (!m_e.ticked(C::More)) {
        const StaffStore::PostScale scale = StaffStore::postScale(m_db, m_e.text(F::Post));
        if (scale.found)
            m_state.salary.set(scale.value);
    }
    // Steps of the new post's rate; without steps a typed grade stays.
    if (countOf(m_e.text(F::GradeCount)).value_or(0) > 0)
        gradeCountChanged();
}

void StaffFormRules::derive(bool typingDone) {
    Raised deriving(m_deriving);
    auto show = [&](F field, const QString& text) {
        // The box being typed into shows its figure once the typing is done.
        if (!typingDone && m_e.typing(field))
            return;
        if (m_e.text(field) != text)
            m_e.setText(field, text);
    };
    // Shows a figure, for the days or, in the box the user is in, for the
    // month; gives the figure of the days, which every sum takes. A box of
    // text that is no amount keeps it, and counts by its leading number.
    m_daysFigures.clear();
    auto showFigure = [&](F field, int days, double forDays) {
        if (figureIn(field)->unreadable)
            return Val(m_e.text(field));
        show(field, m_e.showsMonth(field) ? fullMonthText(field) : NumberText(forDays));
        m_daysFigures[field] = {days, forDays};
        return forDays;
    };
    const bool rule = thirtyDayRule();
    auto salaryRule = [rule](double month, int days) { return salaryForDays(month, days, rule); };
    const StaffFormState& s = m_state;

    if (const std::optional<int> days = daysOf(m_e.text(F::Days))) {
        const int d = *days;
        const double base =
            showFigure(F::SalaryScale, d, s.salary.forDays(d, salaryRule)) +
            showFigure(F::OldGrade, d, s.technicalGrade.forDays(d, &technicalGradeForDays)) +
            showFigure(F::NewGrade, d, s.grade.forDays(d, [rule](double month, int n) {
                return gradeForDays(month, n, rule);
            }));
        show(F::Pf, providentFund(base));
        show(F::NaLaAmt, citizenFund(base, m_e.text(F::NaLaPercentage)));
        if (m_e.ticked(C::Nirbrittibharan))
            showFigure(F::Nirbrittibharan, d,
                       s.retirementFundTyped ? s.retirementFund.forDays(d, salaryRule)
                                             : retirementFund(base));
    }
    double taxes[3] = {};
    for (int i = 0; i < 3; ++i) {
        const TaxPart& part = TaxParts[i];
        if (const std::optional<int> days = daysOf(m_e.text(part.days)))
            taxes[i] = showFigure(part.amount, *days, taxPartForDays(i, s.*part.figure, *days));
        else
            taxes[i] = Val(m_e.text(part.amount));
    }
    // Text typed there that is no amount stays for the save to name.
    if (readsAsAmount(m_e.text(F::ParishramikKar)))
        show(F::ParishramikKar, NumberText(remunerationTax({taxes[0], taxes[1], taxes[2]})));
}

const MonthFigure* StaffFormRules::figureIn(StaffField box) const {
    switch (box) {
    case F::SalaryScale:
        return &m_state.salary;
    case F::OldGrade:
        return &m_state.technicalGrade;
    case F::NewGrade:
        return &m_state.grade;
    case F::Nirbrittibharan:
        return &m_state.retirementFund;
    default:
        break;
    }
    for (const TaxPart& part : TaxParts)
        if (part.amount == box)
            return &(m_state.*part.figure);
    return nullptr;
}

std::optional<double> StaffFormRules::monthIn(StaffField box) const {
    const StaffFormState& s = m_state;
    if (box == F::Nirbrittibharan) {
        // Without the tick the box is no contribution.
        if (!m_e.ticked(C::Nirbrittibharan))
            return std::nullopt;
        if (!s.retirementFundTyped)
            return retirementFund(s.salary.month + s.technicalGrade.month + s.grade.month);
    }
    if (const MonthFigure* figure = figureIn(box))
        return figure->month;
    return std::nullopt;
}

QString StaffFormRules::fullMonthText(StaffField box) const {
    const MonthFigure* figure = figureIn(box);
    const std::optional<double> month = monthIn(box);
    // Text typed there that is no amount is what the box holds for any days.
    if (!month || figure->unreadable)
        return m_e.text(box);
    return NumberText(cents(*month));
}

double StaffFormRules::taxPartForDays(int part, const MonthFigure& figure, int days) const {
    return figure.unreadable ? Val(m_e.text(TaxParts[part].amount))
                             : figure.forDays(days, &taxForDays);
}

std::optional<StaffFormRules::DaysFigure> StaffFormRules::daysFigureIn(StaffField box) const {
    const auto it = m_daysFigures.find(box);
    if (it == m_daysFigures.end())
        return std::nullopt;
    return it->second;
}

void StaffFormRules::showFigures() {
    try {
        derive(true);
    } catch (const Failure& e) {
        m_e.message(e.numberedText(), false);
    }
}

void StaffFormRules::salaryBoxEntered() {
    try {
        if (m_e.ticked(C::More) || m_e.text(F::Post).isEmpty())
            return;
        const StaffStore::PostScale scale = StaffStore::postScale(m_db, m_e.text(F::Post));
        if (!scale.found) {
            m_e.message(kNoScale, true);
            return;
        }
        m_state.salary.set(scale.value);
        derive(false);
    } catch (const Failure& e) {
        m_e.message(e.numberedText(), false);
    }
}

void StaffFormRules::postChosen() {
    // Choosing the post shown again is an edit of it all the same.
    fieldChanged(F::Post);
    salaryBoxEntered();
}

void StaffFormRules::takeTaxParts(const HandedTaxParts& handed) {
    const std::optional<double> amounts[] = {handed.onePercent, handed.fifteenPercent,
                                             handed.twentyFivePercent};
    try {
        Nested nested(m_depth);
        // A part on the record's days is worked out for them, as the tax
        // save stores it: not for the days of the figure it replaces.
        const bool recordDays = daysOf(m_e.text(F::Days)).has_value();
        for (size_t i = 0; i < 3; ++i) {
            if (!amounts[i])
                continue;
            (m_state.*TaxParts[i].figure).set(*amounts[i]);
            if (recordDays && !m_state.ownTaxDays[i]) {
                Raised following(m_followingDays);
                m_e.setText(TaxParts[i].days, m_e.text(F::Days));
            }
        }
        derive(false);
    } catch (const Failure& e) {
        m_e.message(e.numberedText(), false);
    }
}

void StaffFormRules::takeNewGrade(const QString& grade, const QString& count) {
    try {
        Nested nested(m_depth);
        m_e.setText(F::GradeCount, count);
        typed(m_state.grade, grade);
        if (m_depth == 1)
            derive(false);
    } catch (const Failure& e) {
        m_e.message(e.numberedText(), false);
    }
}

QStringList StaffFormRules::lostWithoutDays() const {
    QStringList lost;
    auto figure = [&lost](const char* name, double month) {
        if (month != 0)
            lost << QStringLiteral("the %1 of %2 a month")
                        .arg(QLatin1String(name), NumberText(cents(month)));
    };
    const bool noDays = daysOf(m_e.text(F::Days)) == 0;
    if (noDays) {
        figure("technical grade", m_state.technicalGrade.month);
        if (gradeOfCount().value_or(0) != m_state.grade.month)
            figure("grade", m_state.grade.month);
        const StaffStore::PostScale scale = StaffStore::postScale(m_db, m_e.text(F::Post));
        if (!scale.found || scale.value != m_state.salary.month)
            figure("salary", m_state.salary.month);
    }
    if (noDays && m_e.ticked(C::Nirbrittibharan))
        lost << QStringLiteral("the retirement fund membership");
    return lost;
}

void StaffFormRules::showNewEntry() {
    // An office without a rate hears of it at the pick, not at every load.
    m_e.setText(F::RationAmt, GetRasanScale(m_db, Told::Quietly).text());
    m_state.officeRationShown = m_e.text(F::RationAmt);
}

QString StaffFormRules::officeRationRate() const {
    return GetRasanScale(m_db).text();
}

void StaffFormRules::setRationRate(const QString& rate) {
    m_e.setText(F::RationAmt, rate);
    // A rate the user's choices put there is the record's own from now on.
    if (!m_copying)
        m_state.forgetOfficeRation();
}

void StaffFormRules::deputationChanged() {
    if (m_e.checkValue(C::Deputation) == 1) {
        m_e.setEnabled(F::Place, true);
        m_e.setEnabled(StaffControl::RationSplitButton, false);
        return;
    }
    m_e.setEnabled(F::Place, false);
    m_e.setEnabled(StaffControl::RationSplitButton, true);
    setRationRate(officeRationRate());
}

void StaffFormRules::placeChanged() {
    if (m_e.checkValue(C::Deputation) != 0)
        setRationRate(NumberText(GetRationAmount(m_db, m_e.text(F::Place))));
    else
        m_e.setEnabled(F::Place, false);
}

void StaffFormRules::arrearsChanged() {
    if (m_copying)
        return;
    // Ticked again, the box shows what it showed before the clearing: the
    // record as it was. Otherwise, on arrears the rate shown is stored, and
    // paid.
    if (m_e.ticked(C::Chutrasan)) {
        const auto before = m_state.rationBeforeClearing;
        if (before && m_state.officeRationShown == m_e.text(F::RationAmt)) {
            m_e.setText(F::RationAmt, before->shown);
            m_state.officeRationShown = before->officeRationShown;
        }
        m_state.rationBeforeClearing.reset();
        return;
    }
    // Off arrears, a record without a rate of its own is paid the office's
    // rate, as a pick of it shows: its tax counts that ration.
    if (Val(m_e.text(F::RationAmt)) != 0)
        return;
    const StaffFormState::RationBeforeClearing before{m_e.text(F::RationAmt),
                                                      m_state.officeRationShown};
    m_e.setText(F::RationAmt, GetRasanScale(m_db).text());
    m_state.officeRationShown = m_e.text(F::RationAmt);
    m_state.rationBeforeClearing = before;
}

void StaffFormRules::cameInChanged() {
    // Unticking unlocks nothing: the fields stay locked until the next load.
    if (!m_e.ticked(C::KajAeko))
        return;
    m_e.setEnabled(StaffControl::CameInFields, false);
    setRationRate(officeRationRate());
}

void StaffFormRules::pensionMemberChanged() {
    if (m_e.ticked(C::Nirbrittibharan)) {
        m_e.setEnabled(F::Nirbrittibharan, true);
        // A new member pays 6 % of the pay until an amount is typed.
        if (!m_copying) {
            m_state.retirementFund = {};
            m_state.retirementFundTyped = false;
        }
    } else {
        // No member, no contribution: the box is as it was made, empty and off.
        m_e.setText(F::Nirbrittibharan, QString());
        m_e.setEnabled(F::Nirbrittibharan, false);
    }
}

void StaffFormRules::fundMemberChanged() {
    if (m_e.ticked(C::NagrikLaganiKosh)) {
        m_e.setEnabled(F::NaLaPercentage, true);
        m_e.setText(F::NaLaPercentage, QStringLiteral("10"));
    } else {
        m_e.setText(F::NaLaPercentage, QStringLiteral("0"));
        m_e.setEnabled(F::NaLaPercentage, false);
    }
}

void StaffFormRules::copyRow(const QStringList& cells, int row) {
    try {
        copyRowFields(cells, row);
    } catch (...) {
        // A pick cut short leaves another record's values in some boxes:
        // nothing is chosen, so no change stores the mix, and no calculator
        // acts on them.
        m_state.chosen = false;
        m_state.dblSelectedStaffId = 0;
        m_state.dblSelectedRow = 0;
        ++m_state.session;
        throw;
    }
}

void StaffFormRules::copyRowFields(const QStringList& cells, int row) {
    Raised copying(m_copying);
    auto cell = [&cells](int c) { return c < cells.size() ? cells.at(c) : QString(); };
    auto trimmed = [&cell](int c) { return Trim(cell(c)); };

    m_e.setText(F::RationAmt, QString());
    m_state.forgetOfficeRation();
    // The record's days, until the days a part is kept for replace them
    // below: nothing of the last employee's typing stays.
    for (const TaxPart& part : TaxParts)
        m_e.setText(part.days, trimmed(18));
    m_state.ownTaxDays = {};
    const double id = idOf(cell(ColId));
    m_state.dblCurrentStaffId = id;
    m_state.chosen = true;
    // The row is published with the id, so the two never name different records.
    m_state.dblSelectedStaffId = id;
    m_state.dblSelectedRow = row;
    // Not in the list, and only the tax calculator writes the box: without
    // the record's own, a change would store what another employee's
    // computation left there.
    m_e.setText(F::BimaRakam, StaffStore::insurancePremium(m_db, id));

    m_e.setText(F::PanaNo, cell(ColPanaNo));
    m_e.setText(F::Post, cell(ColPost));
    m_e.setText(F::Name, cell(ColName));
    m_e.setText(F::SalaryScale, cell(ColSalary));
    m_e.setText(F::OldGrade, cell(ColOldGrade));
    m_e.setText(F::NewGrade, cell(ColNewGrade));

    m_e.setCheckValue(C::NagrikLaganiKosh, KatneWord::isMember(cell(ColKatne)) ? 1 : 0);
    const BsDateParts start = SplitBsDateText(cell(ColStartDate));
    m_e.setText(F::StartYear, start.year);
    m_e.setText(F::StartMonth, start.month);
    m_e.setText(F::StartDay, start.day);
    const BsDateParts join = SplitBsDateText(cell(ColJoinDate));
    m_e.setText(F::JoinYear, join.year);
    m_e.setText(F::JoinMonth, join.month);
    m_e.setText(F::JoinDay, join.day);

    m_e.setText(F::PersonalNo, trimmed(ColPersonalNo));
    m_e.setText(F::ParishramikKar, trimmed(ColParishramikKar));
    m_e.setText(F::NaLaNo, trimmed(ColNaLaNo));
    m_e.setText(F::Dept, trimmed(ColDept));
    m_e.setText(F::NaLaPercentage, trimmed(ColNaLaPercentage));
    m_e.setText(F::KaSamSapati, trimmed(16));
    m_e.setText(F::EngName, trimmed(ColEngName));

    m_e.setEnabled(StaffControl::SaveButton, false);
    m_e.setEnabled(StaffControl::ChangeButton, true);

    m_e.setText(F::Days, trimmed(18));
    m_e.setText(F::KalyanKista, trimmed(19));
    m_e.setText(F::BritiBikash, trimmed(20));
    m_e.setText(F::Awas, trimmed(21));
    m_e.setText(F::Bidhut, trimmed(22));
    m_e.setText(F::OnePercentTax, trimmed(ColOnePercentTax));
    m_e.setText(F::FifteenPercent, trimmed(ColFifteenPercentTax));
    m_e.setText(F::BankAccount, trimmed(25));
    m_e.setText(F::SthaniyaBhatta, trimmed(26));
    m_e.setText(F::PanNo, trimmed(27));
    m_e.setText(F::Kaiphiyat, trimmed(28));
    m_e.setText(F::ComputerCode, trimmed(ColComputerCode));
    m_e.setText(F::TwentyFivePercent, trimmed(ColTFPercentTax));
    m_e.setText(F::KalyanRinBookNo, trimmed(31));
    m_e.setText(F::SanketNo, trimmed(ColSanketNo));

    m_e.setCheckValue(C::Deputation, checkValueOf(cell(33)));
    if (m_e.checkValue(C::Deputation) == 0)
        m_e.setEnabled(StaffControl::RationSplitButton, true);
    m_e.setText(F::Place, cell(41));
    const double ration = Val(trimmed(34));
    // Ration arrears are paid at the stored rate alone: a record on arrears
    // shows it, even none, so that its tax counts what the pay gives. A flag
    // no box can take is named where the box is set, below.
    bool arrears = false;
    try {
        arrears = checkValueOf(cell(43)) == 1;
    } catch (const Failure&) {
    }
    if (ration != 0 || arrears) {
        m_e.setText(F::RationAmt, NumberText(ration));
    } else {
        // An office without a rate yet shows an empty box.
        m_e.setText(F::RationAmt, GetRasanScale(m_db).text());
        m_state.officeRationShown = m_e.text(F::RationAmt);
    }

    m_e.setText(F::SpecialLoanBookNo, cell(35));
    m_e.setText(F::SpecialLoan, cell(36));
    m_e.setText(F::RationDays, cell(37));
    m_e.setText(F::BimaNo, cell(38));
    m_e.setText(F::OfficialNo, cell(39));
    m_e.setText(F::SarbadhikBimaRakam, cell(40));
    m_e.setText(F::GradeCount, cell(42));
    m_e.setCheckValue(C::Chutrasan, checkValueOf(cell(43)));
    m_e.setText(F::AtiDays, NumberTextOf(cell(44)));
    m_e.setText(F::Home, NumberTextOf(cell(46)));
    m_e.setText(F::Book, cell(47));

    m_e.setText(F::Nirbrittibharan, NumberTextOf(cell(45)));
    m_e.setCheckValue(C::Nirbrittibharan, Val(m_e.text(F::Nirbrittibharan)) != 0 ? 1 : 0);

    pickFigures(cells);
    derive(true);
}

// The month of a tax part stored without it, for the record's days: the
// saved computation's full-month part where that gives the stored part for
// those days, or for fewer days typed in the part's own box (those were not
// stored), else the month those days give.
double StaffFormRules::earlierTaxMonth(double part, std::optional<int> days,
                                       std::optional<double> saved) {
    if (!days)
        return part;
    for (int d = *days; saved && d >= 1; --d)
        if (taxForDays(*saved, d) == cents(part))
            return *saved;
    return taxMonthFor(part, *days);
}

void StaffFormRules::pickFigures(const QStringList& cells) {
    auto cell = [&cells](int c) { return c < cells.size() ? Trim(cells.at(c)) : QString(); };
    const std::optional<int> days = daysOf(cell(18));
    const bool rule = thirtyDayRule();
    // The figure worked out from the post where that gives the stored figure
    // for the stored days, by this office's day rule or the other one (the
    // record may have been stored before the office changed its rule); else
    // the month's figure that gives it by this office's rule.
    auto pick = [&days](MonthFigure& figure, double stored, std::optional<double> fromPost,
                        const DayRule& forDays, const DayRule& byOtherRule) {
        double month = stored;
        if (days) {
            if (fromPost && (forDays(*fromPost, *days) == cents(stored) ||
                             byOtherRule(*fromPost, *days) == cents(stored)))
                month = *fromPost;
            else
                month = monthFor(stored, *days, forDays);
        }
        figure.pick(month, stored, days);
    };
    auto salaryRule = [rule](double month, int d) { return salaryForDays(month, d, rule); };
    auto otherSalaryRule = [rule](double month, int d) { return salaryForDays(month, d, !rule); };

    const double salary = Val(cell(ColSalary));
    const double technicalGrade = Val(cell(ColOldGrade));
    const double grade = Val(cell(ColNewGrade));
    const StaffStore::PostScale scale = StaffStore::postScale(m_db, cell(ColPost));
    pick(m_state.salary, salary, scale.found ? std::optional<double>(scale.value) : std::nullopt,
         salaryRule, otherSalaryRule);
    pick(m_state.technicalGrade, technicalGrade, std::nullopt, &technicalGradeForDays,
         &technicalGradeForDays);
    pick(
        m_state.grade, grade, gradeOfCount(),
        [rule](double month, int d) { return gradeForDays(month, d, rule); },
        [rule](double month, int d) { return gradeForDays(month, d, !rule); });

    // A contribution other than 6 % of the pay was typed.
    const double retirement = Val(NumberTextOf(cells.value(45)));
    m_state.retirementFund = {};
    m_state.retirementFundTyped =
        retirement != 0 && !isSixPercent(retirement, salary, technicalGrade, grade);
    if (m_state.retirementFundTyped)
        pick(m_state.retirementFund, retirement, std::nullopt, salaryRule, otherSalaryRule);

    // A tax part is the full month the record keeps beside it, for the days
    // it keeps; a record stored before it kept them reads as it always did.
    const std::array<std::optional<StaffStore::TaxMonth>, 3> months =
        StaffStore::taxMonths(m_db, m_state.dblCurrentStaffId);
    const std::optional<std::array<double, 3>> saved =
        StaffStore::savedTaxParts(m_db, cell(ColPersonalNo));
    const int taxColumns[] = {ColOnePercentTax, ColFifteenPercentTax, ColTFPercentTax};
    for (int i = 0; i < 3; ++i) {
        const double part = Val(cell(taxColumns[i]));
        MonthFigure& figure = m_state.*TaxParts[i].figure;
        if (const auto& kept = months[i]) {
            // Beside the days its figure is for, whoever's they are.
            figure.pick(kept->month, part, kept->days);
            m_e.setText(TaxParts[i].days, QString::number(kept->days));
            m_state.ownTaxDays[size_t(i)] = kept->ownDays;
        } else {
            figure.pick(
                earlierTaxMonth(part, days, saved ? std::optional((*saved)[i]) : std::nullopt),
                part, days);
        }
    }
}

void StaffFormRules::clearForBlank() {
    m_e.setCheckValue(C::Nirbrittibharan, 0);
    m_e.setCheckValue(C::NagrikLaganiKosh, 0);
    for (F f : {F::SpecialLoan,
                F::OfficialNo,
                F::SanketNo,
                F::ComputerCode,
                F::Name,
                F::EngName,
                F::Pf,
                F::PersonalNo,
                F::KaSamSapati,
                F::SalaryScale,
                F::Days,
                F::StartYear,
                F::StartMonth,
                F::StartDay,
                F::NaLaPercentage,
                F::NaLaAmt,
                F::OldGrade,
                F::NewGrade,
                F::GradeCount,
                F::NaLaNo,
                F::ParishramikKar,
                F::KalyanKista,
                F::BritiBikash,
                F::Awas,
                F::Bidhut,
                F::OnePercentDays,
                F::FifteenPercent,
                F::OnePercentTax,
                F::FifteenPercentDays,
                F::TwentyFivePercent,
                F::TwentyFivePercentDays,
                F::SthaniyaBhatta,
                F::PanNo,
                F::BankAccount,
                F::AtiDays,
                F::BimaNo,
                F::KalyanRinBookNo,
                F::Nirbrittibharan})
        m_e.setText(f, QString());
    for (F f : {F::NaLaPercentage, F::SalaryScale, F::SthaniyaBhatta, F::PersonalNo, F::Awas,
                F::BritiBikash, F::Bidhut, F::KalyanKista, F::OnePercentTax, F::FifteenPercent,
                F::TwentyFivePercent, F::BimaRakam, F::ComputerCode})
        m_e.fillIfEmpty(f, QStringLiteral("0"));
    m_e.fillIfEmpty(F::Days, QString::number(FullMonthDays));
    // Nothing of the cleared record is worked out again from here on.
    m_state.clearFullMonth();
}
