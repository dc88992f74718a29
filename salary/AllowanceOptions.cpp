/*
 * Reads the allowance and tax boxes that both pay sheets share. Each function returns 0 while its
 * option is off; otherwise it reads its box through readBox, so a refused entry is reported with
 * its control name and then thrown on. The uniform, dearness and sports boxes count an empty box
 * as zero.
 */
#include "salary/AllowanceOptions.h"

namespace AllowanceReading {

using TypedValue::Empty;

double uniform(const AllowanceOptions& o, const RefusedBox& refused) {
    if (!o.chkPrintPoshakBhatta)
        return 0;
    return readBox("txtPoshakBhatta", refused, [&] {
        return TypedValue::amount(o.txtPoshakBhatta, QStringLiteral("the uniform allowance"),
                                  Empty::Zero);
    });
}

double dearness(const AllowanceOptions& o, const RefusedBox& refused) {
    if (!o.chkMahangiBhatta)
        return 0;
    return readBox("txtMahangiBhatta", refused, [&] {
        return TypedValue::amount(o.txtMahangiBhatta, QStringLiteral("the dearness allowance"),
                                  Empty::Zero);
    });
}

double sportsPercent(const AllowanceOptions& o, const QString& role, const RefusedBox& refused) {
    if (!o.chkSportsKar)
        return 0;
    return readBox("txtSportsPer", refused,
                   [&] { return TypedValue::percent(o.txtSportsPer, role, Empty::Zero); });
}

double additionalTax(const AllowanceOptions& o, const RefusedBox& refused) {
    // An empty box gives 0 here even with the option on. A non-empty box is read as a percent when
    // optPercentage is set, and otherwise as an amount.
    if (!o.chkAtiriktaKar || o.txtAtiriktaKar.isEmpty())
        return 0;
    return readBox("txtAtiriktaKar", refused, [&] {
        return o.optPercentage ? TypedValue::percent(o.txtAtiriktaKar,
                                                     QStringLiteral("the additional tax percent"))
                               : TypedValue::amount(o.txtAtiriktaKar,
                                                    QStringLiteral("the additional tax amount"));
    });
}

} // namespace AllowanceReading
