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

// Stores the record and the dearness amount and pushes the office's ration
// rate into every staff row and the insurance amount into every staff row with
// more than 15 days, all together: on a failure nothing is changed.
Outcome save(Db& d, const Record& typed);

} // namespace OfficeInfo
