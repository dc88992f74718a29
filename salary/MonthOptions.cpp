#include "salary/MonthOptions.h"

#include "platform/LegacyText.h"
#include "platform/TypedValue.h"
#include "salary/MonthDays.h"

MonthAmounts readAmounts(const MonthOptions& o, const RefusedBox& refused) {
    using TypedValue::Empty;
    MonthAmounts a;
    const auto read = [&](const char* box, auto reading) {
        try {
            return reading();
        } catch (InputRefused& refusal) {
            if (refused)
                refused(box, refusal);
            throw;
        }
    };
    if (o.chkMahangiBhatta)
        a.dearness = read("txtMahangiBhatta", [&] {
            return TypedValue::amount(o.txtMahangiBhatta, QStringLiteral("the dearness allowance"),
                                      Empty::Zero);
        });
    if (o.chkSportsKar)
        a.sportsPercent = read("txtSportsPer", [&] {
            return TypedValue::percent(o.txtSportsPer, QStringLiteral("the incentive percent"),
                                       Empty::Zero);
        });
    if (o.chkAtiriktaKar && !o.txtAtiriktaKar.isEmpty())
        a.additionalTax = read("txtAtiriktaKar", [&] {
            return o.optPercentage
                       ? TypedValue::percent(o.txtAtiriktaKar,
                                             QStringLiteral("the additional tax percent"))
                       : TypedValue::amount(o.txtAtiriktaKar,
                                            QStringLiteral("the additional tax amount"));
        });
    if (o.chkSmarakGuthi)
        a.memorialTrust = read("txtSmarakGuthi", [&] {
            return TypedValue::amount(o.txtSmarakGuthi, QStringLiteral("the memorial trust amount"),
                                      Empty::Zero);
        });
    if (o.chkPrintPoshakBhatta)
        a.uniform = read("txtPoshakBhatta", [&] {
            return TypedValue::amount(o.txtPoshakBhatta, QStringLiteral("the uniform allowance"),
                                      Empty::Zero);
        });
    if (o.chkRasan) {
        // At most the days of the month picked, when the calendar knows it.
        const int monthDays = int(Val(RationDaysOfMonth(o.txt_Year, o.cmbEngMonth)));
        a.rationDays = read("txtRationDays", [&] {
            return double(TypedValue::days(o.txtRationDays, QStringLiteral("the ration days"),
                                           monthDays, Empty::Zero));
        });
    }
    if (o.chkBima)
        a.insurance = read("txtBima", [&] {
            return TypedValue::amount(o.txtBima, QStringLiteral("the insurance amount"),
                                      Empty::Zero);
        });
    return a;
}

MonthAmounts amountsOf(const MonthOptions& o) {
    return o.amounts ? *o.amounts : readAmounts(o);
}
