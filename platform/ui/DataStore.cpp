/*
 * One process-wide SharedState, made on first use; db() throws while no connection is open.
 */
#include "platform/ui/DataStore.h"

SharedState& shared() {
    static SharedState state;
    return state;
}

Db& db() {
    if (!shared().cnDatabase)
        throw DbError(DbError::General, QStringLiteral("The database is not open."));
    return *shared().cnDatabase;
}
