#pragma once

#include "platform/DbError.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A forward-only result of one query. Fields are read by name or position;
// a Null field reads as an invalid QVariant.
class ResultSet {
public:
    ResultSet() = default;
    ResultSet(ResultSet&& other) noexcept;
    ResultSet& operator=(ResultSet&& other) noexcept;
    ResultSet(const ResultSet&) = delete;
    ResultSet& operator=(const ResultSet&) = delete;
    ~ResultSet();

    bool eof() const { return !m_hasRow; }
    void next();

    int columnCount() const;
    QString columnName(int i) const;
    int columnIndex(const QString& name) const; // -1 when absent

    QVariant field(int i) const;
    QVariant field(const QString& name) const; // throws when the column is absent
    bool isNull(int i) const;
    bool isNull(const QString& name) const;
    // Null reads as empty text; a number reads as its plain number text.
    QString text(const QString& name) const;
    QString text(int i) const;
    // No value for Null, otherwise text(i), with one look at the field.
    std::optional<QString> textOrNull(int i) const;
    // The same into a string that the caller keeps from row to row, using its
    // storage again where it can; false for Null, leaving the string as it was.
    bool textInto(int i, QString& text) const;
    // One look at a field: Null, a number (into number, without its text) or
    // text (into text, using its storage again as textInto does).
    enum class Kind { Null, Number, Text };
    Kind readInto(int i, double& number, QString& text) const;
    // Val of the field's text (a number's text is its plain number text),
    // without making a string of it where it can; no value for Null.
    std::optional<double> valOf(int i) const;
    // What a field holds that no number of the old engine could be: an
    // infinite number (SQLite keeps no NaN: one bound is stored as Null), or
    // the text another program writes for an infinity or a NaN ("Inf",
    // "-inf", "Infinity", "NaN"), blanks around it allowed. Nothing for any
    // other value.
    struct NonFinite {
        bool nan = false;
        QString text; // as a message quotes it: "Inf" or "-Inf" for a number
    };
    std::optional<NonFinite> nonFinite(int i) const;
    // valOf, telling too whether the field holds what nonFinite() names; it
    // looks only where one can be: at a number that is not finite, and at a
    // text whose Val is 0.
    std::optional<double> valOf(int i, bool& nonFinite) const;

    // Closes the statement early, so a table it reads can be changed.
    void close();

private:
    friend class Db;
    ResultSet(sqlite3* db, sqlite3_stmt* stmt);
    void step();
    int typeOf(int i) const;      // the field's SQLite type; throws as field(i) does
    void checkField(int i) const; // throws unless on a row with column i
    QString textOfType(int i, int type) const;
    std::optional<double> valOf(int i, bool* nonFinite) const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_hasRow = false;
    int m_columns = 0; // asked once: every field read checks against it
};

// How a file is encrypted. Every setting is ours, not the library's default,
// so that a build against another SQLCipher still reads and writes the same
// files.
struct CipherSettings {
    int kdfIterations;
    int pageSize;
    bool hmac;
    const char* cipher;

    // New files: the shipped database, tests, and every file made from now on.
    static const CipherSettings Pinned;
    // Files made before the settings were pinned (SQLCipher 3.4.1's defaults):
    // an office's existing database still opens, and its backups match it.
    static const CipherSettings Legacy;

    bool operator==(const CipherSettings&) const = default;
};

// The connection to the database file. Every value that comes from input or
// from stored text goes in as a bound parameter; SQL text is only ever ours.
class Db {
public:
    // Opens an existing file with its password. A missing file or a wrong
    // password is a DbError with a description the user can read.
    static std::unique_ptr<Db> open(const QString& path, const QString& password);
    // Makes a new, empty, encrypted file (the shipped database and tests).
    static std::unique_ptr<Db> create(const QString& path, const QString& password);

    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    // Runs one statement; returns the number of rows it changed.
    int execute(const QString& sql, const QVariantList& params = {});
    ResultSet query(const QString& sql, const QVariantList& params = {});
    // INSERT INTO table (columns) VALUES (values), every value bound. The names
    // are the program's own, each quoted as a name.
    void insertRow(const QString& table, const QStringList& columns, const QVariantList& values);
    // First field of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    bool tableExists(const QString& table);
    bool columnExists(const QString& table, const QString& column);

