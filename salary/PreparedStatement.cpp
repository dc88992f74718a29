/*
 * Wraps one SQLite statement for its whole life. The constructor prepares it, each run resets,
 * binds and steps it once, and the destructor finalizes it. Every failure becomes a DbError whose
 * number comes from the connection's own message.
 */
#include "salary/PreparedStatement.h"

#include "platform/Db.h"

#include <sqlite3.h>

PreparedStatement::PreparedStatement(Db& db, const QString& sql) : m_db(db) {
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db.handle(), utf8.constData(), int(utf8.size()), &m_stmt, nullptr) !=
        SQLITE_OK) {
        // On failure a partly made statement, or null, may be left; finalizing releases it before
        // fail throws, and finalizing null does nothing.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        fail();
    }
}

PreparedStatement::~PreparedStatement() {
    sqlite3_finalize(m_stmt);
}

void PreparedStatement::fail() {
    const QString message = QString::fromUtf8(sqlite3_errmsg(m_db.handle()));
    throw DbError(Db::errorNumberFor(message), message);
}

void PreparedStatement::run(const QVariantList& values) {
    // Reset first so a statement finished by the previous run can step again; every parameter is
    // then bound anew because the count must match.
    sqlite3_reset(m_stmt);
    if (sqlite3_bind_parameter_count(m_stmt) != values.size())
        throw DbError(DbError::General,
                      QStringLiteral("No value given for one or more required parameters."));
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values.at(i);
        int rc;
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(m_stmt, i + 1);
        } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int) {
            rc = sqlite3_bind_double(m_stmt, i + 1, v.toDouble());
        } else {
            const QByteArray text = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text, because the byte array ends with this
            // branch.
            rc = sqlite3_bind_text(m_stmt, i + 1, text.constData(), int(text.size()),
                                   SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            fail();
    }
    if (sqlite3_step(m_stmt) != SQLITE_DONE) {
        // The step's own message; reset would replace it with a generic one.
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db.handle()));
        sqlite3_reset(m_stmt);
        throw DbError(Db::errorNumberFor(message), message);
    }
}
