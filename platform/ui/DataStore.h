#pragma once

// The chief header of the data store: the one connection and the state that
// windows publish for each other.

#include "platform/Db.h"

#include <QString>
#include <memory>

struct SharedState {
    std::unique_ptr<Db> cnDatabase;
    QString strUserName;
    QString strOfficeCode;
    QString strEngOfficeName;
    QString strMonthKey;
    QString strPfNumber;
    double dblOnePercentTax = 0;
    double dblFifteenPercentTax = 0;
    double dblSelectedStaffId = 0;
    double dblSelectedRow = 0;
    int intPlaceRow = 0;
};

// The process's shared state.
SharedState& shared();

// The open connection; throws DbError when none is open.
Db& db();
