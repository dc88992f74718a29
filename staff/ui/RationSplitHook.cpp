/*
 * Keeps one installed opener, which a later install replaces; open does nothing until one is set.
 */
#include "staff/ui/RationSplitHook.h"

namespace RationSplitHook {

namespace {
Open g_open = nullptr;
} // namespace

void install(Open open) {
    g_open = open;
}

void open() {
    if (g_open)
        g_open();
}

} // namespace RationSplitHook
