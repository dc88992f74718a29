#include "GuiTestEnv.h"

#include "app/ui/WindowHooks.h"
#include "platform/ui/DataStore.h"

GuiTestEnv::GuiTestEnv(bool open) : TestEnv(open) {
    // As at the program's start: every button opens its feature's window.
    WindowHooks::install();
    shared() = SharedState();
    if (open)
        shared().cnDatabase = handOverConnection();
}

GuiTestEnv::~GuiTestEnv() {
    shared() = SharedState();
}

Db& GuiTestEnv::db() {
    return ::db();
}
