/*
 * Decides how the staff register's current entry relates to the entry a calculator was opened for.
 * It also turns any result other than Opened into a refusal text. entryShown tests its cases in a
 * fixed order, and the first case that holds wins. entryNotShownMessage fills each text with the
 * caller's nothing-done phrase and the calculator's name.
 */
#include "staff/EntryShown.h"

EntryShown entryShown(const StaffEntryKey& opened, const std::optional<StaffEntryKey>& now,
                      double storedAs) {
    if (!now)
        return EntryShown::RegisterClosed;
    if (*now == opened)
        return EntryShown::Opened;
    // A new entry (staffId 0) stands for the record it was stored as. For example, opened with
    // staffId 0 and storedAs 57 gives record 57, so a register now showing 57 is treated as that
    // entry.
    const double record = opened.staffId != 0 ? opened.staffId : storedAs;
    // On the same record, the same session is the entry opened, and a different session counts as
    // Blanked.
    if (record != 0 && now->staffId == record)
        return now->session == opened.session ? EntryShown::Opened : EntryShown::Blanked;
    // Any other picked record is another employee. This is tested before the two cases below,
    // which can only apply when no record is picked.
    if (now->staffId != 0)
        return EntryShown::AnotherEmployee;
    // No record is picked here, and the new entry has been stored since it was opened.
    if (record != 0 && opened.staffId == 0)
        return EntryShown::StoredSince;
    // A changed loads counter means the register was loaded again.
    if (now->loads != opened.loads)
        return EntryShown::LoadedAgain;
    return EntryShown::AnotherEntry;
}

QString entryNotShownMessage(EntryShown shown, const StaffEntryKey& opened,
                             const QString& nothingDone, const QString& calculator) {
    switch (shown) {
    case EntryShown::Opened:
        return QString();
    case EntryShown::RegisterClosed:
        return QStringLiteral("%1: the staff register is closed; open %2 again from the staff "
                              "register.")
            .arg(nothingDone, calculator);
    case EntryShown::AnotherEmployee:
        return QStringLiteral("%1: the staff register now shows another employee; open %2 again "
                              "from that employee.")
            .arg(nothingDone, calculator);
    case EntryShown::Blanked:
        return QStringLiteral("%1: the employee's record was blanked in the staff register after "
                              "%2 was opened; open %2 again from the record.")
            .arg(nothingDone, calculator);
    case EntryShown::LoadedAgain:
        // A stored record only needs to be picked again, but a new entry was lost in the reload
        // and has to be saved first.
        if (opened.staffId != 0)
            return QStringLiteral("%1: the staff register was loaded again after %2 was opened, "
                                  "and no employee is picked in it now; pick the employee in the "
                                  "register again, then press the button again.")
                .arg(nothingDone, calculator);
        return QStringLiteral("%1: the staff register was loaded again after %2 was opened for a "
                              "new entry, so the entry is gone from it; save the entry in the "
                              "register, then open %2 again from it.")
            .arg(nothingDone, calculator);
    case EntryShown::StoredSince:
        return QStringLiteral("%1: the entry %2 was opened for was saved in the staff register "
                              "since, and no employee is picked in it now; pick the employee in "
                              "the register's list, then press the button again.")
            .arg(nothingDone, calculator);
    // AnotherEntry falls through to the general text after the switch.
    case EntryShown::AnotherEntry:
        break;
    }
    return QStringLiteral("%1: the staff register no longer shows the entry %2 was opened for; "
                          "open %2 again from that entry.")
        .arg(nothingDone, calculator);
}
