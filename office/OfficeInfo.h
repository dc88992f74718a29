#pragma once

#include "platform/Outcome.h"

#include <QString>

class Db;

// The office and chief-accountant record (the one row of tblAccountantInfo)
// and the dearness-allowance amount (the one row of tbl_MahangiBhatta).
namespace OfficeInfo {

// The record as its window shows and takes it: legacy-font names unescaped,
// the rest as stored or typed.
struct Record {
    QString accountantName;
    QString accountantPost;
    QString officeName;
    QString officeAddress;
    QString engOfficeName;
    QString engOfficeAddress;
    QString officeCode;
    QString email;
    QString contactNo;
    QString rationScale; // the office's daily ration rate
    QString bimaAmount;  // the monthly insurance amount per employee
    QString bimaBankDetail;
    QString incharge;
    QString sabadhikBimaCode;
    QString inchargeDarja;
    QString mahangiBhatta;
};

// The office code and English name that start-up publishes for the windows;
// empty without a record.
struct Identity {
    QString officeCode;
    QString engOfficeName;
};
Identity identity(Db& d);

// The window's load: the stored record (empty parts when there is no row),
// then the office columns added at this point. On a file without those
// columns the first load finds nothing and the next shows the record. Any
// other failure of a read throws DbError.
Record load(Db& d);

// What a save does to the staff records' daily ration rates. A rate typed
// equal to the office's stored one changes no record. A new rate goes to the
// records paid the office's rate: those holding its earlier rate, and those of
// neither arrears nor deputation holding none (0, empty or Null). The others
// hold a rate of their own (a ration split's average, a deputation place's
// rate, an arrears rate, 0 included), which only the user may have replaced.
struct RationRates {
    bool changes = false; // the typed rate differs from the stored one
    QString earlier;      // the stored rate; empty when there is none
    QString typed;        // the typed rate as stored
    int following = 0;    // records paid the office's rate
    int own = 0;          // records holding another rate
};
RationRates rationRates(Db& d, const Record& typed);
// What the window asks before a new rate reaches records with a rate of
// their own: Yes replaces theirs too, No keeps them, Cancel saves nothing.
QString ownRatesQuestion(const RationRates& rates);

// Whether a save gives the records holding a rate of their own the new one.
enum class OwnRates { Keep, Replace };

// Stores the record and the dearness amount, all together: on a failure
// nothing is changed. A changed ration rate goes into the staff records as
// rationRates tells (and into those with a rate of their own when `own` says
// so); a changed insurance amount goes into every staff record with more
// than 15 days. An amount the save leaves as stored changes no record.
Outcome save(Db& d, const Record& typed, OwnRates own = OwnRates::Keep);

} // namespace OfficeInfo
