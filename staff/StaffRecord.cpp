/*
 * Builds the column and value lists the register writes for a record from the entry fields.
 * forSave builds a new record under the id given, forChange builds an edit, and forBlank builds a
 * blanked record. Each field is stored in one of a few forms: trimmed text, a lenient number, a
 * strict number that fails on non-numbers, escaped text, or number text. Columns are appended in
 * call order. forChange must read some figures before StaffValidation::fillInChange writes into
 * the boxes. forBlank zeroes most pay and personal columns but keeps a few taken from the entry.
 */
#include "staff/StaffRecord.h"

#include "app/LegacyText.h"
#include "app/StoredForms.h"
#include "platform/Db.h"
#include "staff/StaffValidation.h"

namespace {

using F = StaffField;

// The stored forms of a field's text.
QString text(const StaffEntry& e, F f) {
    return Trim(e.text(f));
}
QVariant number(const StaffEntry& e, F f) {
    // The raw text goes to Val without a trim.
    return Val(e.text(f));
}
// A number column that takes the text itself: anything but a number fails, as
// the old engine refused it.
QVariant spelled(const StaffEntry& e, F f) {
    // The text is trimmed first, so blanks around a number do not make it fail.
    return Db::strictNumber(Trim(e.text(f)));
}
QString escaped(const StaffEntry& e, F f) {
    // StaffRegister::load reads tName, tPost and tDept back with FromEscapedText. tKaiphiyat is
    // stored escaped too, but the list shows it as stored.
    return ToEscapedText(e.text(f));
}
QString numberText(const StaffEntry& e, F f) {
    return NumberTextOf(e.text(f));
}
QString promotionDate(const StaffEntry& e) {
    return BsDateText(e.text(F::StartYear), e.text(F::StartMonth), e.text(F::StartDay));
}
QString enrolmentDate(const StaffEntry& e) {
    return BsDateText(e.text(F::JoinYear), e.text(F::JoinMonth), e.text(F::JoinDay));
}

} // namespace

void StaffRecord::add(const char* column, const QVariant& value) {
    // A name added twice is kept twice; value returns the first of them.
    m_columns.push_back({QLatin1String(column), value});
}

QVariant StaffRecord::value(const QString& column) const {
    // The search is linear by exact name. A column that was never added gives an empty QVariant.
    for (const Column& c : m_columns)
        if (c.name == column)
            return c.value;
    return {};
}

