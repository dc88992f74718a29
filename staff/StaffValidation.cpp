/*
 * Checks the staff register's entry boxes before a save or a change and gives the first Stop
 * found, or nothing. Each check reads the StaffEntry, some ask the database through StaffStore,
 * and checkSave and checkChange run them in a fixed order, filling values into empty boxes as they
 * go. The kTypedBoxes table drives three things: the number checks, the percent reader and the
 * lookup from column to message name. A box added there is therefore read, named and mapped in one
 * place. TypedValue refusals arrive as InputRefused and become a Stop that carries the refusal's
 * message.
 */
#include "staff/StaffValidation.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/ProgramError.h"
#include "platform/TypedValue.h"
#include "staff/StaffRecalc.h"
#include "staff/StaffStore.h"
#include "store/StoredForms.h"

namespace StaffValidation {

namespace {

using F = StaffField;

const QString kZero = QStringLiteral("0");

// A stop with the information icon that moves no focus and starts no name search. It serves the
// checks whose message alone says what to change.
Stop info(const QString& message) {
    return Stop{message, true, std::nullopt, std::nullopt};
}

// Only a ticked deputation box needs a place. An unticked box passes even with a place typed, and
// clearPlaceUnlessOnDeputation empties that place afterwards.
std::optional<Stop> deputationPlace(const StaffEntry& e) {
    if (e.ticked(StaffCheck::Deputation) && e.text(F::Place).isEmpty())
        return info(QStringLiteral("Please enter deputation(kaj) place"));
    return std::nullopt;
}

// This runs only after deputationPlace has passed, so a place typed without the tick is dropped
// instead of being stored.
void clearPlaceUnlessOnDeputation(StaffEntry& e) {
    if (!e.ticked(StaffCheck::Deputation))
        e.setText(F::Place, QString());
}

// The post goes to postExists exactly as typed; the matching rules are postExists's own.
std::optional<Stop> post(const StaffEntry& e, Db& db) {
    if (!StaffStore::postExists(db, e.text(F::Post)))
        return info(QStringLiteral("Invalid Post, Please choose from list"));
    return std::nullopt;
}

std::optional<Stop> branch(const StaffEntry& e, Db& db) {
    if (!StaffStore::branchExists(db, e.text(F::Dept)))
        return info(QStringLiteral("Invalid Department, Please choose department from list"));
    return std::nullopt;
}

// A date is read as a real day of the calendar; the focus goes to the part
// that is wrong, so the user sees which of the two dates is meant.
std::optional<Stop> dateStop(const StaffEntry& e, F year, F month, F day, const QString& role,
                             TypedValue::Empty empty = TypedValue::Empty::Refused) {
    try {
        TypedValue::bsDate(e.text(year), e.text(month), e.text(day), role, empty);
        return std::nullopt;
    } catch (const InputRefused& refusal) {
        // The blame starts at the day. The year and then the month are read again on their own.
        // When the month fails, the focus moves to the month, and when the year fails too, to the
        // year. So a year that reads but a month that does not puts the focus on the month.
        F wrong = day;
        try {
            TypedValue::year(e.text(year), role);
            TypedValue::month(e.text(month), role);
        } catch (const InputRefused&) {
            wrong = month;
            try {
                TypedValue::year(e.text(year), role);
            } catch (const InputRefused&) {
                wrong = year;
            }
        }
        // The message is the whole date's refusal from bsDate, not the part check's, while the
        // focus points at the part found wrong.
        return Stop{refusal.message(), true, wrong, std::nullopt};
    }
}

std::optional<Stop> promotionDate(const StaffEntry& e) {
    return dateStop(e, F::StartYear, F::StartMonth, F::StartDay,
                    QStringLiteral("the promotion date"));
}

// With Empty::Zero, a date left out entirely passes without being read. With Refused, the date
// always goes to dateStop, so an empty date is refused.
std::optional<Stop> enrolmentDate(const StaffEntry& e, TypedValue::Empty empty) {
    if (empty == TypedValue::Empty::Zero &&
        BsDateLeftOut(e.text(F::JoinYear), e.text(F::JoinMonth), e.text(F::JoinDay)))
        return std::nullopt;
    return dateStop(e, F::JoinYear, F::JoinMonth, F::JoinDay, QStringLiteral("the enrolment date"),
                    empty);
}

// One duplicate check: refused when another employee holds the key.
std::optional<Stop> duplicate(const StaffEntry& e, Db& db, const char* column, const QVariant& key,
                              const char* messageStart) {
    // The entry's trimmed English name is passed so that records under that name are not counted.
    // This keeps the employee's own record from showing up as a holder of the key.
    const auto holder =
        StaffStore::keyHolder(db, QLatin1String(column), key, Trim(e.text(F::EngName)));
    if (!holder)
        return std::nullopt;
    // A duplicate shows without the information icon and moves no focus. findName carries the
    // holder's unescaped name, so the window can show that employee.
    return Stop{QLatin1String(messageStart) + holder->engName + QLatin1Char('.'), false,
                std::nullopt, holder->name};
}

std::optional<Stop> duplicates(const StaffEntry& e, Db& db) {
    // Only a personal number of exactly "0" is skipped. checkSave fills an empty box with "0"
    // before this runs, so an empty box is skipped there too.
    if (e.text(F::PersonalNo) != kZero) {
        if (auto stop =
                duplicate(e, db, "nPersonalNumber", Db::strictNumber(Trim(e.text(F::PersonalNo))),
                          "Already Assigned Provident Fund No. to "))
            return stop;
    }
    // A computer code of 0 (the empty box) means none, so it is never a
    // duplicate: vacant posts and records saved without a code all hold 0.
    const QString code = e.text(F::ComputerCode);
    if (code != kZero && !code.isEmpty()) {
        const QVariant key = Db::strictNumber(Trim(code));
        // The key is compared as a number because checkSave fills an empty code with "0000000".
        // That text is not "0" and not empty, but it reads as 0, so it is skipped here.
        if (key.toDouble() != 0) {
            if (auto stop =
                    duplicate(e, db, "Computer_Code", key, "Already Assigned Computer Code to "))
                return stop;
        }
    }
    const QString sanket = e.text(F::SanketNo);
    // Unlike the two numeric keys, the sanket number is looked up as trimmed text.
    if (sanket != kZero && !sanket.isEmpty()) {
        if (auto stop =
                duplicate(e, db, "tSanketNo", Trim(sanket), "Already Assigned Sanket No to "))
            return stop;
    }
    return std::nullopt;
}

// Which TypedValue reader a box goes through in readTyped.
enum class Kind { Amount, Percent, Days, Count };

// role names the box in refusal messages and in roleOfColumn. column is null for the tax-day
// boxes, which have no column of their own.
struct TypedBox {
    F field;
    Kind kind;
    const char* role;
    const char* column; // the tbl_StaffInformation column it is stored in
};

// In the order of the register's boxes on the window. The tax days are not
// stored, but the tax parts stored beside them were worked out from them.
const TypedBox kTypedBoxes[] = {
    {F::PersonalNo, Kind::Amount, "the provident fund number", "nPersonalNumber"},
    {F::KaSamSapati, Kind::Amount, "the provident fund loan instalment", "nKasamSapati"},
    {F::SalaryScale, Kind::Amount, "the salary scale", "nSalaryScale"},
    {F::Days, Kind::Days, "the salary days", "nDays"},
    {F::NaLaPercentage, Kind::Percent, "the citizen investment fund percent", "nNaLaPercentage"},
    {F::OldGrade, Kind::Amount, "the technical grade", "nOldGrade"},
    {F::NewGrade, Kind::Amount, "the grade amount", "nNewGrade"},
    {F::GradeCount, Kind::Count, "the grade count", "gradecount"},
    {F::ComputerCode, Kind::Amount, "the computer code", "Computer_Code"},
    {F::ParishramikKar, Kind::Amount, "the remuneration tax", "nParishramikKar"},
    {F::SthaniyaBhatta, Kind::Amount, "the local allowance", "nSthaniyaBhatta"},
    {F::KalyanKista, Kind::Amount, "the welfare loan instalment", "nKalyanKista"},
    {F::SpecialLoan, Kind::Amount, "the special loan instalment", "tSpecialKalyanLoan"},
    {F::OnePercentTax, Kind::Amount, "the one-percent tax", "nOnePercentTax"},
    {F::OnePercentDays, Kind::Days, "the days of the one-percent tax", nullptr},
    {F::FifteenPercent, Kind::Amount, "the second-slab tax", "nFifteenPercentTax"},
    {F::FifteenPercentDays, Kind::Days, "the days of the second-slab tax", nullptr},
    {F::Home, Kind::Amount, "the home loan instalment", "homeloankista"},
    {F::RationAmt, Kind::Amount, "the daily ration rate", "RationAmt"},
    {F::RationDays, Kind::Days, "the ration days", "RationDay"},
    {F::TwentyFivePercent, Kind::Amount, "the third-slab tax", "nTFPercentTax"},
    {F::TwentyFivePercentDays, Kind::Days, "the days of the third-slab tax", nullptr},
    {F::Awas, Kind::Amount, "the housing deduction", "nAwash"},
    {F::BritiBikash, Kind::Amount, "the career development deduction", "nBrittiBikash"},
    {F::Bidhut, Kind::Amount, "the electricity deduction", "nBidhut"},
    {F::BimaNo, Kind::Percent, "the incentive percent", "BimaNo"},
    {F::AtiDays, Kind::Days, "the incentive days", "atiriktadays"},
    {F::SarbadhikBimaRakam, Kind::Amount, "the term insurance amount", "sarbadhikbimarakam"},
    {F::Nirbrittibharan, Kind::Amount, "the retirement fund contribution", "nNirbrittibharan"},
};

// The box is read only to see whether TypedValue refuses it; the value is thrown away. Every
// reader gets Empty::Zero, so an empty box always passes.
void readTyped(const StaffEntry& e, const TypedBox& box) {
    using TypedValue::Empty;
    const QString typed = e.text(box.field);
    const QString role = QLatin1String(box.role);
    switch (box.kind) {
    case Kind::Amount:
        TypedValue::amount(typed, role, Empty::Zero);
        break;
    case Kind::Percent:
        TypedValue::percent(typed, role, Empty::Zero);
        break;
    case Kind::Days:
        // Ration arrears pay the days of earlier months too.
        if (box.field == F::RationDays && e.ticked(StaffCheck::Chutrasan))
            TypedValue::count(typed, role, 0, Empty::Zero);
        else
            TypedValue::days(typed, role, 0, Empty::Zero);
        break;
    case Kind::Count:
        TypedValue::count(typed, role, 0, Empty::Zero);
        break;
    }
}

} // namespace

// The table is searched so the refusal names the box with the same role typedValues uses. A field
// missing from the table is a ProgramError, not a refusal.
double percentValue(const StaffEntry& e, F f) {
    for (const TypedBox& box : kTypedBoxes)
        if (box.field == f)
            return TypedValue::percent(e.text(f), QLatin1String(box.role), TypedValue::Empty::Zero);
    throw ProgramError(QStringLiteral("No percent box %1").arg(int(f)));
}

// The match ignores letter case and skips boxes without a column (the tax days). The first
// matching row gives the role.
QString roleOfColumn(const QString& column) {
    for (const TypedBox& box : kTypedBoxes)
        if (box.column && column.compare(QLatin1String(box.column), Qt::CaseInsensitive) == 0)
            return QLatin1String(box.role);
    return {};
}

// The table is walked in window order, so the box reported is the first refused one on the window.
// The stop has no information icon and moves the focus to that box.
std::optional<Stop> typedValues(const StaffEntry& e) {
    for (const TypedBox& box : kTypedBoxes) {
        try {
            readTyped(e, box);
        } catch (const InputRefused& refusal) {
            return Stop{refusal.message(), false, box.field, std::nullopt};
        }
    }
    return std::nullopt;
}

std::optional<Stop> checkSave(StaffEntry& e, Db& db) {
    if (auto stop = deputationPlace(e))
        return stop;
    clearPlaceUnlessOnDeputation(e);

    // The sanket number is the one required box whose stop moves the focus, here to the sanket box
    // itself.
    if (e.text(F::SanketNo).isEmpty())
        return Stop{QStringLiteral("Please enter SANKET NO"), true, F::SanketNo, std::nullopt};
    // Filling this before duplicates lets that check treat an empty code as none (it reads as 0).
    e.fillIfEmpty(F::ComputerCode, QStringLiteral("0000000"));
    if (e.text(F::Name).isEmpty())
        return info(QStringLiteral("Name not entered"));

    // These fill-ins happen before any check that can stop, so they stay in the boxes even when a
    // later check refuses the save.
    for (F f :
         {F::ParishramikKar, F::SalaryScale, F::NaLaPercentage, F::KaSamSapati, F::PersonalNo})
        e.fillIfEmpty(f, kZero);

    if (auto stop = promotionDate(e))
        return stop;
    if (auto stop = enrolmentDate(e, TypedValue::Empty::Refused))
        return stop;

    if (auto stop = post(e, db))
        return stop;
    if (auto stop = branch(e, db))
        return stop;
    if (auto stop = typedValues(e))
        return stop;
    // Duplicates run after typedValues, so the personal number and computer code given to
    // strictNumber have already been read as amounts.
    if (auto stop = duplicates(e, db))
        return stop;

    // These are reached only when every check passed, so a refused save leaves these boxes as they
    // were.
    for (F f : {F::Awas, F::BritiBikash, F::Bidhut, F::KalyanKista, F::OnePercentTax,
                F::FifteenPercent, F::BimaRakam, F::SthaniyaBhatta})
        e.fillIfEmpty(f, kZero);
    return std::nullopt;
}

// Here the post is checked before the place is cleared, so a change refused for its post keeps a
// place typed without the tick. No duplicate keys are looked up for a change.
std::optional<Stop> checkChange(StaffEntry& e, Db& db) {
    if (auto stop = deputationPlace(e))
        return stop;
    if (auto stop = post(e, db))
        return stop;
    clearPlaceUnlessOnDeputation(e);
    for (F f : {F::NaLaPercentage, F::SalaryScale, F::SthaniyaBhatta})
        e.fillIfEmpty(f, kZero);
    if (auto stop = promotionDate(e))
        return stop;
    // Records saved before the enrolment date was kept have none.
    if (auto stop = enrolmentDate(e, TypedValue::Empty::Zero))
        return stop;
    if (auto stop = branch(e, db))
        return stop;
    return typedValues(e);
}

// This only fills and never refuses; it is kept apart from checkChange. An empty computer code
// gets "0" here, where checkSave puts "0000000".
void fillInChange(StaffEntry& e) {
    e.fillIfEmpty(F::PersonalNo, kZero);
    for (F f : {F::Awas, F::BritiBikash, F::Bidhut, F::KalyanKista, F::OnePercentTax,
                F::FifteenPercent, F::BimaRakam, F::SthaniyaBhatta, F::ComputerCode})
        e.fillIfEmpty(f, kZero);
}

} // namespace StaffValidation
