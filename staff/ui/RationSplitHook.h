#pragma once

// The ration split window the register's ration button opens. It belongs to
// the ration feature, which installs its opener here at start; until then
// the button opens nothing.
namespace RationSplitHook {

using Open = void (*)();
void install(Open open);
void open();

} // namespace RationSplitHook
