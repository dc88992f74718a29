#include "staff/StaffRowValues.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "platform/TypedValue.h"
#include "staff/StaffFormRules.h"
#include "staff/StaffRecalc.h"
#include "staff/StaffRegister.h"
#include "staff/StaffValidation.h"
#include "store/StoredForms.h"

namespace {

using F = StaffField;

// The stored forms of a field's text.
QString text(const StaffEntry& e, F f) {
    return Trim(e.text(f));
}
QVariant number(const StaffEntry& e, F f) {
    return CheckedAmount(Val(e.text(f)));
}
// A number column that takes the text itself: anything but a number fails, as
// the old engine refused it.
QVariant spelled(const StaffEntry& e, F f) {
    return Db::strictNumber(Trim(e.text(f)));
}
// A percent box may end in the percent sign, as its check allowed; the
// number its check read is stored, an empty box as empty text.
QString percentText(const StaffEntry& e, F f) {
    if (text(e, f).isEmpty())
        return QString();
    return NumberText(StaffValidation::percentValue(e, f));
}
QString escaped(const StaffEntry& e, F f) {
    return ToEscapedText(e.text(f));
}
QString numberText(const StaffEntry& e, F f) {
    CheckedAmount(Val(e.text(f)));
    return NumberTextOf(e.text(f));
}
// A loan book number is a code: kept as typed, dots and all (the statements
// show them as dashes); an empty box means no loan, stored as "0".
QString bookNumber(const StaffEntry& e, F f) {
    const QString typed = text(e, f);
    return typed.isEmpty() ? QStringLiteral("0") : typed;
}
// A date the checks read as a day of the calendar, stored with its month and
// day in two digits ("2083.01.05"); a date left out is stored empty.
QString storedDate(const StaffEntry& e, F year, F month, F day) {
    if (BsDateLeftOut(e.text(year), e.text(month), e.text(day)))
        return QString();
    try {
        const TypedValue::BsDate d =
            TypedValue::bsDate(e.text(year), e.text(month), e.text(day), QString());
        return d.slashed().replace(QLatin1Char('/'), QLatin1Char('.'));
    } catch (const InputRefused&) {
        return BsDateText(e.text(year), e.text(month), e.text(day));
    }
}
QString promotionDate(const StaffEntry& e) {
    return storedDate(e, F::StartYear, F::StartMonth, F::StartDay);
}
QString enrolmentDate(const StaffEntry& e) {
    return storedDate(e, F::JoinYear, F::JoinMonth, F::JoinDay);
}

} // namespace

void StaffRowValues::add(const char* column, const QVariant& value) {
    m_columns.push_back({QLatin1String(column), value});
}

QVariant StaffRowValues::value(const QString& column) const {
    for (const Column& c : m_columns)
        if (c.name == column)
            return c.value;
    return {};
}

void StaffRowValues::leaveOut(const QString& column) {
    m_columns.removeIf([&column](const Column& c) { return c.name == column; });
}

void StaffRowValues::replace(const QString& column, const QVariant& value) {
    for (Column& c : m_columns)
        if (c.name == column)
            c.value = value;
}

// Beside each part as its box shows it, the month it is worked out from,
// its days and whether they are its own, so that the next month starts from
// the month itself, and a part on the record's days is worked out again for
// them even after they were changed elsewhere.
void StaffRowValues::addTaxMonths(const StaffEntry& e, const StaffFormState& state) {
    for (int i = 0; i < 3; ++i) {
        const StaffFormRules::TaxPart& part = StaffFormRules::TaxParts[i];
        const std::optional<int> days = StaffRecalc::daysOf(e.text(part.days));
        const StaffRegister::TaxPartColumns& c = StaffRegister::TaxColumns[i];
        add(c.month, days ? QVariant((state.*part.figure).month) : QVariant());
        add(c.days, days ? QVariant(double(*days)) : QVariant());
        add(c.ownDays, days ? QVariant(state.ownTaxDays[size_t(i)] ? 1.0 : 0.0) : QVariant());
    }
}

// The columns read before anything is filled in.
void StaffRowValues::addReadFirst(const StaffEntry& e) {
    add("dStartDate", promotionDate(e));
    add("JoinDate", enrolmentDate(e));
    add("nSalaryScale", number(e, F::SalaryScale));
    add("nOldGrade", number(e, F::OldGrade));
    add("nNewGrade", number(e, F::NewGrade));
    add("tLaganiKosh", KatneWord::of(e.ticked(StaffCheck::NagrikLaganiKosh)));
}

