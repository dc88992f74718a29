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

const QString kNoScale =
    QStringLiteral("Salary scale is not fixed yet, Please choose post from list");

// Until a days or count box holds a whole number its derived boxes stay as
// they are and nothing is said while the user types; the save names the box
// and quotes it.
using StaffRecalc::holdsWholeNumber;

// The same for the days of a tax part, which are days of one month.
bool holdsMonthDays(const QString& typed) {
    try {
        TypedValue::days(typed, QString(), 0, TypedValue::Empty::Zero);
        return true;
    } catch (const InputRefused&) {
        return false;
    }
}

} // namespace

StaffFormRules::StaffFormRules(StaffEntry& entry, StaffFormState& state, Db& db)
    : m_e(entry), m_state(state), m_db(db) {}

void StaffFormRules::fieldChanged(StaffField field) {
    try {
        switch (field) {
        case F::Days:
            if (m_state.blnDaysRecalc && holdsWholeNumber(m_e.text(field)))
                prorateByDays();
            break;
        case F::OnePercentDays:
        case F::FifteenPercentDays:
            if (holdsWholeNumber(m_e.text(field)))
                taxDaysChanged(field);
            break;
        case F::GradeCount:
            if (holdsWholeNumber(m_e.text(field)))
                gradeCountChanged();
            break;
        case F::NaLaPercentage:
            percentChanged();
            break;
        case F::NewGrade:
            newGradeChanged();
            break;
        case F::SalaryScale:
            if (!m_state.blnDaysRecalc)
                salaryChanged();
            break;
        case F::Place:
            placeChanged();
            break;
        case F::RationAmt:
            // A rate typed or chosen is the record's own, even the office's.
            if (!m_copying)
                m_state.officeRationShown.reset();
            break;
        default:
            break;
        }
    } catch (const Failure& e) {
        m_e.message(e.numberedText(), false);
    }
}

void StaffFormRules::checkChanged(StaffCheck box) {
    try {
        switch (box) {
        case C::Deputation:
            deputationChanged();
            break;
        case C::KajAeko:
            cameInChanged();
            break;
        case C::Nirbrittibharan:
            pensionMemberChanged();
            break;
        case C::NagrikLaganiKosh:
            fundMemberChanged();
            break;
        default:
            break;
        }
    } catch (const Failure& e) {
        m_e.message(e.numberedText(), false);
    }
}

double StaffFormRules::payBase() const {
    return StaffRecalc::payBase(m_e.text(F::SalaryScale), m_e.text(F::OldGrade),
                                m_e.text(F::NewGrade));
}

bool StaffFormRules::thirtyDayRule() const {
    return GetThirtyDaysRule(m_db) == 1;
}

double StaffFormRules::fullMonthGrade() {
    // Steps of the post's rate make the grade; without them the grade the
    // record was worked out from, or the one typed since.
    const QString count = m_e.text(F::GradeCount);
    const QString post = m_e.text(F::Post);
    if (!post.isEmpty() && holdsWholeNumber(count) && Val(count) > 0)
        if (const auto rate = StaffStore::gradeRate(m_db, post))
            return m_state.dblBaseNewGrade = Val(StaffRecalc::gradeFromCount(*rate, count));
    if (m_e.text(F::NewGrade) != m_state.newGradeShown)
        m_state.dblBaseNewGrade = Val(m_e.text(F::NewGrade));
    return m_state.dblBaseNewGrade;
}

double StaffFormRules::fullMonthTechnicalGrade() {
    if (m_e.text(F::OldGrade) != m_state.oldGradeShown)
        m_state.dblBaseOldGrade = Val(m_e.text(F::OldGrade));
    return m_state.dblBaseOldGrade;
}

void StaffFormRules::showGrades(const QString& newGrade, const QString& oldGrade) {
    m_e.setText(F::OldGrade, oldGrade);
    m_state.oldGradeShown = m_e.text(F::OldGrade);
    m_e.setText(F::NewGrade, newGrade);
    m_state.newGradeShown = m_e.text(F::NewGrade);
}

QString StaffFormRules::daysOrFullMonth() const {
    return StaffRecalc::daysOrFullMonth(m_e.text(F::Days));
}

