#pragma once

#include "TestEnv.h"

#include <QString>

// The test environment of a window test: its connection becomes the window
// layer's shared connection (db()), and the shared state starts afresh.
class GuiTestEnv : public TestEnv {
public:
    explicit GuiTestEnv(bool open = true);
    ~GuiTestEnv() override;

    // The window layer's connection, whoever opened it.
    Db& db() override;
};

// Fonts, the desktop launcher and the user's settings and data stay inside
// `home`: HOME and the XDG data and config folders point there.
void keepUserFoldersIn(const QString& home);
