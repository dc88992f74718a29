#include "tax/TaxBasis.h"

#include "platform/LegacyText.h"
#include "platform/NumberText.h"

#include <stdexcept>

using F = StaffField;
using I = TaxBasis::Item;

const TaxBasis::Box TaxBasis::Boxes[] = {
    // Post names are in the legacy font: named, not quoted.
    {I::Post, F::Post, "post"},
    {I::Salary, F::SalaryScale, "salary"},
    {I::TechnicalGrade, F::OldGrade, "technical grade"},
    {I::Grade, F::NewGrade, "grade"},
    {I::RetirementFund, F::Nirbrittibharan, "retirement fund"},
    {I::CitizenFundPercent, F::NaLaPercentage, "citizen investment fund percent"},
    {I::RationRate, F::RationAmt, "ration rate"},
    {I::LocalAllowance, F::SthaniyaBhatta, "local allowance"},
    {I::InsuranceNumber, F::BimaNo, "insurance number"},
    {I::PersonalNumber, F::PersonalNo, "personal number"},
};
const int TaxBasis::BoxCount = int(std::size(TaxBasis::Boxes));

namespace {

// A figure as the calculator counts it: an empty box is 0, and a number is
// the same number however it is written ("0" and "0.00", "5000" and
// "5000.0"); other text is compared as it stands.
QString figureOf(const QString& text) {
    const QString t = Trim(text);
    if (t.isEmpty())
        return QStringLiteral("0");
    bool number = false;
    const double value = t.toDouble(&number);
    return number ? NumberText(value) : t;
}

} // namespace

TaxBasis TaxBasis::of(const StaffEntry& staff) {
    const TaxRegister reg(staff);
    TaxBasis b;
    for (const Box& box : Boxes) {
        const QString text = reg.text(box.item);
        const bool name = box.item == I::Post || box.item == I::PersonalNumber;
        b.texts << (name ? Trim(text) : figureOf(text));
    }
    b.member = reg.member();
    return b;
}

QStringList TaxBasis::changesTo(const TaxBasis& now) const {
    QStringList changes;
    auto shown = [](const QString& text) {
        return text.isEmpty() ? QStringLiteral("nothing") : text;
    };
    auto tick = [](bool on) { return on ? QStringLiteral("ticked") : QStringLiteral("clear"); };
    for (int i = 0; i < BoxCount; ++i) {
        const Box& box = Boxes[i];
        const QString& then = texts.value(i);
        const QString& after = now.texts.value(i);
        if (then != after)
            changes << (box.item == I::Post
                            ? QStringLiteral("its post")
                            : QStringLiteral("its %1 from %2 to %3")
                                  .arg(QLatin1String(box.role), shown(then), shown(after)));
        // The membership is named beside its amount.
        if (box.item == I::RetirementFund && member != now.member)
            changes << QStringLiteral("its retirement fund tick from %1 to %2")
                           .arg(tick(member), tick(now.member));
    }
    return changes;
}

QString TaxRegister::text(TaxBasis::Item item) const {
    for (const TaxBasis::Box& box : TaxBasis::Boxes)
        if (box.item == item)
            return m_staff.fullMonthText(box.field);
    // A fault of the program, never a failure the press passes over: a tax
    // computed without the box would be saved as if it were right.
    throw std::logic_error("The tax calculator reads a staff register box that no tax save "
                           "compares.");
}

bool TaxRegister::member() const {
    return m_staff.ticked(StaffCheck::Nirbrittibharan);
}
