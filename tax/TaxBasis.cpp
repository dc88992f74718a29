#include "tax/TaxBasis.h"

#include "platform/LegacyText.h"
#include "staff/StaffEntry.h"
#include "staff/StaffRecalc.h"

TaxBasis TaxBasis::of(const StaffEntry& staff) {
    using F = StaffField;
    return {StaffRecalc::daysOf(staff.text(F::Days)),
            Trim(staff.text(F::Post)),
            Trim(staff.text(F::SalaryScale)),
            Trim(staff.text(F::OldGrade)),
            Trim(staff.text(F::NewGrade)),
            Trim(staff.text(F::Nirbrittibharan))};
}

QStringList TaxBasis::changesTo(const TaxBasis& now) const {
    QStringList changes;
    auto shown = [](const QString& text) {
        return text.isEmpty() ? QStringLiteral("nothing") : text;
    };
    auto change = [&](const char* role, const QString& then, const QString& after) {
        if (then != after)
            changes << QStringLiteral("its %1 from %2 to %3")
                           .arg(QLatin1String(role), shown(then), shown(after));
    };
    auto daysText = [](const std::optional<int>& d) {
        return d ? QString::number(*d) : QStringLiteral("no whole number");
    };
    change("days", daysText(days), daysText(now.days));
    // Post names are in the legacy font: named, not quoted.
    if (post != now.post)
        changes << QStringLiteral("its post");
    change("salary", salary, now.salary);
    change("technical grade", technicalGrade, now.technicalGrade);
    change("grade", grade, now.grade);
    change("retirement fund", retirementFund, now.retirementFund);
    return changes;
}
