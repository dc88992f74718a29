#pragma once

// The shared lookups: each runs one SELECT on the connection it is given,
// takes one value from the first row the database returns and converts it.
// None of them writes stored data. Every argument is a bound parameter.
//
// How an argument is matched (see each function):
//   as passed  - not trimmed, not escaped;
//   trimmed    - leading and trailing blanks removed;
//   escaped    - trimmed, then every "'" stored as "@#$";
//   as number  - trimmed and read as a number; empty or non-numeric text fails.
// Text keys compare as the database compares them (without case).
//
// Failures are DbError for a failing statement (missing table or column, a
// non-numeric personal number), ProgramError for a failing conversion of the
// value read:
//   "Invalid use of Null" (94) where a value is needed and the column is Null,
//   "Type mismatch" (13) for text that is not a number where one is needed,
//   "Overflow" (6) for a whole number outside -32768..32767.
// Only GetDistrictNep swallows failures.

#include "platform/Db.h"
#include "store/LookupValue.h"

#include <QString>
#include <functional>
#include <optional>

// The default year: StoredSettings::defaultYear, under the name the windows
// call it by.
std::optional<QString> GetDefaultYear(Db& db);

// tbl_DefaultValue "THIRTYDAYSRULE": 1 when the flag is set, 0 when it is clear
// or the row is missing (the 365-day rule). Null fails.
qint16 GetThirtyDaysRule(Db& db);

// tbl_RahatMaster.donationamt of a rank (as passed), rounded half to even as a
// 16-bit whole number; 0 without a row. Null and overflow fail.
double GetRahatAmount(Db& db, const QString& rank);

// tbl_StaffInformation.tPanNo / tSanketNo of a personal number (as number);
// "" without a row. Null fails.
QString GetPanNo(Db& db, const QString& personalNumber);
QString GetSanketNo(Db& db, const QString& personalNumber);

// tbl_SalaryScale.nSalaryScale of a post (escaped), read strictly as a number;
// 0 without a row. Null or non-numeric text fails.
double GetSalaryScale(Db& db, const QString& post);

// The pay-sheet labels from tbl_TaxDetail (personal number trimmed): a couple or
// single, a woman or a man. "" for an exactly empty argument (no query) and
// without a row; a Null flag reads as single / man.
QString GetCoupleLabel(Db& db, const QString& personalNumber);
QString GetGenderLabel(Db& db, const QString& personalNumber);

// The office record's texts (tblAccountantInfo), unescaped: Empty without a
// row; a Null column gives "" (a value), not Null.
LookupValue GetAccountantPost(Db& db);
LookupValue GetAccountantName(Db& db);
LookupValue GetOfficeName(Db& db);
LookupValue GetOfficeAddress(Db& db);

// The office's daily ration rate (tblAccountantInfo.tRasanScale) as stored:
// Empty without a row; Null after the information message
// "Fix Rasan Scale. Tools->Options->Accountant Information", which a quiet
// read leaves out.
enum class Told { Yes, Quietly };
LookupValue GetRasanScale(Db& db, Told told = Told::Yes);

// Where GetRasanScale's information message goes. The window layer installs
// its message box here; without one the message is logged.
void setLookupMessenger(std::function<void(const QString&)> messenger);

// tbl_RationMaster.districtnep of a place (as passed), unescaped. "" for an
// exactly empty place, without a row, and on any failure (never raises).
QString GetDistrictNep(Db& db, const QString& place);

// tbl_RationMaster.rationamt of a place (as passed), its leading number; 0
// without a row and for Null or non-numeric text.
double GetRationAmount(Db& db, const QString& place);

// The first column (pfnumber) of a tbl_SalaryRecord row of the personal number
// and month key (both trimmed); "" when the month was not stored for it.
QString FindSalaryRecord(Db& db, const QString& personalNumber, const QString& monthKey);

// tbl_StaffInformation.tdarbandi, the station, of a personal number (as
// number); "" without a row or for Null.
QString GetDarbandi(Db& db, const QString& personalNumber);

// The split-ration rows of tbl_RationInformation of a personal number, month
// and year (all trimmed): returns the first row's vmonth ("" without rows).
// When `places` is given it is rebuilt, always from empty, as each row's place
// and a comma put before the list so far: rows A, B, C give "C,B,A,".
QString GetRationInformation(Db& db, const QString& personalNumber, const QString& month,
                             const QString& year, QString* places = nullptr);

// tbl_StaffInformation.skaj, the deputation flag, of a personal number (as
// number): its leading number rounded half to even; 0 without a row or Null.
qint16 GetSkaj(Db& db, const QString& personalNumber);

// tblAccountantInfo.bimaamt, its leading number; 0 without a row or Null.
double GetBimaAmount(Db& db);

// The dearness allowance (StoredSettings::dearnessAllowance) read strictly as a
// number; 0 without a row. Null or non-numeric text fails.
double GetMahangiBhatta(Db& db);

// tbl_PostNames.tEngPostName of a post (trimmed, not escaped), unescaped; ""
// without a row or for Null.
QString GetEngPostName(Db& db, const QString& post);

// tbl_GradeScale.nGradeScale of a post (trimmed, not escaped), read strictly as
// a number; 0 for an exactly empty post (no query) and without a row. Null or
// non-numeric text fails.
double GetGradeScale(Db& db, const QString& post);
