/*
 * Keeps one opener per window in a map built on first use. install overwrites a window's opener,
 * and open skips a window with no opener or a null one.
 */
#include "staff/ui/RegisterHooks.h"

#include <map>

namespace RegisterHooks {

namespace {
std::map<Window, Open>& openers() {
    static std::map<Window, Open> table;
    return table;
}
} // namespace

void install(Window window, Open open) {
    openers()[window] = open;
}

void open(Window window) {
    const auto it = openers().find(window);
    if (it != openers().end() && it->second)
        it->second();
}

} // namespace RegisterHooks