// The id goes in as given; nothing here checks whether it is already in use.
StaffRecord StaffRecord::forSave(const StaffEntry& e, double id) {
    StaffRecord r;
    r.add("nId", id);
    r.add("nPersonalNumber", spelled(e, F::PersonalNo));
    r.add("tName", escaped(e, F::Name));
    r.add("tPost", escaped(e, F::Post));
    r.add("dStartDate", promotionDate(e));
    r.add("nSalaryScale", number(e, F::SalaryScale));
    r.add("tLaganiKosh", KatneWord::of(e.ticked(StaffCheck::NagrikLaganiKosh)));
    r.add("nParishramikKar", spelled(e, F::ParishramikKar));
    r.add("nOldGrade", number(e, F::OldGrade));
    r.add("nNewGrade", number(e, F::NewGrade));
    r.add("tNaLaNo", text(e, F::NaLaNo));
    r.add("tDept", escaped(e, F::Dept));
    r.add("nNaLaPercentage", spelled(e, F::NaLaPercentage));
    r.add("nOrder", number(e, F::OrderId));
    r.add("nKasamSapati", spelled(e, F::KaSamSapati));
    r.add("tEngName", text(e, F::EngName));
    // nDays is strict, so a days box that is not a number makes the save fail at this column. Any
    // column built before it keeps nothing, since the record is not returned.
    r.add("nDays", spelled(e, F::Days));
    r.add("nKalyanKista", spelled(e, F::KalyanKista));
    r.add("nBrittiBikash", spelled(e, F::BritiBikash));
    r.add("nAwash", spelled(e, F::Awas));
    r.add("nBidhut", spelled(e, F::Bidhut));
    r.add("nOnePercentTax", spelled(e, F::OnePercentTax));
    r.add("nFifteenPercentTax", spelled(e, F::FifteenPercent));
    r.add("nInsurancePremium", spelled(e, F::BimaRakam));
    r.add("tBankAccount", text(e, F::BankAccount));
    r.add("nSthaniyaBhatta", spelled(e, F::SthaniyaBhatta));
    r.add("tPanNo", text(e, F::PanNo));
    r.add("tKaiphiyat", escaped(e, F::Kaiphiyat));
    r.add("tPanaNo", text(e, F::PanaNo));
    r.add("Computer_Code", spelled(e, F::ComputerCode));
    r.add("nTFPercentTax", numberText(e, F::TwentyFivePercent));
    r.add("tKalyanRinBookNo", text(e, F::KalyanRinBookNo));
    r.add("tSanketNo", text(e, F::SanketNo));
    r.add("skaj", KajFlag::of(e.ticked(StaffCheck::Deputation)));
    r.add("RationAmt", numberText(e, F::RationAmt));
    // A new record stores the days box's raw text, while forChange stores its number text.
    r.add("RationDay", e.text(F::RationDays));
    r.add("tSpecialKalyanLoan", numberText(e, F::SpecialLoan));
    r.add("tSpecialKalyanRinBookNo", numberText(e, F::SpecialLoanBookNo));
    r.add("BimaNo", text(e, F::BimaNo));
    r.add("sarbadhikbimarakam", text(e, F::SarbadhikBimaRakam));
    r.add("tdarbandi", text(e, F::Place));
    r.add("gradecount", number(e, F::GradeCount));
    r.add("atiriktadays", number(e, F::AtiDays));
    r.add("nNirbrittibharan", number(e, F::Nirbrittibharan));
    r.add("homeloankista", number(e, F::Home));
    r.add("homeloanbookno", numberText(e, F::Book));
    r.add("JoinDate", enrolmentDate(e));
    // A new record keeps what was typed into these two boxes as well, in the
    // forms the change stores them.
    r.add("officialno", e.text(F::OfficialNo));
    r.add("chutrasan", CheckFlag(e.ticked(StaffCheck::Chutrasan)));
    return r;
}

