#pragma once

// The start of the program, up to the login window: the real dialogs and
// workbook opener, the legacy fonts of the data folder, the data folder and
// its instance lock (a second instance is refused there), Main(), then the
// login window.
namespace Startup {

// False when the program must end before its event loop runs; exitCode then
// tells how: 0 for "Already Running" (the second copy ends as it always
// has), 1 for a start refused otherwise (a lock that cannot be taken or
// removed, a data folder that cannot be written, a database that cannot be
// opened).
bool begin(int& exitCode);
// begin() once the dialogs and the other seams are in place (tests set their
// own): the data folder and its lock, Main() and the login window.
bool enter(int& exitCode);

// Closes the database connection; runs when the event loop has ended, while
// the libraries the connection uses are still in place.
void end();

} // namespace Startup