    // Nested calls use savepoints. A COMMIT the engine refuses (another program
    // reading, a full disk) rolls the whole transaction back and throws, so the
    // connection is never left inside a transaction nobody ends. When the engine
    // has undone a transaction by itself (a full disk, an I/O failure), every
    // statement and commit up to the outermost rollback throws that failure.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_depth > 0; }

    // How long a statement waits for another program's lock before it fails.
    static void setBusyTimeout(int milliseconds);
    static int busyTimeout();

    // A wait for another program's lock on the file, as the windows are told
    // of it: Waiting once it has lasted longer than a moment (and again every
    // half second), then Ended when the lock was had, or GaveUp when the
    // statement fails for it.
    struct LockWait {
        enum class Stage { Waiting, Ended, GaveUp };
        Stage stage;
        QString file;
        int waitedMs;
    };
    // Called on the waiting connection's thread, in the middle of its
    // statement: it may show the wait, but must not use the database.
    using LockWaitNotifier = std::function<void(const LockWait&)>;
    static void setLockWaitNotifier(LockWaitNotifier notifier);
    // Whether a failure is another program's lock that was waited for in vain.
    static bool isLockRefusal(const Failure& e);

    // Copies the whole database, consistently, into a new encrypted file.
    void backupTo(const QString& path);

    const QString& path() const { return m_path; }
    sqlite3* handle() const { return m_db; }
    // The settings the file was opened with (backups are made with the same).
    const CipherSettings& cipherSettings() const { return m_cipher; }

    // The old engine refused a non-number in a number column; SQLite stores
    // anything. This gives the number to bind, or throws the old refusal.
    static QVariant strictNumber(const QString& text);

    // The key under which text compares equal in a TEXT COLLATE NOCASE column:
    // SQLite folds the ASCII letters only.
    static QString noCaseKey(const QString& text);

    // Maps an SQLite message to the old engine's error number.
    static long errorNumberFor(const QString& message);

private:
    Db(sqlite3* db, const QString& path);
    static std::unique_ptr<Db> openWith(const QString& path, const QString& password, int flags,
                                        bool probe, Db* (*make)(sqlite3*, const QString&));
    sqlite3_stmt* prepare(const QString& sql, const QVariantList& params);
    [[noreturn]] void fail(const QString& context = {});
    friend class PreparedStatement;
    // Remembers a failed statement's message and code, for a transaction the
    // engine then undid by itself.
    void noteFailure(const QString& message, int code) {
        m_lastFailure = message;
        m_lastCode = code;
    }
    // Throws when the engine has undone the open transaction by itself.
    void checkTransaction();
    [[noreturn]] void failUndone();

    sqlite3* m_db = nullptr;
    QString m_path;
    QString m_password; // kept only to key backup copies
    CipherSettings m_cipher = CipherSettings::Pinned;
    int m_depth = 0;
    bool m_undone = false; // the engine rolled the open transaction back
    QString m_lastFailure;
    int m_lastCode = 0;
};

// One statement prepared once and run many times with new bound values, for
// runs of thousands of identical inserts (preparing each again costs more than
// running it).
class PreparedStatement {
public:
    PreparedStatement(Db& db, const QString& sql);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    // Binds the values and runs the statement; throws DbError when it fails.
    void run(const QVariantList& values);

    // The same one value at a time, for loops where a QVariantList per row
    // costs more than the insert: bind each parameter (from 1), then run().
    // Text is bound as text, never as Null, as run(values) binds a QString.
    void bind(int position, double value);
    void bind(int position, const QString& text);
    void bindUtf8(int position, const char* text, qsizetype size);
    // UTF-8 text that the caller keeps unchanged until run(): bound without a copy.
    void bindStatic(int position, const char* text, qsizetype size);
    void run();

private:
    void bindChecked(int rc);
    std::string& textBuffer(int position);
    void bindBuffer(int position);

    Db& m_db;
    sqlite3_stmt* m_stmt = nullptr;
    std::vector<std::string> m_text;
};

// Commits on commit(), rolls back if destroyed before that: all or nothing.
class Transaction {
public:
    explicit Transaction(Db& db) : m_db(db) { m_db.begin(); }
    ~Transaction() {
        if (!m_done) {
            try {
                m_db.rollback();
            } catch (...) {
            }
        }
    }
    void commit() {
        m_db.commit();
        m_done = true;
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Db& m_db;
    bool m_done = false;
};
