#include "ration/ui/RationWindows.h"

#include "platform/ui/WindowRegistry.h"
#include "ration/ui/frmDisplayMultipleRationInfo.h"
#include "ration/ui/frmRasanBhuktani.h"
#include "ration/ui/frmRationInformat.h"
#include "salary/ui/RationWindowHooks.h"
#include "staff/ui/RationSplitHook.h"

namespace RationWindows {

void install() {
    RationWindowHooks::install([] { WindowRegistry::show<frmRasanBhuktani>(); },
                               &frmDisplayMultipleRationInfo::openFor);
    RationSplitHook::install([] { WindowRegistry::show<frmRationInformat>(); });
}

} // namespace RationWindows
