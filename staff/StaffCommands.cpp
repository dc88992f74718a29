#include "staff/StaffCommands.h"

#include "platform/Db.h"
#include "platform/Settings.h"
#include "platform/SpokenList.h"
#include "platform/TypedValue.h"
#include "staff/StaffFormRules.h"
#include "staff/StaffRecalc.h"
#include "staff/StaffRowValues.h"
#include "staff/StaffValidation.h"
#include "store/SchemaUpgrade.h"

namespace StaffCommands {

namespace {

void show(StaffEntry& e, const StaffValidation::Stop& stop) {
    e.message(stop.message, stop.informationIcon);
    if (stop.focus)
        e.setFocus(*stop.focus);
    // Setting the name search shows the other employee in the list.
    if (stop.findName)
        e.setText(StaffField::Find, *stop.findName);
}

// The ration rate box still shows the office's rate it was filled with.
// Ration arrears are paid at the stored rate alone, so a record on arrears
// stores the rate it shows, which its tax counted.
bool leftToTheOffice(const StaffEntry& e, const StaffFormState& state) {
    return state.officeRationShown && e.text(StaffField::RationAmt) == *state.officeRationShown &&
           !e.ticked(StaffCheck::Chutrasan);
}

bool nothingChosen(StaffEntry& e, const StaffFormState& state) {
    if (state.chosen)
        return false;
    e.message(NothingChosen, true);
    return true;
}

// A record stored with 0 days (or a tax part with 0 of its own days) keeps
// nothing from which some of its figures can be worked out again when its
// days return: the user is told which.
void sayWhatZeroDaysLose(StaffEntry& e, StaffFormState& state, Db& db) {
    const QStringList lost = StaffFormRules(e, state, db).lostWithoutDays();
    if (lost.isEmpty())
        return;
    e.message(QStringLiteral("Stored with 0 days, the record keeps nothing of %1: enter %2 again "
                             "when its days are set.")
                  .arg(spokenList(lost),
                       lost.size() == 1 ? QStringLiteral("it") : QStringLiteral("them")),
              true);
}

} // namespace

bool save(StaffEntry& e, StaffFormState& state, Db& db) {
    try {
        e.setText(StaffField::OrderId, StaffStore::nextOrderText(db));
        if (auto stop = StaffValidation::checkSave(e, db)) {
            show(e, *stop);
            return false;
        }
        StaffRowValues values = StaffRowValues::forSave(e, state, state.dblNextStaffId);
        // The office's rate shown is the office's to set: no rate of its own.
        if (leftToTheOffice(e, state))
            values.replace(QStringLiteral("RationAmt"), QStringLiteral("0"));
        StaffStore::insert(db, values);
        state.noteStored(state.dblNextStaffId);
    } catch (const Failure& err) {
        e.message(err.numberedText(), false);
        // An older file may lack the deputation column; the user saves again.
        SchemaUpgrade::RepairDeputationColumn(db, err);
        return false;
    }
    sayWhatZeroDaysLose(e, state, db);
    e.message(QStringLiteral("SUCCESSFUL"), false);
    return true;
}

bool change(StaffEntry& e, StaffFormState& state, Db& db) {
    if (nothingChosen(e, state))
        return false;
    int changed = 0;
    try {
        if (auto stop = StaffValidation::checkChange(e, db)) {
            show(e, *stop);
            return false;
        }
        StaffRowValues values = StaffRowValues::forChange(e, state);
        if (leftToTheOffice(e, state)) {
            // The office's rate the arrears box's clearing put there
            // replaced any rate of the record's own.
            if (state.rationBeforeClearing)
                values.replace(QStringLiteral("RationAmt"), QStringLiteral("0"));
            else
                values.leaveOut(QStringLiteral("RationAmt"));
        }
        changed = StaffStore::update(db, state.dblCurrentStaffId, values);
    } catch (const Failure& err) {
        e.message(err.numberedText(), false);
        return false;
    }
    if (changed == 0) {
        e.message(NothingChosen, true);
        return false;
    }
    sayWhatZeroDaysLose(e, state, db);
    e.message(QStringLiteral("Updated successfully"), true);
    return true;
}

void blank(StaffEntry& e, StaffFormState& state, Db& db) {
    if (nothingChosen(e, state))
        return;
    try {
        StaffFormRules(e, state, db).clearForBlank();
        StaffStore::update(db, state.dblCurrentStaffId, StaffRowValues::forBlank(e));
        state.clearFullMonth();
    } catch (const Failure& err) {
        e.message(err.numberedText(), false);
    }
}

bool remove(StaffEntry& e, StaffFormState& state, Db& db, const QString& typedPassword) {
    if (nothingChosen(e, state))
        return false;
    int removed = 0;
    try {
        QString hashNotWritten;
        if (!Settings::checkSecret(Settings::PermissionPassword,
                                   QLatin1String(Settings::PermissionPasswordDefault),
                                   typedPassword, &hashNotWritten)) {
            e.message(QStringLiteral("Invalid Password"), true);
            return false;
        }
        if (!hashNotWritten.isEmpty())
            e.message(hashNotWritten, false);
        removed = StaffStore::remove(db, state.dblCurrentStaffId);
    } catch (const Failure& err) {
        e.message(err.numberedText(), false);
        return false;
    }
    if (removed == 0) {
        e.message(NothingChosen, true);
        return false;
    }
    e.message(QStringLiteral("Deleted Successfully"), true);
    return true;
}

bool setOrder(StaffEntry& e, Db& db, const QVector<StaffStore::OrderCell>& rows) {
    // An order that is no whole number would sort the record by a guess.
    for (qsizetype r = 0; r < rows.size(); ++r) {
        try {
            TypedValue::count(rows.at(r).order,
                              QStringLiteral("the register order in row %1").arg(r + 1), 0,
                              TypedValue::Empty::Zero);
        } catch (const InputRefused& refusal) {
            e.message(refusal.message(), false);
            return false;
        }
    }
    try {
        StaffStore::setOrders(db, rows);
    } catch (const Failure& err) {
        e.message(err.numberedText(), false);
        return false;
    }
    e.message(QStringLiteral("successfully set"), true);
    return true;
}

} // namespace StaffCommands
