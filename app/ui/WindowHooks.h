#pragma once

// Puts every feature's windows behind the buttons of other features' windows
// that open them without knowing them (the salary window's and the staff
// register's ration and tax buttons). Run once at start.
namespace WindowHooks {

void install();

} // namespace WindowHooks
