#pragma once

// The start of the program, up to the login window: the real dialogs and
// workbook opener, the legacy fonts of the data folder, Main(), then the
// login window (which refuses a second instance).
namespace Startup {

// False when the program must end before its event loop runs; exitCode then
// tells how (a database that cannot be opened ends it with 1).
bool begin(int& exitCode);

// Closes the database connection; runs when the event loop has ended, while
// the libraries the connection uses are still in place.
void end();

} // namespace Startup
