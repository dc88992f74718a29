#pragma once

#include "salary/StaffRecord.h"

#include <QString>
#include <QVariant>
#include <optional>

// The values one pay row looks up in other tables. A lookup that fails throws a
// Failure; the row step that needed it is then skipped and the rest of the row
// is still worked out, so one bad lookup never stops the month's sheet.
class PayLookups {
public:
    virtual ~PayLookups() = default;

    // 1 for the 30-day rule of daily rates, anything else for the 365-day rule.
    virtual int thirtyDaysRule() = 0;
    // The monthly scale of a post given as shown (GetSalaryScale).
    virtual double salaryScale(const QString& post) = 0;
    // The scale of the tbl_SalaryScale row of a post in its stored form, no
    // value when the post has no row; a Null scale reads as 0.
    virtual std::optional<double> festivalScale(const QString& storedPost) = 0;
    // nDays of the first staff row with this personal number and stored post;
    // no value when there is none, 0 for Null days.
    virtual std::optional<double> salaryDays(const StoredText& personalNumber,
                                             const StoredText& storedPost) = 0;
    // The same for a row of the staff table itself, as this run read it.
    virtual std::optional<double> salaryDaysOf(const StaffRecord& row) {
        return salaryDays(row.nPersonalNumber, row.tPost);
    }
    // The station of a personal number given as text (GetDarbandi).
    virtual QString station(const QString& personalNumber) = 0;
    // The same for a row of the staff table itself, as this run read it.
    virtual QString stationOf(const StaffRecord& row) {
        return station(row.nPersonalNumber.value_or(QString()));
    }
    // The daily ration rate of a place (GetRationAmount).
    virtual double rationRate(const QString& place) = 0;
    // The month number of a split ration month, or empty text (GetRationInformation).
    virtual QString rationSplitMonth(const QString& personalNumber, const QString& month,
                                     const QString& year) = 0;
    // MANVALUE of the WELFAREDEPOSIT setting as stored; no value without the row.
    virtual std::optional<QString> welfareDeposit() = 0;
    // donationenable of the employee's saved tax computation (invalid for Null);
    // no value when the employee has none.
    virtual std::optional<QVariant> reliefClaimed(const QString& personalNumber) = 0;
    // The relief donation of a rank (GetRahatAmount).
    virtual double reliefAmount(const QString& rank) = 0;
};
