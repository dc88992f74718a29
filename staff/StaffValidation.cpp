#include "staff/StaffValidation.h"

#include "platform/BsDateConverter.h"
#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "staff/StaffStore.h"

namespace StaffValidation {

namespace {

using F = StaffField;

const QString kZero = QStringLiteral("0");
const QString kChangeDateSuffix = QStringLiteral(" in Bharna/Badhuwa Miti");

Stop info(const QString& message) {
    return Stop{message, true, std::nullopt, std::nullopt};
}

std::optional<Stop> deputationPlace(const StaffEntry& e) {
    if (e.ticked(StaffCheck::Deputation) && e.text(F::Place).isEmpty())
        return info(QStringLiteral("Please enter deputation(kaj) place"));
    return std::nullopt;
}

void clearPlaceUnlessOnDeputation(StaffEntry& e) {
    if (!e.ticked(StaffCheck::Deputation))
        e.setText(F::Place, QString());
}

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

const char* const kDateWords[3] = {"Invalid Year", "Invalid Month", "Invalid Day"};

// The part of a date that fails the date rule (0 year, 1 month, 2 day) and
// what is said of it.
struct DateFault {
    int part;
    QString message;
};
std::optional<DateFault> dateFault(const QString& year, const QString& month, const QString& day,
                                   const QString& suffix) {
    auto fault = [&](int part) {
        return DateFault{part, QLatin1String(kDateWords[part]) + suffix};
    };
    if (year.size() != 4)
        return fault(0);
    if (month.size() != 2)
        return fault(1);
    if (day.size() != 2)
        return fault(2);
    const double m = Val(month);
    if (m < 1 || m > 12)
        return fault(1);
    const double d = Val(day);
    if (d < 1 || d > 32)
        return fault(2);
    // A year the calendar does not hold cannot be converted or counted later.
    try {
        BsDateConverter::BsDaysInMonth(qint16(qBound(-1.0, Val(year), 32767.0)), quint8(m));
    } catch (const DbError& e) {
        return DateFault{0, e.numberedText()};
    }
    return std::nullopt;
}

// Both dates give the same messages, so the focus goes to the failing part:
// the user sees which date is meant.
std::optional<Stop> dateStop(const StaffEntry& e, F year, F month, F day, const QString& suffix) {
    const F parts[3] = {year, month, day};
    const auto fault = dateFault(e.text(year), e.text(month), e.text(day), suffix);
    if (!fault)
        return std::nullopt;
    return Stop{fault->message, true, parts[fault->part], std::nullopt};
}

std::optional<Stop> promotionDate(const StaffEntry& e, const QString& suffix) {
    return dateStop(e, F::StartYear, F::StartMonth, F::StartDay, suffix);
}

// One duplicate check: refused when another employee holds the key.
std::optional<Stop> duplicate(const StaffEntry& e, Db& db, const char* column, const QVariant& key,
                              const char* messageStart) {
    const auto holder =
        StaffStore::keyHolder(db, QLatin1String(column), key, Trim(e.text(F::EngName)));
    if (!holder)
        return std::nullopt;
    return Stop{QLatin1String(messageStart) + holder->engName + QLatin1Char('.'), false,
                std::nullopt, holder->name};
}

std::optional<Stop> duplicates(const StaffEntry& e, Db& db) {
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
        if (key.toDouble() != 0) {
            if (auto stop =
                    duplicate(e, db, "Computer_Code", key, "Already Assigned Computer Code to "))
                return stop;
        }
    }
    const QString sanket = e.text(F::SanketNo);
    if (sanket != kZero && !sanket.isEmpty()) {
        if (auto stop =
                duplicate(e, db, "tSanketNo", Trim(sanket), "Already Assigned Sanket No to "))
            return stop;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> dateProblem(const QString& year, const QString& month, const QString& day,
                                   const QString& suffix) {
    if (const auto fault = dateFault(year, month, day, suffix))
        return fault->message;
    return std::nullopt;
}

std::optional<Stop> checkSave(StaffEntry& e, Db& db) {
    if (auto stop = deputationPlace(e))
        return stop;
    clearPlaceUnlessOnDeputation(e);

    if (e.text(F::SanketNo).isEmpty())
        return Stop{QStringLiteral("Please enter SANKET NO"), true, F::SanketNo, std::nullopt};
    e.fillIfEmpty(F::ComputerCode, QStringLiteral("0000000"));
    if (e.text(F::Name).isEmpty())
        return info(QStringLiteral("Name not entered"));

    for (F f :
         {F::ParishramikKar, F::SalaryScale, F::NaLaPercentage, F::KaSamSapati, F::PersonalNo})
        e.fillIfEmpty(f, kZero);
    e.fillIfEmpty(F::Days, QStringLiteral("30"));

    if (auto stop = promotionDate(e, QString()))
        return stop;
    if (auto stop = dateStop(e, F::JoinYear, F::JoinMonth, F::JoinDay, QString()))
        return stop;

    if (auto stop = post(e, db))
        return stop;
    if (auto stop = branch(e, db))
        return stop;
    if (auto stop = duplicates(e, db))
        return stop;

    for (F f : {F::Awas, F::BritiBikash, F::Bidhut, F::KalyanKista, F::OnePercentTax,
                F::FifteenPercent, F::BimaRakam, F::SthaniyaBhatta})
        e.fillIfEmpty(f, kZero);
    return std::nullopt;
}

std::optional<Stop> checkChange(StaffEntry& e, Db& db) {
    if (auto stop = deputationPlace(e))
        return stop;
    if (auto stop = post(e, db))
        return stop;
    clearPlaceUnlessOnDeputation(e);
    for (F f : {F::NaLaPercentage, F::SalaryScale, F::SthaniyaBhatta})
        e.fillIfEmpty(f, kZero);
    if (auto stop = promotionDate(e, kChangeDateSuffix))
        return stop;
    if (auto stop = branch(e, db))
        return stop;
    return std::nullopt;
}

void fillInChange(StaffEntry& e) {
    e.fillIfEmpty(F::PersonalNo, kZero);
    e.fillIfEmpty(F::Days, QStringLiteral("30"));
    for (F f : {F::Awas, F::BritiBikash, F::Bidhut, F::KalyanKista, F::OnePercentTax,
                F::FifteenPercent, F::BimaRakam, F::SthaniyaBhatta, F::ComputerCode})
        e.fillIfEmpty(f, kZero);
}

} // namespace StaffValidation
