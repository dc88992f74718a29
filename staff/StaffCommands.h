#pragma once

#include "staff/StaffEntry.h"
#include "staff/StaffFormState.h"
#include "staff/StaffStore.h"

#include <QString>
#include <QVector>

class Db;

// The staff window's writing commands, from their checks to their last
// message. Each returns true when the window is to load afresh.
namespace StaffCommands {

// Shown when change, blank or delete is pressed with no record chosen in the
// list since the window's last load.
inline const QString NothingChosen =
    QStringLiteral("Please click the employee's row in the list first.");

// Stores the fields as a new record ("SUCCESSFUL").
bool save(StaffEntry& e, StaffFormState& state, Db& db);
// Rewrites the chosen record with the fields ("Updated successfully").
bool change(StaffEntry& e, StaffFormState& state, Db& db);
// Clears the fields and turns the chosen record into a vacant post. The window
// has asked first; no message, no reload.
void blank(StaffEntry& e, StaffFormState& state, Db& db);
// Deletes the chosen record when the typed text is the permission password.
bool remove(StaffEntry& e, StaffFormState& state, Db& db, const QString& typedPassword);
// Stores the register order typed into the list ("successfully set").
bool setOrder(StaffEntry& e, Db& db, const QVector<StaffStore::OrderCell>& rows);

} // namespace StaffCommands
