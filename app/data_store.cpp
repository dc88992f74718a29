/*
 * Keeps the program's one SharedState, made on first use; db() throws DbError while no database is
 * open.
 */
#include "app/data_store.h"

SharedState& shared() {
    static SharedState state;
    return state;
}

Db& db() {
    if (!shared().cnDatabase)
        throw DbError(DbError::General, QStringLiteral("The database is not open."));
    return *shared().cnDatabase;
}
