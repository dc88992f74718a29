#include "GuiTestEnv.h"

#include "platform/ui/DataStore.h"

GuiTestEnv::GuiTestEnv(bool open) : TestEnv(open) {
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
