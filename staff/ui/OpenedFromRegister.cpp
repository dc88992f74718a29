/*
 * Gives OpenedFromRegister the entry the register shows, or nothing while the register window is
 * not loaded.
 */
#include "staff/ui/OpenedFromRegister.h"

#include "staff/ui/frmPersonalSalaryCriteria.h"

std::optional<StaffEntryKey> OpenedFromRegister::shownEntry() const {
    if (!WindowRegistry::isLoaded<frmPersonalSalaryCriteria>())
        return std::nullopt;
    return WindowRegistry::windowState<StaffFormState>().shownEntry();
}
