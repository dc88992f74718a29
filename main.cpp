#include "app/ui/Startup.h"
#include "platform/MemoryTuning.h"

#include <QApplication>

int main(int argc, char** argv) {
    MemoryTuning::keepLargeBlocks();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvanemark"));
    int exitCode = 0;
    if (!Startup::begin(exitCode)) {
        Startup::end();
        return exitCode;
    }
    exitCode = app.exec();
    Startup::end();
    return exitCode;
}
