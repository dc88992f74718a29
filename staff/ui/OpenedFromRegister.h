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
    EntryShown registerShows() const { return entryShown(m_opened, shownEntry()); }
    bool registerShowsOpened() const { return registerShows() == EntryShown::Opened; }

protected:
    // At the calculator's opening: the entry the register shows now.
    void noteOpening() { m_opened = shownEntry().value_or(StaffEntryKey{}); }
    const StaffEntryKey& opened() const { return m_opened; }
    // The entry the register shows now; nothing while it is closed.
    virtual std::optional<StaffEntryKey> shownEntry() const;

private:
    StaffEntryKey m_opened;
};
