#pragma once

#include <QString>
#include <QStringList>

// The one table from a window's name to the call that shows it, for every
// window the main window's menus and toolbar open, one line each.
namespace Openers {

// Shows the window (created and loaded when needed, brought forward when
// loaded). False for a name the table does not know. Failures of the window's
// load reach the caller.
bool openWindow(const QString& name);
QStringList windowNames();

} // namespace Openers
