#include "platform/Programs.h"

#include "platform/Settings.h"

#include <QStandardPaths>

namespace Programs {

QString firstOnPath(const QStringList& candidates) {
    for (const QString& c : candidates) {
        const QString found = QStandardPaths::findExecutable(c);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QString calculator() {
    const QString set = Settings::value(Settings::CalculatorProgram);
    if (!set.isEmpty())
        return set;
    return firstOnPath({QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                        QStringLiteral("galculator"), QStringLiteral("mate-calc"),
                        QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")});
}

} // namespace Programs
