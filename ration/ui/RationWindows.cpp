/*
 * Plugs the ration windows into the hooks. The salary window gets the payment window and the
 * detail opener, and the staff register gets the split window, each shown through the window
 * registry.
 */
#include "ration/ui/RationWindows.h"

#include "platform/ui/WindowRegistry.h"
#include "ration/ui/frmDisplayMultipleRationInfo.h"
#include "ration/ui/frmRasanBhuktani.h"
#include "ration/ui/frmRationInformat.h"
#include "salary/ui/RationWindowHooks.h"
#include "staff/ui/RegisterHooks.h"

namespace RationWindows {

void install() {
    RationWindowHooks::install([] { WindowRegistry::show<frmRasanBhuktani>(); },
                               &frmDisplayMultipleRationInfo::openFor);
    RegisterHooks::install(RegisterHooks::Window::RationSplit,
                           [] { WindowRegistry::show<frmRationInformat>(); });
}

} // namespace RationWindows
