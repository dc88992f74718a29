#include "staff/StaffRecalc.h"

#include "platform/LegacyText.h"
#include "platform/NumberText.h"

namespace StaffRecalc {

double cents(double amount) {
    return Val(FormatAmount(amount));
}

double payBase(const QString& salary, const QString& oldGrade, const QString& newGrade) {
    return Val(salary) + Val(oldGrade) + Val(newGrade);
}

QString providentFund(double base) {
    return NumberText(base * 0.1);
}

QString pensionFund(double base) {
    return NumberText(base * 0.06);
}

QString citizenFund(double base, const QString& percent) {
    return NumberText(base * (Val(percent) / 100));
}

QString citizenFundFormatted(double base, const QString& percent) {
    return FormatAmount((Val(percent) / 100) * base);
}

QString citizenFundStrict(double base, const QString& percent) {
    if (percent.isEmpty())
        return QStringLiteral("0");
    return NumberText(base * (CDbl(percent) / 100));
}

QString remunerationTax(const QString& onePercent, const QString& fifteenPercent) {
    return NumberText(Val(onePercent) + Val(fifteenPercent));
}

QString taxForDays(const QString& days, double fullMonth) {
    if (days == QLatin1String("30"))
        return NumberText(fullMonth);
    return NumberText(CDbl(days) * (fullMonth / 30));
}

QString gradeFromCount(const QString& rate, const QString& count) {
    if (count.isEmpty())
        return QString();
    return NumberText(CDbl(Trim(rate)) * CDbl(count));
}

DayProration prorateByDays(const DayProrationInput& in) {
    const double s = in.scaleFound ? in.scale : 0;
    DayProration out;
    // Whole months keep the stored amounts exact; only "30" as typed counts.
    static const QString kMonths[] = {QStringLiteral("30"), QStringLiteral("60"),
                                      QStringLiteral("90"), QStringLiteral("120"),
                                      QStringLiteral("150")};
    int k = 0;
    for (int i = 0; i < 5; ++i)
        if (in.days == kMonths[i])
            k = i + 1;

    if (k == 1) {
        out.kind = DayProration::Kind::FullMonth;
        out.scale = NumberText(s);
        out.baseNewGrade = Val(in.newGradeBox);
        out.baseOldGrade = Val(in.oldGradeBox);
        return out;
    }
    if (k > 1) {
        out.kind = DayProration::Kind::Multiple;
        out.scale = NumberText(s * k);
        out.newGrade = NumberText(in.baseNewGrade * k);
        out.oldGrade = NumberText(in.baseOldGrade * k);
        return out;
    }

    // The 30-day rule divides what the salary box shows; the 365-day rule the
    // post's scale, so without a scale row the two rules differ.
    const double perDay = in.thirtyDayRule ? Val(in.scaleBox) / 30 : cents(s * 12 / 365);
    const double d = Val(in.days);
    out.kind = DayProration::Kind::Other;
    out.scale = NumberText(cents(d * perDay));
    const double oldPerDay = cents(cents(in.baseOldGrade * 12) / 365);
    out.oldGrade = NumberText(cents(d * oldPerDay));
    const double newPerDay =
        in.thirtyDayRule ? cents(in.baseNewGrade / 30) : cents(cents(in.baseNewGrade * 12) / 365);
    out.newGrade = NumberText(cents(d * newPerDay));
    return out;
}

} // namespace StaffRecalc