void StaffFormRules::prorateByDays() {
    const StaffStore::PostScale scale = StaffStore::postScale(m_db, m_e.text(F::Post));
    if (scale.found)
        m_e.setText(F::SalaryScale, scale.text);
    else
        m_e.message(kNoScale, true);

    StaffRecalc::DayProrationInput in;
    in.days = m_e.text(F::Days);
    in.scaleFound = scale.found;
    in.scale = scale.value;
    in.scaleBox = m_e.text(F::SalaryScale);
    in.thirtyDayRule = thirtyDayRule();
    in.baseNewGrade = fullMonthGrade();
    in.baseOldGrade = fullMonthTechnicalGrade();
    const StaffRecalc::DayProration p = StaffRecalc::prorateByDays(in);

    using Kind = StaffRecalc::DayProration::Kind;
    if (p.kind != Kind::Other)
        showGrades(p.newGrade, p.oldGrade);
    // The tax parts follow the days even when the days boxes already hold them.
    const QString days = m_e.text(F::Days);
    for (F taxDays : {F::OnePercentDays, F::FifteenPercentDays}) {
        m_e.setText(taxDays, days);
        fieldChanged(taxDays);
    }
    m_e.setText(F::SalaryScale, p.scale);
    if (p.kind == Kind::Other)
        showGrades(p.newGrade, p.oldGrade);
    const double base = payBase();
    m_e.setText(F::Pf, StaffRecalc::providentFund(base));
    m_e.setText(F::NaLaAmt, StaffRecalc::citizenFund(base, m_e.text(F::NaLaPercentage)));
    m_e.setText(F::ParishramikKar, StaffRecalc::remunerationTax(m_e.text(F::OnePercentTax),
                                                                m_e.text(F::FifteenPercent)));
}

void StaffFormRules::taxDaysChanged(StaffField days) {
    const bool one = days == F::OnePercentDays;
    if (m_e.text(days).isEmpty())
        m_e.setText(days, QStringLiteral("30"));
    const double fullMonth = one ? m_state.dblOnePercentTax : m_state.dblFifteenPercentTax;
    m_e.setText(one ? F::OnePercentTax : F::FifteenPercent,
                StaffRecalc::taxForDays(m_e.text(days), fullMonth));
}

void StaffFormRules::gradeCountChanged() {
    // The stored grade may be prorated by days; rate x count is a full month's.
    if (m_copying)
        return;
    const QString post = m_e.text(F::Post);
    if (post.isEmpty())
        return;
    const auto rate = StaffStore::gradeRate(m_db, post);
    if (!rate)
        return;
    const QString count = m_e.text(F::GradeCount);
    QString grade = StaffRecalc::gradeFromCount(*rate, count);
    m_state.dblBaseNewGrade = Val(grade);
    // The box shows the grade of the days beside it.
    const QString days = daysOrFullMonth();
    if (!count.isEmpty() && days != QLatin1String("30"))
        grade = StaffRecalc::gradeForDays(days, m_state.dblBaseNewGrade, thirtyDayRule());
    m_e.setText(F::NewGrade, grade);
    m_state.newGradeShown = m_e.text(F::NewGrade);
}

void StaffFormRules::percentChanged() {
    m_e.setText(F::NaLaAmt,
                StaffRecalc::citizenFundFormatted(payBase(), m_e.text(F::NaLaPercentage)));
}

void StaffFormRules::newGradeChanged() {
    if (m_e.text(F::SalaryScale).isEmpty())
        return;
    m_e.fillIfEmpty(F::NewGrade, QStringLiteral("0"));
    m_e.fillIfEmpty(F::OldGrade, QStringLiteral("0"));
    fundAmounts();
}

void StaffFormRules::salaryChanged() {
    if (m_e.text(F::SalaryScale).isEmpty() || !m_e.ticked(C::More))
        return;
    m_e.fillIfEmpty(F::NewGrade, QStringLiteral("0"));
    m_e.fillIfEmpty(F::OldGrade, QStringLiteral("0"));
    fundAmounts();
}

void StaffFormRules::fundAmounts() {
    const double base = payBase();
    m_e.setText(F::Pf, StaffRecalc::providentFund(base));
    m_e.setText(F::NaLaAmt, StaffRecalc::citizenFundStrict(base, m_e.text(F::NaLaPercentage)));
}

