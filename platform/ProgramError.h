#pragma once

#include "platform/Failure.h"

// A failure of the program's own work rather than of the database: a workbook
// that cannot be written, a date the calendar does not hold, a value the old
// runtime refused (number() is its error number), a box or column that is not
// there.
class ProgramError : public Failure {
public:
    using Failure::Failure;
    explicit ProgramError(const QString& description, int code = 0)
        : Failure(General, description, code) {}
};
