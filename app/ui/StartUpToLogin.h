#pragma once

// The start of the program, up to the login window, in order: the real
// dialogs and workbook opener; the data folder, its instance lock (a second
// instance is refused there) and the office's data readied in it (app/StartBeforeDatabase);
// the legacy fonts of the data folder, those the start carried there too;
// Main(); what the start found, told; then the login window.
namespace StartUpToLogin {

// False when the program must end before its event loop runs; exitCode then
// tells how: 0 for "Already Running" (the second copy ends as it always
// has), 1 for a start refused otherwise (a lock that cannot be taken or
// removed, a data folder that cannot be written, a database that cannot be
// opened).
bool begin(int& exitCode);
// begin() once the dialogs and the other seams are in place (tests set their
// own): the data folder and its lock, the fonts, Main() and the login window.
bool enter(int& exitCode);

// Closes the database connection; runs when the event loop has ended, while
// the libraries the connection uses are still in place.
void end();

} // namespace StartUpToLogin
