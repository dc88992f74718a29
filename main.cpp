#include "app/ui/StartUpToLogin.h"
#include "platform/MemoryTuning.h"
#include "platform/Paths.h"

#include <QApplication>
#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
    MemoryTuning::keepLargeBlocks();
    // A file that would pass this user's size limit is refused with an error
    // the program tells, instead of ending it.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvanemark"));
    QString error;
    if (!Paths::useDataDirOption(QApplication::arguments().mid(1), &error)) {
        std::fprintf(stderr, "tolvanemark: %s\n", qPrintable(error));
        return 2;
    }
    int exitCode = 0;
    if (!StartUpToLogin::begin(exitCode)) {
        StartUpToLogin::end();
        return exitCode;
    }
    exitCode = app.exec();
    StartUpToLogin::end();
    return exitCode;
}
