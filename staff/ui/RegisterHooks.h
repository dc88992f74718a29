#pragma once

// The windows the register's buttons open that belong to other features (the
// ration split, the tax calculator). Each feature installs its opener here at
// start; until then the button opens nothing.
namespace RegisterHooks {

enum class Window { RationSplit, TaxCalculator };

using Open = void (*)();
void install(Window window, Open open);
void open(Window window);

} // namespace RegisterHooks
