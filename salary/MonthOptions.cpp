/*
 * Turns the salary window's typed month boxes into numbers, reading a box only when its option is
 * ticked, so an unticked box keeps its 0 default. amountsOf is what the pay run calls: it takes
 * amounts the window already read and falls back to readAmounts on the texts.
 */
#include "salary/MonthOptions.h"

#include "platform/LegacyText.h"
#include "platform/TypedValue.h"
#include "salary/MonthDays.h"

MonthAmounts readAmounts(const MonthOptions& o, const RefusedBox& refused) {
    using TypedValue::Empty;
    MonthAmounts a;
    a.dearness = AllowanceReading::dearness(o, refused);
    a.sportsPercent =
        AllowanceReading::sportsPercent(o, QStringLiteral("the incentive percent"), refused);
    a.additionalTax = AllowanceReading::additionalTax(o, refused);
    if (o.chkSmarakGuthi)
        a.memorialTrust = readBox("txtSmarakGuthi", refused, [&] {
            return TypedValue::amount(o.txtSmarakGuthi, QStringLiteral("the memorial trust amount"),
                                      Empty::Zero);
        });
    a.uniform = AllowanceReading::uniform(o, refused);
    if (o.chkRasan) {
        // At most the days of the month picked, when the calendar knows it.
        const int monthDays = int(Val(RationDaysOfMonth(o.txt_Year, o.cmbEngMonth)));
        a.rationDays = readBox("txtRationDays", refused, [&] {
            return double(TypedValue::days(o.txtRationDays, QStringLiteral("the ration days"),
                                           monthDays, Empty::Zero));
        });
    }
    if (o.chkBima)
        a.insurance = readBox("txtBima", refused, [&] {
            return TypedValue::amount(o.txtBima, QStringLiteral("the insurance amount"),
                                      Empty::Zero);
        });
    return a;
}

MonthAmounts amountsOf(const MonthOptions& o) {
    // Amounts read by the window win, so the boxes' texts are parsed here only when the window
    // passed none.
    return o.amounts ? *o.amounts : readAmounts(o);
}
