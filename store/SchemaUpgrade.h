#pragma once

class Db;
class Failure;

// Brings any database file to the current schema at run time. Each list runs
// its statements in order and skips every one that fails (the table or column
// is already there, the key is taken, a table is missing), so running a list
// again finds its work done, apart from the few data corrections it reapplies.
namespace SchemaUpgrade {

// Settings keys of the English titles of the first three posts the main
// window's list adds; the defaults are plain names an office replaces.
inline constexpr const char* EngTitle15 = "Posts/EngTitle15";
inline constexpr const char* EngTitle16 = "Posts/EngTitle16";
inline constexpr const char* EngTitle17 = "Posts/EngTitle17";

// At every login, before the main window opens, in one transaction whose
// start is the login's one wait for another program's lock. The first time:
// its own list, then the lists of the staff register, the office form and the
// insurance schedule, so that every column a window writes exists whichever
// window is opened first, and the tax-slab table with its default row when it
// is missing; failures within them are skipped as within the lists, and the
// file records that they ran. Later logins reapply only the lists' data
// corrections. Throws DbError when the database cannot be had (another
// program's lock); nothing is then changed.
void RunLoginUpgrade(Db& db);
// The login's lists when the file does not yet record them, without the
// corrections: for a main window opened without the login.
void RunPendingLoginUpgrade(Db& db);
// The level of the login's lists the file records (0: never run).
int AppliedLoginUpgrade(Db& db);

// At every load of the main window.
void RunMainWindowUpgrade(Db& db);
// At the start of the staff register's load.
void RunStaffFormDefaults(Db& db);
// At the end of the staff register's load.
void RunStaffFormUpgrade(Db& db);
// At the end of the office form's load.
void RunOfficeFormUpgrade(Db& db);
// At the end of the insurance schedule's load.
void RunInsuranceListUpgrade(Db& db);

// Repairs for a caller's failure. Each acts only on the error number it answers
// and returns whether it did; its own failures are swallowed.
// Refresh Data found a table missing: makes the short pay-row table (the caller
// then shows "Try Again").
bool RepairSalaryRecordTable(Db& db, const Failure& failure);
// The save of a new staff record could not run: adds the deputation column.
bool RepairDeputationColumn(Db& db, const Failure& failure);
// The tax computation found a table missing: makes the tax-slab table with its
// default row. Never adds a row to a table that already exists.
bool CreateTaxSettingTable(Db& db, const Failure& failure);

} // namespace SchemaUpgrade