void StaffFormRules::reloadScaleFromPost() {
    try {
        if (m_e.ticked(C::More) || m_e.text(F::Post).isEmpty())
            return;
        const StaffStore::PostScale scale = StaffStore::postScale(m_db, m_e.text(F::Post));
        if (!scale.found) {
            m_e.message(kNoScale, true);
            return;
        }
        // The scale of the days in the box, as the days themselves give it.
        const QString days = daysOrFullMonth();
        m_e.setText(F::SalaryScale,
                    days == QLatin1String("30")
                        ? scale.text
                        : StaffRecalc::scaleForDays(days, scale.value, thirtyDayRule()));
        m_e.setText(F::Pf, StaffRecalc::providentFund(payBase()));
    } catch (const Failure& e) {
        m_e.message(e.numberedText(), false);
    }
}

QString StaffFormRules::officeRationRate() const {
    return GetRasanScale(m_db).text();
}

void StaffFormRules::setRationRate(const QString& rate) {
    m_e.setText(F::RationAmt, rate);
    // A rate the user's choices put there is the record's own from now on.
    if (!m_copying)
        m_state.officeRationShown.reset();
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
        if (!m_copying)
            m_e.setText(F::Nirbrittibharan, StaffRecalc::pensionFund(payBase()));
    } else {
        m_e.setText(F::Nirbrittibharan, QString());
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
        // nothing is chosen, so no change stores the mix.
        m_state.chosen = false;
        m_state.dblSelectedStaffId = 0;
        m_state.dblSelectedRow = 0;
        throw;
    }
}

void StaffFormRules::copyRowFields(const QStringList& cells, int row) {
    struct Copying {
        bool& flag;
        explicit Copying(bool& f) : flag(f) { flag = true; }
        ~Copying() { flag = false; }
    } copying(m_copying);
    auto cell = [&cells](int c) { return c < cells.size() ? cells.at(c) : QString(); };
    auto trimmed = [&cell](int c) { return Trim(cell(c)); };

    m_e.setText(F::RationAmt, QString());
    m_state.officeRationShown.reset();
    // The tax days are not stored: days the last employee's typing left
    // unusable would refuse every save of this one, so they start empty
    // (a full month) before this record's taxes are copied in.
    for (F taxDays : {F::OnePercentDays, F::FifteenPercentDays, F::TwentyFivePercentDays})
        if (!holdsMonthDays(m_e.text(taxDays)))
            m_e.setText(taxDays, QString());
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
    m_state.newGradeShown = m_e.text(F::NewGrade);
    m_state.oldGradeShown = m_e.text(F::OldGrade);
    // The stored grades are those of the record's days.
    const QString storedDays = trimmed(18);
    m_state.dblBaseNewGrade =
        StaffRecalc::fullMonthGrade(Val(cell(ColNewGrade)), storedDays, thirtyDayRule());
    m_state.dblBaseOldGrade =
        StaffRecalc::fullMonthTechnicalGrade(Val(cell(ColOldGrade)), storedDays);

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
    m_e.setText(F::Pf, StaffRecalc::providentFund(payBase()));

    m_e.setEnabled(StaffControl::SaveButton, false);
    m_e.setEnabled(StaffControl::ChangeButton, true);
    m_state.blnDaysRecalc = false;

    m_e.setText(F::Days, trimmed(18));
    m_e.setText(F::KalyanKista, trimmed(19));
    m_e.setText(F::BritiBikash, trimmed(20));
    m_e.setText(F::Awas, trimmed(21));
    m_e.setText(F::Bidhut, trimmed(22));
    m_e.setText(F::OnePercentTax, trimmed(ColOnePercentTax));
    m_state.dblOnePercentTax = Val(m_e.text(F::OnePercentTax));
    m_e.setText(F::FifteenPercent, trimmed(ColFifteenPercentTax));
    m_state.dblFifteenPercentTax = Val(m_e.text(F::FifteenPercent));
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
    if (ration != 0) {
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
    m_state.blnDaysRecalc = true;
}

void StaffFormRules::clearForBlank() {
    // Nothing of the cleared record is worked out again from here on.
    m_state.clearFullMonth();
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
                F::BimaRakam, F::ComputerCode})
        m_e.fillIfEmpty(f, QStringLiteral("0"));
    m_e.fillIfEmpty(F::Days, QStringLiteral("30"));
}
