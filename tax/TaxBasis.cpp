#include "tax/TaxBasis.h"

#include "platform/LegacyText.h"
#include "platform/ProgramError.h"
#include "staff/StaffRecalc.h"

using F = StaffField;

const TaxBasis::Box TaxBasis::Boxes[] = {
    {F::Days, "days"},
    // Post names are in the legacy font: named, not quoted.
    {F::Post, "post"},
    {F::SalaryScale, "salary"},
    {F::OldGrade, "technical grade"},
    {F::NewGrade, "grade"},
    {F::Nirbrittibharan, "retirement fund"},
    {F::NaLaPercentage, "citizen investment fund percent"},
    {F::NaLaAmt, "citizen investment fund amount"},
    {F::RationAmt, "ration rate"},
    {F::SthaniyaBhatta, "local allowance"},
    // The calculator takes it as the percent of the incentive allowance.
    {F::BimaNo, "insurance number"},
    {F::PersonalNo, "personal number"},
};
const int TaxBasis::BoxCount = int(std::size(TaxBasis::Boxes));

bool TaxBasis::reads(StaffField field) {
    for (const Box& b : Boxes)
        if (b.field == field)
            return true;
    return false;
}

TaxBasis TaxBasis::of(const StaffEntry& staff) {
    TaxBasis b;
    b.days = StaffRecalc::daysOf(staff.text(F::Days));
    for (int i = 1; i < BoxCount; ++i)
        b.texts << Trim(staff.text(Boxes[i].field));
    b.ticked = staff.ticked(Tick);
    return b;
}

QStringList TaxBasis::changesTo(const TaxBasis& now) const {
    QStringList changes;
    auto shown = [](const QString& text) {
        return text.isEmpty() ? QStringLiteral("nothing") : text;
    };
    auto daysText = [](const std::optional<int>& d) {
        return d ? QString::number(*d) : QStringLiteral("no whole number");
    };
    if (days != now.days)
        changes << QStringLiteral("its days from %1 to %2").arg(daysText(days), daysText(now.days));
    auto tick = [](bool on) { return on ? QStringLiteral("ticked") : QStringLiteral("clear"); };
    for (int i = 1; i < BoxCount; ++i) {
        const QString& then = texts.value(i - 1);
        const QString& after = now.texts.value(i - 1);
        if (then != after)
            changes << (Boxes[i].field == F::Post
                            ? QStringLiteral("its post")
                            : QStringLiteral("its %1 from %2 to %3")
                                  .arg(QLatin1String(Boxes[i].role), shown(then), shown(after)));
        // The membership is named beside its amount.
        if (Boxes[i].field == F::Nirbrittibharan && ticked != now.ticked)
            changes << QStringLiteral("its retirement fund tick from %1 to %2")
                           .arg(tick(ticked), tick(now.ticked));
    }
    return changes;
}

QString TaxRegister::text(StaffField field) const {
    if (!TaxBasis::reads(field))
        throw ProgramError(QStringLiteral("The tax calculator reads a staff register box that a "
                                          "tax save does not compare."));
    return m_staff.text(field);
}

bool TaxRegister::ticked(StaffCheck box) const {
    if (box != TaxBasis::Tick)
        throw ProgramError(QStringLiteral("The tax calculator reads a staff register tick that a "
                                          "tax save does not compare."));
    return m_staff.ticked(box);
}