// The columns the save and the change store in the same form.
void StaffRowValues::addShared(const StaffEntry& e) {
    add("tName", escaped(e, F::Name));
    add("nPersonalNumber", spelled(e, F::PersonalNo));
    add("tPost", escaped(e, F::Post));
    add("tDept", escaped(e, F::Dept));
    add("tNaLaNo", text(e, F::NaLaNo));
    add("tEngName", text(e, F::EngName));
    add("nNaLaPercentage", StaffValidation::percentValue(e, F::NaLaPercentage));
    // An empty days box, blanks of any kind alone (a tab too) included, is
    // a full month; the box itself is left as it is.
    add("nDays", e.text(F::Days).trimmed().isEmpty() ? QVariant(double(StaffRecalc::FullMonthDays))
                                                     : spelled(e, F::Days));
    add("nKalyanKista", spelled(e, F::KalyanKista));
    add("nBrittiBikash", spelled(e, F::BritiBikash));
    add("nAwash", spelled(e, F::Awas));
    add("nBidhut", spelled(e, F::Bidhut));
    add("nOnePercentTax", spelled(e, F::OnePercentTax));
    add("nFifteenPercentTax", spelled(e, F::FifteenPercent));
    add("tBankAccount", text(e, F::BankAccount));
    add("nSthaniyaBhatta", spelled(e, F::SthaniyaBhatta));
    add("tSanketNo", text(e, F::SanketNo));
    add("tKaiphiyat", escaped(e, F::Kaiphiyat));
    add("tPanNo", text(e, F::PanNo));
    add("tPanaNo", text(e, F::PanaNo));
    add("Computer_Code", spelled(e, F::ComputerCode));
    add("nTFPercentTax", numberText(e, F::TwentyFivePercent));
    add("RationAmt", numberText(e, F::RationAmt));
    add("tKalyanRinBookNo", text(e, F::KalyanRinBookNo));
    add("tSpecialKalyanLoan", numberText(e, F::SpecialLoan));
    add("tSpecialKalyanRinBookNo", bookNumber(e, F::SpecialLoanBookNo));
    add("skaj", KajFlag::of(e.ticked(StaffCheck::Deputation)));
    add("chutrasan", CheckFlag(e.ticked(StaffCheck::Chutrasan)));
    add("BimaNo", percentText(e, F::BimaNo));
    // Stored with its blanks, as typed.
    add("officialno", e.text(F::OfficialNo));
    add("tdarbandi", text(e, F::Place));
    add("sarbadhikbimarakam", text(e, F::SarbadhikBimaRakam));
    add("gradecount", number(e, F::GradeCount));
    add("atiriktadays", number(e, F::AtiDays));
    add("nNirbrittibharan", number(e, F::Nirbrittibharan));
    add("homeloankista", number(e, F::Home));
    add("homeloanbookno", bookNumber(e, F::Book));
}

StaffRowValues StaffRowValues::forSave(const StaffEntry& e, const StaffFormState& state,
                                       double id) {
    StaffRowValues r;
    r.add("nId", id);
    r.add("nOrder", number(e, F::OrderId));
    r.addReadFirst(e);
    r.add("nParishramikKar", spelled(e, F::ParishramikKar));
    r.add("nKasamSapati", spelled(e, F::KaSamSapati));
    r.add("nInsurancePremium", spelled(e, F::BimaRakam));
    r.add("RationDay", e.text(F::RationDays));
    // A new record keeps the retirement number and the arrears tick as well,
    // in the forms the change stores them.
    r.addShared(e);
    r.addTaxMonths(e, state);
    return r;
}

StaffRowValues StaffRowValues::forChange(StaffEntry& e, const StaffFormState& state) {
    // The figures are read before the fill-ins, which change none of them:
    // an empty days box already stands for a full month.
    StaffRowValues r;
    r.addReadFirst(e);
    r.add("nParishramikKar", number(e, F::ParishramikKar));
    StaffValidation::fillInChange(e);
    r.add("nKasamSapati", number(e, F::KaSamSapati));
    r.add("nInsurancePremium", number(e, F::BimaRakam));
    r.add("RationDay", numberText(e, F::RationDays));
    r.addShared(e);
    r.addTaxMonths(e, state);
    return r;
}

StaffRowValues StaffRowValues::forBlank(const StaffEntry& e) {
    StaffRowValues r;
    r.add("tName", QString());
    r.add("nPersonalNumber", 0);
    r.add("tPost", escaped(e, F::Post));
    r.add("dStartDate", VacantBsDate);
    r.add("nSalaryScale", 0);
    r.add("nParishramikKar", 0);
    r.add("nOldGrade", 0);
    r.add("nNewGrade", 0);
    r.add("tLaganiKosh", KatneWord::NotMember);
    r.add("tDept", escaped(e, F::Dept));
    r.add("tNaLaNo", QString());
    r.add("tEngName", QString());
    r.add("nNaLaPercentage", 0);
    r.add("nDays", 30);
    r.add("nKasamSapati", 0);
    r.add("nKalyanKista", 0);
    r.add("nBrittiBikash", 0);
    r.add("nAwash", 0);
    r.add("nBidhut", 0);
    r.add("nOnePercentTax", 0);
    r.add("nFifteenPercentTax", 0);
    // A vacant post holds no tax part: the next holder would inherit it.
    r.add("nTFPercentTax", QStringLiteral("0"));
    // No month is kept for the vacant post's empty parts.
    for (const StaffRegister::TaxPartColumns& c : StaffRegister::TaxColumns) {
        r.add(c.month, QVariant());
        r.add(c.days, QVariant());
        r.add(c.ownDays, QVariant());
    }
    r.add("nInsurancePremium", number(e, F::BimaRakam));
    r.add("tBankAccount", QString());
    r.add("nSthaniyaBhatta", 0);
    r.add("tKaiphiyat", escaped(e, F::Kaiphiyat));
    r.add("tPanNo", QString());
    r.add("tPanaNo", text(e, F::PanaNo));
    r.add("Computer_Code", 0);
    return r;
}
