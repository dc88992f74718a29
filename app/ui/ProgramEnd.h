#pragma once

#include <functional>

// Ending the program at once (the login's Cancel, the toolbar's Exit, a second
// instance): no window gets a further event. Tests put a recorder in place of
// the real end, so that they survive it.
namespace ProgramEnd {

void now(int exitCode = 0);
// Whether the end was asked for (start-up checks it before the event loop runs).
bool requested();
int exitCode();

using Handler = std::function<void(int exitCode)>;
// Replaces what now() does; returns the handler in place before (empty: the real end).
Handler setHandler(Handler handler);

} // namespace ProgramEnd
