#pragma once

#include "platform/ui/WindowRegistry.h"
#include "staff/EntryShown.h"
#include "staff/StaffFormState.h"

#include <optional>

// A calculator the staff register opens acts for the entry the register
// showed at its opening, and only while the register shows that entry still.
class OpenedFromRegister {
public:
    virtual ~OpenedFromRegister() = default;

    // The register's button for the calculator `Window`: one open for
    // another entry is closed first, then it is shown for the entry shown.
    template <class Window> static void open() {
        if (const Window* w = WindowRegistry::loaded<Window>(); w && !w->registerShowsOpened())
            WindowRegistry::unload<Window>();
        WindowRegistry::show<Window>();
    }

    // What the register shows of the entry noted at the opening.
    EntryShown registerShows() const {
        return entryShown(m_opened, shownEntry(), storedAs(m_opened));
    }
    bool registerShowsOpened() const { return registerShows() == EntryShown::Opened; }
    // The record the calculator acts for: the one picked at its opening, or
    // the one the new entry it was opened for became when the register
    // stored it; 0 for none.
    double openedRecord() const {
        return m_opened.staffId != 0 ? m_opened.staffId : storedAs(m_opened);
    }

protected:
    // At the calculator's opening: the entry the register shows now.
    void noteOpening() { m_opened = shownEntry().value_or(StaffEntryKey{}); }
    const StaffEntryKey& opened() const { return m_opened; }
    // The entry the register shows now; nothing while it is closed.
    virtual std::optional<StaffEntryKey> shownEntry() const;
    // The record the register stored a new entry as; 0 for none.
    static double storedAs(const StaffEntryKey& entry) {
        return WindowRegistry::windowState<StaffFormState>().recordOf(entry);
    }

private:
    StaffEntryKey m_opened;
};
