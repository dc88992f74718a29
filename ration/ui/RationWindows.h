#pragma once

// Puts the ration windows behind the buttons of the salary window and the
// staff register, which open them without knowing them. Run once at start.
namespace RationWindows {

void install();

} // namespace RationWindows
