#include "app/ui/ProgramEnd.h"

#include <QCoreApplication>

namespace {
ProgramEnd::Handler g_handler;
bool g_requested = false;
int g_exitCode = 0;
} // namespace

namespace ProgramEnd {

void now(int exitCode) {
    if (g_handler) {
        g_handler(exitCode);
        return;
    }
    g_requested = true;
    g_exitCode = exitCode;
    // exit() leaves every running event loop, so no window sees another event;
    // a start-up that has not reached its loop yet checks requested().
    QCoreApplication::exit(exitCode);
}

bool requested() {
    return g_requested;
}
int exitCode() {
    return g_exitCode;
}

Handler setHandler(Handler handler) {
    Handler previous = std::move(g_handler);
    g_handler = std::move(handler);
    return previous;
}

} // namespace ProgramEnd
