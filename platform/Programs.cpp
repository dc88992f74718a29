/*
 * Finds the desktop helper programs. A non-empty setting is returned as written, without any
 * check; otherwise each candidate name is looked up on PATH in list order and the first one found
 * wins. startCalculator runs the result detached, with no arguments.
 */
#include "platform/Programs.h"

#include "platform/Settings.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace Programs {

namespace {

QString configuredOrFirstOnPath(const char* key, const QStringList& candidates) {
    const QString set = Settings::value(key);
    if (!set.isEmpty())
        return set;
    for (const QString& c : candidates) {
        const QString found = QStandardPaths::findExecutable(c);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

} // namespace

QString calculator() {
    return configuredOrFirstOnPath(Settings::CalculatorProgram,
                                   {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                                    QStringLiteral("galculator"), QStringLiteral("mate-calc"),
                                    QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")});
}

QString characterMap() {
    return configuredOrFirstOnPath(Settings::CharacterMapProgram,
                                   {QStringLiteral("gucharmap"), QStringLiteral("kcharselect"),
                                    QStringLiteral("gnome-characters")});
}

bool startCalculator() {
    const QString program = calculator();
    // An empty name is never started. startDetached gives false when the program cannot be
    // launched, so a setting that names a missing program also yields false.
    return !program.isEmpty() && QProcess::startDetached(program, {});
}

} // namespace Programs
