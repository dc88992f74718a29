#pragma once

#include "staff/StaffFormState.h"

#include <QString>
#include <optional>

// What the staff register shows now of the entry a calculator was opened
// for. The same record picked again after the register was loaded again is
// the entry opened for: what a calculator hands over is checked against the
// figures the register shows by the calculator itself.
enum class EntryShown {
    Opened,
    RegisterClosed,
    AnotherEmployee, // another record is picked
    Blanked,         // the record was blanked since
    LoadedAgain,     // the register was loaded again and shows no record picked
    AnotherEntry,    // a pick that failed since
    StoredSince,     // the new entry was stored and no record is picked now
};

// `now`: the entry the register shows; none while it is closed. `storedAs`:
// the record a new entry `opened` became when the register stored it, which
// it stands for from then on; 0 while it was not stored.
EntryShown entryShown(const StaffEntryKey& opened, const std::optional<StaffEntryKey>& now,
                      double storedAs = 0);

// The refusal of a calculator's button, saying what happened and what to do:
// `nothingDone` as "Nothing was saved", `calculator` as "the tax calculator".
// Empty for EntryShown::Opened.
QString entryNotShownMessage(EntryShown shown, const StaffEntryKey& opened,
                             const QString& nothingDone, const QString& calculator);
