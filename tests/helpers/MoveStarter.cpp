// A start of the program reduced to its data folder (the lock, and the move
// of an earlier version's data), killed at one of the move's file-system
// steps: tolvanemark-movestarter DATA EARLIER SHIPPED STEP. The process ends
// at once, with no clean-up, before its STEP-th step (from 1), as a killed
// program or a power cut would end it; it prints "done" when the start had
// fewer steps.
#include "store/DataFolder.h"

#include "platform/Failure.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {
int g_stopAt = 0;
int g_steps = 0;
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 5)
        return 2;
    g_stopAt = std::atoi(argv[4]);
    DataFolder::setFault([](DataFolder::Step, const QString&) {
        if (++g_steps == g_stopAt)
            ::_exit(9);
        return 0;
    });
    const auto arg = [&](int i) { return QString::fromLocal8Bit(argv[i]); };
    try {
        QStringList told;
        if (DataFolder::start(arg(1), arg(2), arg(3), &told) != InstanceLock::Result::Acquired) {
            std::printf("not acquired\n");
            return 1;
        }
    } catch (const Failure& e) {
        std::printf("failed: %s\n", qPrintable(e.description()));
        return 1;
    }
    std::printf("done\n");
    return 0;
}