StaffRecord StaffRecord::forChange(StaffEntry& e) {
    // Read before the fill-ins: writing "30" into an empty days box prorates
    // the boxes read after it, but not these.
    const QString startDate = promotionDate(e);
    // Both dates and the five pay figures below must stay above fillInChange. If they moved after
    // it, a filled-in days box would prorate them.
    const QString joinDate = enrolmentDate(e);
    const QVariant salary = number(e, F::SalaryScale);
    const QVariant tax = number(e, F::ParishramikKar);
    const QVariant oldGrade = number(e, F::OldGrade);
    const QVariant newGrade = number(e, F::NewGrade);
    const QString katne = KatneWord::of(e.ticked(StaffCheck::NagrikLaganiKosh));

    // This may write into the entry, which is why forChange takes a non-const entry. Every column
    // built after this line sees the filled-in texts.
    StaffValidation::fillInChange(e);

    // This record carries no nId column; it lists only the fields to write.
    StaffRecord r;
    r.add("tName", escaped(e, F::Name));
    r.add("nPersonalNumber", spelled(e, F::PersonalNo));
    r.add("tPost", escaped(e, F::Post));
    r.add("dStartDate", startDate);
    r.add("JoinDate", joinDate);
    r.add("nSalaryScale", salary);
    r.add("nParishramikKar", tax);
    r.add("nOldGrade", oldGrade);
    r.add("nNewGrade", newGrade);
    r.add("tLaganiKosh", katne);
    r.add("tDept", escaped(e, F::Dept));
    r.add("tNaLaNo", text(e, F::NaLaNo));
    r.add("tEngName", text(e, F::EngName));
    r.add("nNaLaPercentage", spelled(e, F::NaLaPercentage));
    r.add("nDays", spelled(e, F::Days));
    // nKasamSapati here, and nInsurancePremium below, are read leniently, while forSave reads them
    // strictly.
    r.add("nKasamSapati", number(e, F::KaSamSapati));
    r.add("nKalyanKista", spelled(e, F::KalyanKista));
    r.add("nBrittiBikash", spelled(e, F::BritiBikash));
    r.add("nAwash", spelled(e, F::Awas));
    r.add("nBidhut", spelled(e, F::Bidhut));
    r.add("nOnePercentTax", spelled(e, F::OnePercentTax));
    r.add("nFifteenPercentTax", spelled(e, F::FifteenPercent));
    r.add("nInsurancePremium", number(e, F::BimaRakam));
    r.add("tBankAccount", text(e, F::BankAccount));
    r.add("nSthaniyaBhatta", spelled(e, F::SthaniyaBhatta));
    r.add("tSanketNo", text(e, F::SanketNo));
    r.add("tKaiphiyat", escaped(e, F::Kaiphiyat));
    r.add("tPanNo", text(e, F::PanNo));
    r.add("tPanaNo", text(e, F::PanaNo));
    r.add("Computer_Code", spelled(e, F::ComputerCode));
    r.add("nTFPercentTax", numberText(e, F::TwentyFivePercent));
    r.add("RationAmt", numberText(e, F::RationAmt));
    // RationDay takes number text here, unlike forSave's raw text.
    r.add("RationDay", numberText(e, F::RationDays));
    r.add("tKalyanRinBookNo", text(e, F::KalyanRinBookNo));
    r.add("tSpecialKalyanLoan", numberText(e, F::SpecialLoan));
    r.add("tSpecialKalyanRinBookNo", numberText(e, F::SpecialLoanBookNo));
    r.add("skaj", KajFlag::of(e.ticked(StaffCheck::Deputation)));
    r.add("chutrasan", CheckFlag(e.ticked(StaffCheck::Chutrasan)));
    r.add("BimaNo", text(e, F::BimaNo));
    r.add("officialno", e.text(F::OfficialNo));
    r.add("tdarbandi", text(e, F::Place));
    r.add("sarbadhikbimarakam", text(e, F::SarbadhikBimaRakam));
    r.add("gradecount", number(e, F::GradeCount));
    r.add("atiriktadays", number(e, F::AtiDays));
    r.add("nNirbrittibharan", number(e, F::Nirbrittibharan));
    r.add("homeloankista", number(e, F::Home));
    r.add("homeloanbookno", numberText(e, F::Book));
    return r;
}

// Name, personal number, pay, tax and other figures go to 0 or empty, and the start date goes to
// VacantBsDate. The post, department, insurance premium, tKaiphiyat and tPanaNo are kept from the
// entry. No other columns appear in this record.
StaffRecord StaffRecord::forBlank(const StaffEntry& e) {
    StaffRecord r;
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
    // 30 is a full month (StaffRecalc::FullMonthDays).
    r.add("nDays", 30);
    r.add("nKasamSapati", 0);
    r.add("nKalyanKista", 0);
    r.add("nBrittiBikash", 0);
    r.add("nAwash", 0);
    r.add("nBidhut", 0);
    r.add("nOnePercentTax", 0);
    r.add("nFifteenPercentTax", 0);
    r.add("nInsurancePremium", number(e, F::BimaRakam));
    r.add("tBankAccount", QString());
    r.add("nSthaniyaBhatta", 0);
    r.add("tKaiphiyat", escaped(e, F::Kaiphiyat));
    r.add("tPanNo", QString());
    r.add("tPanaNo", text(e, F::PanaNo));
    r.add("Computer_Code", 0);
    return r;
}
