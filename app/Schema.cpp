/*
 * Makes the database shipped with the program: a new file at path, opened with password, with
 * tblAccountantInfo created in one committed transaction.
 */
#include "app/Schema.h"

#include "platform/Db.h"

namespace Schema {

void createShipped(Db& db) {
    Transaction t(db);
    db.execute(QStringLiteral("CREATE TABLE tblAccountantInfo (tOfficeCode TEXT COLLATE NOCASE, "
                              "tEngOfficeName TEXT COLLATE NOCASE, tOfficeName TEXT COLLATE NOCASE)"));
    t.commit();
}

void makeShippedDatabase(const QString& path, const QString& password) {
    auto db = Db::create(path, password);
    createShipped(*db);
}

} // namespace Schema
