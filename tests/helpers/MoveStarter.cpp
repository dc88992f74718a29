// A start of the program reduced to its data folder (the lock, and the move
// of an earlier version's data), stopped at one of its file-system steps:
// tolvanemark-movestarter DATA EARLIER SHIPPED STEP [copy|pause]. The process
// ends at once, with no clean-up, before its STEP-th step (from 1), as a
// killed program or a power cut would end it; it prints "done" when the start
// had fewer steps. With "copy" the data folder is taken to be on another disk:
// every file is copied, none linked. With "pause" it prints "paused" there
// instead, and goes on once a line comes on its input. After "done" come
// the messages the start has to tell, a line "told TEXT" each.
#include "app/StartBeforeDatabase.h"
#include "platform/Failure.h"
#include "store/DataFolder.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {
int g_stopAt = 0;
int g_steps = 0;
bool g_copy = false;
bool g_pause = false;
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 5 && argc != 6)
        return 2;
    g_stopAt = std::atoi(argv[4]);
    g_copy = argc == 6 && std::strcmp(argv[5], "copy") == 0;
    g_pause = argc == 6 && std::strcmp(argv[5], "pause") == 0;
    DataFolder::setFault([](DataFolder::Step step, const QString&) {
        if (++g_steps == g_stopAt) {
            if (!g_pause)
                ::_exit(9);
            std::printf("paused\n");
            std::fflush(stdout);
            char line[16];
            if (!std::fgets(line, sizeof line, stdin))
                ::_exit(9);
        }
        return g_copy && step == DataFolder::Step::Link ? EXDEV : 0;
    });
    const auto arg = [&](int i) { return QString::fromLocal8Bit(argv[i]); };
    QStringList told;
    try {
        if (StartBeforeDatabase::dataFolder(arg(1), arg(2), arg(3), &told) !=
            InstanceLock::Result::Acquired) {
            std::printf("not acquired\n");
            return 1;
        }
    } catch (const Failure& e) {
        std::printf("failed: %s\n", qPrintable(e.description()));
        return 1;
    }
    std::printf("done\n");
    for (const QString& text : told)
        std::printf("told %s\n", qPrintable(text));
    return 0;
}
