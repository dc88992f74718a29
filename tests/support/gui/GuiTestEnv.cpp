/*
 * Extends TestEnv for window tests by moving its connection into the window layer's shared state,
 * which is reset on construction and again on destruction.
 */
#include "GuiTestEnv.h"

#include "app/ui/WindowHooks.h"
#include "platform/ui/DataStore.h"

GuiTestEnv::GuiTestEnv(bool open) : TestEnv(open) {
    // As at the program's start: every button opens its feature's window.
    WindowHooks::install();
    // The shared state is reset before the connection is placed in it, so nothing from an earlier
    // test is left there.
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

void keepUserFoldersIn(const QString& home) {
    // HOME and both XDG folders change together, so anything that derives its folders from either
    // stays under home.
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toUtf8());
}
