#pragma once

#include <QString>
#include <QVariantList>

class Db;
struct sqlite3_stmt;

// One statement prepared once and run many times with new bound values, for
// the pay run's thousands of identical inserts (preparing each of them again
// costs more than running it). Values are bound, never spliced into the SQL.
class PreparedStatement {
public:
    PreparedStatement(Db& db, const QString& sql);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    // Binds the values (invalid = Null, numbers, text) and runs the statement.
    // Throws DbError with the database's description when it fails.
    void run(const QVariantList& values);

private:
    [[noreturn]] void fail();

    Db& m_db;
    sqlite3_stmt* m_stmt = nullptr;
};
