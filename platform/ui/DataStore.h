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
};

// The process's shared state.
SharedState& shared();

// The open connection; throws DbError when none is open.
Db& db();
