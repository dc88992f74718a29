#pragma once

#include "platform/Db.h"

#include <QString>

// Shows that the program is waiting for another program's lock on the
// database, so that a wait does not pass for a freeze: a busy cursor and a
// text naming the cause, in the main window's status bar when one is shown,
// else in a small notice of its own. The text goes when the wait ends; a wait
// given up is told for a while.
namespace LockWaitNotice {

// Makes the database's waits shown here. Run once at start.
void install();

// What a wait shows (the installed notifier calls it; tests too).
void show(const Db::LockWait& wait);

// The texts shown.
QString waitingText(const Db::LockWait& wait);
QString gaveUpText(const Db::LockWait& wait);

// How long a wait given up stays told.
inline constexpr int GaveUpShownMs = 10000;

} // namespace LockWaitNotice
