#pragma once

#include "platform/Failure.h"

// A failure of the database: opening, keying, reading or writing it. The
// schema repairs key on number(), which carries the old engine's numbers for
// the two failures they test for.
class DbError : public Failure {
public:
    static constexpr long NoSuchTable = -2147217865;
    static constexpr long BadStatement = -2147217900; // missing column, syntax

    using Failure::Failure;

    // Whether a failure is the database's and carries the old engine's
    // number; the program's own failures never match one.
    static bool isNumbered(const Failure& f, long number) {
        return dynamic_cast<const DbError*>(&f) != nullptr && f.number() == number;
    }
    // Whether the database itself could not be read (held by another program,
    // unreadable, damaged), as against an older file that lacks a table or a
    // column, which a load reads as nothing stored.
    static bool isUnreadable(const Failure& f) {
        return dynamic_cast<const DbError*>(&f) != nullptr && f.number() != NoSuchTable &&
               f.number() != BadStatement;
    }
};
