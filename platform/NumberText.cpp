#include "platform/NumberText.h"

#include <cmath>

QString NumberText(double value) {
    if (value == 0.0 || !std::isfinite(value))
        return QStringLiteral("0");
    QString s = QString::number(value, 'g', 15);
    // "1e+15" -> "1E+15"; exponents keep at least two digits as the old runtime did.
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        QString mantissa = s.left(e);
        QString exponent = s.mid(e + 1);
        const QChar sign = exponent.at(0);
        QString digits = exponent.mid(1);
        if (digits.size() < 2)
            digits.prepend(QLatin1Char('0'));
        s = mantissa + QLatin1Char('E') + sign + digits;
    }
    return s;
}
