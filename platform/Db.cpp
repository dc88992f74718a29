#include "platform/Db.h"

#include "platform/FileSystem.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <iterator>
#include <sqlite3.h>
#include <unistd.h>

namespace {

int g_busyTimeout = 5000;

// A wait shorter than this is not told.
constexpr int kMoment = 300;
constexpr int kRetell = 500;
Db::LockWaitNotifier g_lockWaitNotifier;

// The wait under way: statements run one at a time, so there is at most one.
struct {
    QElapsedTimer since;
    qint64 lastTold = 0;
    bool told = false;
    QString file;
} g_wait;

void tellWait(Db::LockWait::Stage stage, qint64 waited) {
    if (g_lockWaitNotifier)
        g_lockWaitNotifier({stage, g_wait.file, int(waited)});
}

// The connections' busy handler: sleeps a little at a time until the other
// program lets go or the busy timeout has passed, and tells the windows of a
// wait that lasts longer than a moment, so that it does not pass for a freeze.
int waitForLock(void* connection, int count) {
    static constexpr int delays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    if (count == 0) {
        g_wait.since.start();
        g_wait.lastTold = -kRetell;
        const char* name = sqlite3_db_filename(static_cast<sqlite3*>(connection), "main");
        g_wait.file = name ? QString::fromUtf8(name) : QString();
    }
    const qint64 waited = g_wait.since.elapsed();
    if (waited >= g_busyTimeout) {
        g_wait.told = false;
        tellWait(Db::LockWait::Stage::GaveUp, waited);
        return 0;
    }
    if (waited >= kMoment && waited - g_wait.lastTold >= kRetell) {
        g_wait.told = true;
        g_wait.lastTold = waited;
        tellWait(Db::LockWait::Stage::Waiting, waited);
    }
    const int delay = delays[std::min<size_t>(size_t(count), std::size(delays) - 1)];
    sqlite3_sleep(int(std::min<qint64>(delay, g_busyTimeout - waited)));
    return 1;
}

// After a statement: a wait that was told has ended with the lock.
void endLockWait() {
    if (g_wait.told) {
        g_wait.told = false;
        tellWait(Db::LockWait::Stage::Ended, g_wait.since.elapsed());
    }
}

QString lastMessage(sqlite3* db) {
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// Whether the folder of this file refuses new files for want of rights. An
// open connection fails to open a file only when it makes the journal beside
// the database; the engine's own error number is that of its last try, which
// does not tell why.
bool folderRefusesFiles(const QString& file) {
    QByteArray probe = QFile::encodeName(QFileInfo(file).absolutePath()) + "/.tolvanemark-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.constData());
        return false;
    }
    return errno == EACCES || errno == EPERM || errno == EROFS;
}

// The engine's message of a failed statement, told as what happened to which
// file where the cause is the disk, the file's rights or another program.
QString failureText(sqlite3* db) {
    const QString msg = lastMessage(db);
    const int code = sqlite3_extended_errcode(db);
    const int sys = sqlite3_system_errno(db);
    const char* name = sqlite3_db_filename(db, "main");
    const QString file = name ? QString::fromUtf8(name) : QString();
    const bool ioError = (code & 0xff) == SQLITE_IOERR;
    if ((code & 0xff) == SQLITE_FULL || (ioError && sys == ENOSPC))
        return QStringLiteral("The disk is full: the database file '%1' cannot grow (%2).")
            .arg(file, msg);
    if (ioError && (sys == EFBIG || sys == EDQUOT))
        return QStringLiteral("The database file '%1' cannot grow: %2 (%3).")
            .arg(file, FileSystem::causeOf(sys), msg);
    if ((code & 0xff) == SQLITE_READONLY)
        return QStringLiteral("The database file '%1' cannot be written: the file or its folder is "
                              "read-only (%2).")
            .arg(file, msg);
    // An open connection cannot open a file only when it makes the journal
    // beside the database, which a folder that may not be written refuses.
    if ((code & 0xff) == SQLITE_CANTOPEN && !file.isEmpty() && folderRefusesFiles(file))
        return QStringLiteral("The data folder '%1' cannot be written (it is read-only), so no "
                              "change can be stored in the database file '%2' (%3).")
            .arg(QFileInfo(file).absolutePath(), file, msg);
    if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED)
        return QStringLiteral("The database file '%1' is in use: it is locked by another program, "
                              "so this step was not done. Try again when that program has let it "
                              "go (%2).")
            .arg(file, msg);
    return msg;
}

// Copies ASCII text, nearly every value, into out (room for text.size()
// bytes): the same bytes toUtf8() gives, without an allocation. False when
// the text goes beyond ASCII.
bool narrowAscii(const QString& text, char* out) {
    const QChar* chars = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (chars[i].unicode() >= 0x80)
            return false;
        out[i] = char(chars[i].unicode());
    }
    return true;
}

// Binds text as UTF-8; short ASCII text is narrowed on the stack.
int bindText(sqlite3_stmt* stmt, int pos, const QString& text) {
    char ascii[256];
    if (text.size() <= qsizetype(sizeof ascii) && narrowAscii(text, ascii))
        return sqlite3_bind_text(stmt, pos, ascii, int(text.size()), SQLITE_TRANSIENT);
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text(stmt, pos, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void bindAll(sqlite3* db, sqlite3_stmt* stmt, const QVariantList& params) {
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params.at(i);
        const int pos = i + 1;
        int rc = SQLITE_OK;
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(stmt, pos);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
                rc = sqlite3_bind_int(stmt, pos, v.toBool() ? 1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
                rc = sqlite3_bind_int64(stmt, pos, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt, pos, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                rc = sqlite3_bind_blob(stmt, pos, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QString:
                rc = bindText(stmt, pos, *static_cast<const QString*>(v.constData()));
                break;
            default:
                rc = bindText(stmt, pos, v.toString());
                break;
            }
        }
        if (rc != SQLITE_OK)
            throw DbError(DbError::General, lastMessage(db), sqlite3_extended_errcode(db));
    }
}

// Keys a connection and sets every cipher setting; SQLCipher reads them before
// the first page. The two algorithm settings are those of SQLCipher 3, named
// for later versions (which would otherwise use others); 3.4.1 passes over
// settings it does not know.
bool keyWith(sqlite3* db, const QByteArray& key, const CipherSettings& c) {
    if (sqlite3_key(db, key.constData(), int(key.size())) != SQLITE_OK)
        return false;
    const QByteArray settings = QStringLiteral("PRAGMA cipher = '%1'; PRAGMA kdf_iter = %2; "
                                               "PRAGMA cipher_use_hmac = %3; "
                                               "PRAGMA cipher_page_size = %4; "
                                               "PRAGMA cipher_hmac_algorithm = HMAC_SHA1; "
                                               "PRAGMA cipher_kdf_algorithm = PBKDF2_HMAC_SHA1;")
                                    .arg(QLatin1String(c.cipher))
                                    .arg(c.kdfIterations)
                                    .arg(c.hmac ? QLatin1String("ON") : QLatin1String("OFF"))
                                    .arg(c.pageSize)
                                    .toLatin1();
    return sqlite3_exec(db, settings.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// An open, keyed connection to the file; throws when there is none.
// What this user may not do to the database file or to a journal left beside
// it, which the engine reports only as a file it cannot open; empty text when
// the rights are not the cause. Tried by opening, which weighs the rights the
// way the engine's own opening does.
QString missingRight(const QString& path) {
    const auto refused = [](const QString& file, int mode) {
        const int fd = ::open(QFile::encodeName(file).constData(), mode | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            return false;
        }
        return errno == EACCES || errno == EPERM;
    };
    if (refused(path, O_RDONLY))
        return QStringLiteral("The database file '%1' cannot be opened: this user may not read "
                              "it (the file lacks read permission for this user). Its owner or "
                              "an administrator can give it.")
            .arg(path);
    for (const char* suffix : {"-journal", "-wal"}) {
        const QString journal = path + QLatin1String(suffix);
        if (!QFileInfo::exists(journal))
            continue;
        const bool noRead = refused(journal, O_RDONLY);
        if (!noRead && !refused(journal, O_RDWR))
            continue;
        return QStringLiteral("The database file '%1' cannot be opened: the journal '%2', left "
                              "beside it by a change that did not end, belongs to another user, "
                              "and this user may not %3 it (it lacks %3 permission for this "
                              "user). Its owner or an administrator must open the program once, "
                              "so that the change is undone, or give that permission.")
            .arg(path, journal, noRead ? QStringLiteral("read") : QStringLiteral("write"));
    }
    return {};
}

sqlite3* connect(const QString& path, int flags, const QByteArray& key, const CipherSettings& c) {
    sqlite3* raw = nullptr;
    const QByteArray p = QFileInfo(path).absoluteFilePath().toUtf8();
    // A connection is used only by the thread that opened it (the windows'
    // thread), so SQLite need not lock it on every call: reading a field
    // would otherwise take and release a lock each time.
    const int rc = sqlite3_open_v2(p.constData(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = raw ? lastMessage(raw) : QStringLiteral("out of memory");
        const int code = raw ? sqlite3_extended_errcode(raw) : SQLITE_NOMEM;
        if (raw)
            sqlite3_close_v2(raw);
        QString why = missingRight(path);
        if (why.isEmpty())
            why = QStringLiteral("Could not open the database file '%1': %2").arg(path, msg);
        throw DbError(DbError::General, why, code);
    }
    if (!keyWith(raw, key, c)) {
        const int code = sqlite3_extended_errcode(raw);
        sqlite3_close_v2(raw);
        throw DbError(DbError::General, QStringLiteral("Could not key the database file."), code);
    }
    return raw;
}

// Makes a new, empty file that only its owner can read, so that a database
// never exists readable by others, not even for a moment. False when the
// file already exists or cannot be made.
bool createOwnerOnly(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// What a first read that failed says about the file.
QString openFailure(const QString& path, int code, const QString& message) {
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("The database file '%1' is locked by another program. Try again when "
                              "that program has let it go.")
            .arg(path);
    case SQLITE_NOTADB: {
        QFile f(path);
        QByteArray head;
        if (f.open(QIODevice::ReadOnly))
            head = f.read(16);
        const qint64 size = QFileInfo(path).size();
        if (head.startsWith("SQLite format 3"))
            return QStringLiteral(
                       "The database file '%1' is not encrypted: it is not a database of "
                       "this program.")
                .arg(path);
        // Every page of an encrypted file is 1024 bytes long.
        if (size < 1024 || size % 1024 != 0)
            return QStringLiteral("The database file '%1' is damaged or is not a database (its "
                                  "length is not a whole number of pages).")
                .arg(path);
        // An encrypted page is never all zero bytes, whatever the password:
        // such a first page was overwritten.
        if (f.seek(0) && f.read(1024).count('\0') == 1024)
            return QStringLiteral("The database file '%1' is damaged (its first page is blank).")
                .arg(path);
        // Without the right password an encrypted file cannot be told from a
        // damaged one: both causes are named.
        return QStringLiteral("Not a valid password, or the file is damaged: the database file "
                              "'%1' cannot be read with the database password of the settings.")
            .arg(path);
    }
    case SQLITE_CORRUPT:
        return QStringLiteral("The database file '%1' is damaged (%2).").arg(path, message);
    default:
        if (const QString right = missingRight(path); !right.isEmpty())
            return right;
        return QStringLiteral("The database file '%1' cannot be read: %2").arg(path, message);
    }
}

// Empty text when every page of the file reads and fits; else what is wrong.
QString integrityProblem(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &stmt, nullptr) != SQLITE_OK) {
        const QString msg = lastMessage(db);
        sqlite3_finalize(stmt);
        return msg;
    }
    QString problem;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const QString result =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                              sqlite3_column_bytes(stmt, 0));
        if (result != QLatin1String("ok"))
            problem = result;
    } else {
        problem = lastMessage(db);
    }
    sqlite3_finalize(stmt);
    return problem;
}

} // namespace

// The key derivation, HMAC and cipher of SQLCipher 3.4.1; pages of 4,096
// bytes, which the pay run measured faster than its 1,024.
const CipherSettings CipherSettings::Pinned{64000, 4096, true, "aes-256-cbc"};
const CipherSettings CipherSettings::Legacy{64000, 1024, true, "aes-256-cbc"};

// ---- ResultSet ----

ResultSet::ResultSet(sqlite3* db, sqlite3_stmt* stmt) : m_db(db), m_stmt(stmt) {
    step();
    // After the first step, which prepares the statement again if the schema changed.
    m_columns = m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

ResultSet::ResultSet(ResultSet&& other) noexcept
    : m_db(other.m_db), m_stmt(other.m_stmt), m_hasRow(other.m_hasRow), m_columns(other.m_columns) {
    other.m_stmt = nullptr;
    other.m_hasRow = false;
    other.m_columns = 0;
}

ResultSet& ResultSet::operator=(ResultSet&& other) noexcept {
    if (this != &other) {
        close();
        m_db = other.m_db;
        m_stmt = other.m_stmt;
        m_hasRow = other.m_hasRow;
        m_columns = other.m_columns;
        other.m_stmt = nullptr;
        other.m_hasRow = false;
        other.m_columns = 0;
    }
    return *this;
}

ResultSet::~ResultSet() {
    close();
}

void ResultSet::close() {
    if (m_stmt)
        sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_hasRow = false;
    m_columns = 0;
}

void ResultSet::step() {
    if (!m_stmt) {
        m_hasRow = false;
        return;
    }
    const int rc = sqlite3_step(m_stmt);
    endLockWait();
    if (rc == SQLITE_ROW) {
        m_hasRow = true;
    } else if (rc == SQLITE_DONE) {
        m_hasRow = false;
    } else {
        const QString msg = failureText(m_db);
        const int code = sqlite3_extended_errcode(m_db);
        close();
        throw DbError(Db::errorNumberFor(msg), msg, code);
    }
}

void ResultSet::next() {
    if (!m_hasRow)
        throw DbError(DbError::General, QStringLiteral("Either BOF or EOF is True, or the current "
                                                       "record has been deleted."));
    step();
}

int ResultSet::columnCount() const {
    return m_columns;
}

QString ResultSet::columnName(int i) const {
    return m_stmt ? QString::fromUtf8(sqlite3_column_name(m_stmt, i)) : QString();
}

int ResultSet::columnIndex(const QString& name) const {
    const int n = columnCount();
    for (int i = 0; i < n; ++i)
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int ResultSet::typeOf(int i) const {
    checkField(i);
    return sqlite3_column_type(m_stmt, i);
}

namespace {

[[noreturn]] void failField(bool hasRow) {
    if (!hasRow)
        throw DbError(DbError::General, QStringLiteral("Either BOF or EOF is True, or the current "
                                                       "record has been deleted."));
    throw DbError(DbError::General,
                  QStringLiteral("Item cannot be found in the collection corresponding to the "
                                 "requested name or ordinal."));
}

} // namespace

// Every field read passes here: the test stays small enough to be inlined.
void ResultSet::checkField(int i) const {
    if (!m_hasRow || i < 0 || i >= m_columns) [[unlikely]]
        failField(m_hasRow);
}

QVariant ResultSet::field(int i) const {
    switch (typeOf(i)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant(static_cast<double>(sqlite3_column_int64(m_stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, i));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, i)),
                                   sqlite3_column_bytes(m_stmt, i)));
    default:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i)),
                              sqlite3_column_bytes(m_stmt, i)));
    }
}

QVariant ResultSet::field(const QString& name) const {
    const int i = columnIndex(name);
    if (i < 0)
        throw DbError(DbError::General,
                      QStringLiteral("Item cannot be found in the collection corresponding to the "
                                     "requested name or ordinal."));
    return field(i);
}

bool ResultSet::isNull(int i) const {
    return typeOf(i) == SQLITE_NULL;
}
bool ResultSet::isNull(const QString& name) const {
    return !field(name).isValid();
}

static QString variantText(const QVariant& v) {
    if (!v.isValid())
        return {};
    if (v.typeId() == QMetaType::Double)
        return NumberText(v.toDouble());
    return v.toString();
}

QString ResultSet::text(const QString& name) const {
    return variantText(field(name));
}
QString ResultSet::text(int i) const {
    return textOfType(i, typeOf(i));
}

std::optional<QString> ResultSet::textOrNull(int i) const {
    const int type = typeOf(i);
    if (type == SQLITE_NULL)
        return std::nullopt;
    return textOfType(i, type);
}

namespace {

bool isAscii(const char* chars, qsizetype size) {
    for (qsizetype i = 0; i < size; ++i)
        if (static_cast<unsigned char>(chars[i]) >= 0x80)
            return false;
    return true;
}

// Sets text to these Latin-1 characters, in the storage it has when that is
// its own and large enough.
void assignLatin1(QString& text, const char* chars, qsizetype size) {
    text.resize(size);
    QChar* out = text.data();
    for (qsizetype i = 0; i < size; ++i)
        out[i] = QLatin1Char(chars[i]);
}

} // namespace

std::optional<ResultSet::NonFinite> ResultSet::nonFinite(int i) const {
    checkField(i);
    sqlite3_value* const v = sqlite3_column_value(m_stmt, i);
    switch (sqlite3_value_type(v)) {
    case SQLITE_FLOAT: {
        const double number = sqlite3_value_double(v);
        if (std::isfinite(number))
            return std::nullopt;
        return NonFinite{false, QLatin1String(number < 0 ? "-Inf" : "Inf")};
    }
    case SQLITE_TEXT: {
        const auto* utf8 = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const int size = sqlite3_value_bytes(v);
        bool nan = false;
        if (!SpellsNonFinite(utf8, size, nan))
            return std::nullopt;
        return NonFinite{nan, QString::fromUtf8(utf8, size)};
    }
    default:
        return std::nullopt;
    }
}

ResultSet::Kind ResultSet::readInto(int i, double& number, QString& text) const {
    checkField(i);
    // One value read through: cheaper than a sqlite3_column_* call for each part.
    sqlite3_value* const v = sqlite3_column_value(m_stmt, i);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return Kind::Null;
    case SQLITE_INTEGER:
        number = static_cast<double>(sqlite3_value_int64(v));
        return Kind::Number;
    case SQLITE_FLOAT:
        number = sqlite3_value_double(v);
        return Kind::Number;
    case SQLITE_TEXT: {
        const auto* utf8 = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const int size = sqlite3_value_bytes(v);
        if (isAscii(utf8, size)) // as UTF-8, the same characters
            assignLatin1(text, utf8, size);
        else
            text = QString::fromUtf8(utf8, size);
        return Kind::Text;
    }
    default:
        text = textOfType(i, sqlite3_value_type(v));
        return Kind::Text;
    }
}

std::optional<double> ResultSet::valOf(int i) const {
    return valOf(i, nullptr);
}

std::optional<double> ResultSet::valOf(int i, bool& nonFinite) const {
    nonFinite = false;
    return valOf(i, &nonFinite);
}

std::optional<double> ResultSet::valOf(int i, bool* nonFinite) const {
    checkField(i);
    sqlite3_value* const v = sqlite3_column_value(m_stmt, i);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
        return ValOfNumber(static_cast<double>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: {
        const double number = sqlite3_value_double(v);
        if (nonFinite && !std::isfinite(number)) [[unlikely]]
            *nonFinite = true;
        return ValOfNumber(number);
    }
    case SQLITE_TEXT: {
        const auto* utf8 = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const int size = sqlite3_value_bytes(v);
        const double value = ValOfUtf8(utf8, size);
        // "Inf" and "NaN" have no leading number: only a 0 can be one.
        bool nan = false;
        if (nonFinite && value == 0 && SpellsNonFinite(utf8, size, nan)) [[unlikely]]
            *nonFinite = true;
        return value;
    }
    default:
        return Val(textOfType(i, sqlite3_value_type(v)));
    }
}

bool ResultSet::textInto(int i, QString& text) const {
    double number = 0;
    switch (readInto(i, number, text)) {
    case Kind::Null:
        return false;
    case Kind::Number: {
        char chars[32];
        assignLatin1(text, chars, writeNumberText(number, chars));
        return true;
    }
    case Kind::Text:
        return true;
    }
    return true;
}

QString ResultSet::textOfType(int i, int type) const {
    // As variantText(field(i)), without a QVariant for every field read.
    switch (type) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return NumberText(static_cast<double>(sqlite3_column_int64(m_stmt, i)));
    case SQLITE_FLOAT:
        return NumberText(sqlite3_column_double(m_stmt, i));
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i)),
                                 sqlite3_column_bytes(m_stmt, i));
    default:
        return variantText(field(i));
    }
}

// ---- Db ----

Db::Db(sqlite3* db, const QString& path) : m_db(db), m_path(path) {}

Db::~Db() {
    if (m_db)
        sqlite3_close_v2(m_db);
}

std::unique_ptr<Db> Db::openWith(const QString& path, const QString& password, int flags,
                                 bool probe, Db* (*make)(sqlite3*, const QString&)) {
    const QByteArray key = password.toUtf8();
    // A new file takes the pinned settings. An existing one may be older than
    // the pinning; a wrong password fails with both.
    std::vector<CipherSettings> candidates{CipherSettings::Pinned};
    if (!(flags & SQLITE_OPEN_CREATE) && !(CipherSettings::Legacy == CipherSettings::Pinned))
        candidates.push_back(CipherSettings::Legacy);
    sqlite3* raw = nullptr;
    CipherSettings used = CipherSettings::Pinned;
    int failedCode = SQLITE_OK;
    QString failedMessage;
    for (const CipherSettings& settings : candidates) {
        raw = connect(path, flags, key, settings);
        used = settings;
        sqlite3_busy_handler(raw, waitForLock, raw);
        // Keying never fails by itself; the first read shows whether the file
        // can be read with this password at all.
        const bool readable = !probe || sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master",
                                                     nullptr, nullptr, nullptr) == SQLITE_OK;
        endLockWait();
        if (readable)
            break;
        const int code = sqlite3_extended_errcode(raw);
        // "Not a database" is all that settings other than the file's own can
        // say; a more telling failure of the file's own settings (a file cut
        // short reads as malformed) is the one reported.
        if (failedCode == SQLITE_OK || (failedCode & 0xff) == SQLITE_NOTADB) {
            failedCode = code;
            failedMessage = lastMessage(raw);
        }
        sqlite3_close_v2(raw);
        raw = nullptr;
        // Another program's lock answers the same whatever the settings.
        if ((failedCode & 0xff) == SQLITE_BUSY)
            break;
    }
    if (!raw)
        throw DbError(DbError::General, openFailure(path, failedCode, failedMessage), failedCode);
    if (probe && !(flags & SQLITE_OPEN_CREATE)) {
        // A file cut short or damaged in the middle reads well at first and
        // fails later, in the middle of some change; it is refused here.
        const QString damage = integrityProblem(raw);
        endLockWait();
        if (!damage.isEmpty()) {
            const bool locked = damage == QLatin1String("database is locked");
            const QString why =
                locked
                    ? openFailure(path, SQLITE_BUSY, damage)
                    : QStringLiteral("The database file '%1' is damaged (%2).").arg(path, damage);
            sqlite3_close_v2(raw);
            throw DbError(DbError::General, why, locked ? SQLITE_BUSY : SQLITE_CORRUPT);
        }
    }
    sqlite3_exec(raw, "PRAGMA foreign_keys=OFF", nullptr, nullptr, nullptr);
    // Every page read from the file is decrypted and checked. The default
    // cache (2 MB) is smaller than a large register, so a pay run, which reads
    // the staff table three times and replaces a month of records, would
    // decrypt the same pages again and again. The cache grows only as pages
    // are read; its bound holds the register and a month's records of
    // 100,000 staff.
    sqlite3_exec(raw, "PRAGMA cache_size=-262144", nullptr, nullptr, nullptr);
    std::unique_ptr<Db> db(make(raw, path));
    db->m_password = password;
    db->m_cipher = used;
    return db;
}

std::unique_ptr<Db> Db::open(const QString& path, const QString& password) {
    if (!QFileInfo::exists(path))
        throw DbError(DbError::General, QStringLiteral("Could not find file '%1'.").arg(path),
                      SQLITE_CANTOPEN);
    if (!QFileInfo(path).isFile())
        throw DbError(DbError::General,
                      QStringLiteral("The database file '%1' is not an ordinary file: it is not a "
                                     "database of this program.")
                          .arg(path),
                      SQLITE_NOTADB);
    // The engine would take an empty file for a new database and write into it.
    if (QFileInfo(path).size() == 0)
        throw DbError(
            DbError::General,
            QStringLiteral("The database file '%1' is empty: it is not a database of this "
                           "program.")
                .arg(path),
            SQLITE_NOTADB);
    return openWith(path, password, SQLITE_OPEN_READWRITE, true,
                    [](sqlite3* d, const QString& p) { return new Db(d, p); });
}

std::unique_ptr<Db> Db::create(const QString& path, const QString& password) {
    if (QFileInfo::exists(path))
        throw DbError(DbError::General,
                      QStringLiteral("The database file '%1' already exists.").arg(path));
    if (!createOwnerOnly(path))
        throw DbError(DbError::General,
                      QStringLiteral("The database file '%1' cannot be made.").arg(path));
    return openWith(path, password, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, true,
                    [](sqlite3* d, const QString& p) { return new Db(d, p); });
}

long Db::errorNumberFor(const QString& message) {
    if (message.contains(QLatin1String("no such table"), Qt::CaseInsensitive))
        return DbError::NoSuchTable;
    if (message.contains(QLatin1String("has no column named"), Qt::CaseInsensitive) ||
        message.contains(QLatin1String("no such column"), Qt::CaseInsensitive) ||
        message.contains(QLatin1String("syntax error"), Qt::CaseInsensitive))
        return DbError::BadStatement;
    return DbError::General;
}

void Db::setBusyTimeout(int milliseconds) {
    g_busyTimeout = milliseconds;
}

int Db::busyTimeout() {
    return g_busyTimeout;
}

void Db::setLockWaitNotifier(LockWaitNotifier notifier) {
    g_lockWaitNotifier = std::move(notifier);
}

bool Db::isLockRefusal(const Failure& e) {
    if (dynamic_cast<const DbError*>(&e) == nullptr)
        return false;
    return (e.code() & 0xff) == SQLITE_BUSY || (e.code() & 0xff) == SQLITE_LOCKED;
}

void Db::fail(const QString& context) {
    const QString msg = failureText(m_db);
    const int code = sqlite3_extended_errcode(m_db);
    noteFailure(msg, code);
    throw DbError(errorNumberFor(msg),
                  context.isEmpty() ? msg : context + QLatin1String(": ") + msg, code);
}

sqlite3_stmt* Db::prepare(const QString& sql, const QVariantList& params) {
    checkTransaction();
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int prepared =
        sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, nullptr);
    endLockWait(); // reading the schema may wait
    if (prepared != SQLITE_OK)
        fail();
    if (sqlite3_bind_parameter_count(stmt) != params.size()) {
        sqlite3_finalize(stmt);
        throw DbError(DbError::General,
                      QStringLiteral("No value given for one or more required parameters."),
                      SQLITE_RANGE);
    }
    try {
        bindAll(m_db, stmt, params);
    } catch (...) {
        sqlite3_finalize(stmt);
        throw;
    }
    return stmt;
}

PreparedStatement::PreparedStatement(Db& db, const QString& sql) : m_db(db) {
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db.handle(), utf8.constData(), int(utf8.size()), &m_stmt, nullptr) !=
        SQLITE_OK) {
        const int code = sqlite3_extended_errcode(m_db.handle());
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        const QString msg = lastMessage(m_db.handle());
        throw DbError(Db::errorNumberFor(msg), msg, code);
    }
    // One buffer per parameter, kept from row to row and never moved: SQLite
    // reads bound text in place until the statement is reset, and nothing is
    // allocated per row.
    m_text.resize(sqlite3_bind_parameter_count(m_stmt));
}

PreparedStatement::~PreparedStatement() {
    sqlite3_finalize(m_stmt);
}

void PreparedStatement::run(const QVariantList& values) {
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    if (sqlite3_bind_parameter_count(m_stmt) != values.size())
        throw DbError(DbError::General,
                      QStringLiteral("No value given for one or more required parameters."),
                      SQLITE_RANGE);
    bindAll(m_db.handle(), m_stmt, values);
    run();
}

void PreparedStatement::bindChecked(int rc) {
    if (rc != SQLITE_OK)
        throw DbError(DbError::General, lastMessage(m_db.handle()),
                      sqlite3_extended_errcode(m_db.handle()));
}

void PreparedStatement::bind(int position, double value) {
    bindChecked(sqlite3_bind_double(m_stmt, position, value));
}

void PreparedStatement::bind(int position, const QString& text) {
    std::string& buffer = textBuffer(position);
    buffer.resize(text.size());
    if (!narrowAscii(text, buffer.data())) {
        const QByteArray utf8 = text.toUtf8();
        buffer.assign(utf8.constData(), utf8.size());
    }
    bindBuffer(position);
}

void PreparedStatement::bindUtf8(int position, const char* text, qsizetype size) {
    textBuffer(position).assign(text, size);
    bindBuffer(position);
}

void PreparedStatement::bindStatic(int position, const char* text, qsizetype size) {
    bindChecked(sqlite3_bind_text(m_stmt, position, text, int(size), SQLITE_STATIC));
}

void PreparedStatement::bindBuffer(int position) {
    const std::string& buffer = m_text[position - 1];
    bindChecked(
        sqlite3_bind_text(m_stmt, position, buffer.data(), int(buffer.size()), SQLITE_STATIC));
}

std::string& PreparedStatement::textBuffer(int position) {
    if (position < 1 || size_t(position) > m_text.size())
        bindChecked(sqlite3_bind_null(m_stmt, position)); // fails with SQLite's own message
    return m_text[position - 1];
}

void PreparedStatement::run() {
    m_db.checkTransaction();
    const int rc = sqlite3_step(m_stmt);
    endLockWait();
    // The step's own message; reset would replace it with a generic one.
    const QString msg = rc == SQLITE_DONE ? QString() : failureText(m_db.handle());
    const int code = sqlite3_extended_errcode(m_db.handle());
    // Ready for the next values; a parameter not bound again is Null.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    if (rc != SQLITE_DONE) {
        m_db.noteFailure(msg, code);
        throw DbError(Db::errorNumberFor(msg), msg, code);
    }
}

void Db::insertRow(const QString& table, const QStringList& columns, const QVariantList& values) {
    const auto quoted = [](QString name) {
        return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) +
               QLatin1Char('"');
    };
    QStringList names;
    QStringList marks;
    for (const QString& c : columns) {
        names << quoted(c);
        marks << QStringLiteral("?");
    }
    execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(quoted(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            values);
}

int Db::execute(const QString& sql, const QVariantList& params) {
    sqlite3_stmt* stmt = prepare(sql, params);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    endLockWait();
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        fail();
    return sqlite3_changes(m_db);
}

ResultSet Db::query(const QString& sql, const QVariantList& params) {
    return ResultSet(m_db, prepare(sql, params));
}

QVariant Db::scalar(const QString& sql, const QVariantList& params) {
    ResultSet rs = query(sql, params);
    if (rs.eof())
        return {};
    return rs.field(0);
}

bool Db::tableExists(const QString& table) {
    return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND "
                                 "name=? COLLATE NOCASE"),
                  {table})
               .toInt() > 0;
}

bool Db::columnExists(const QString& table, const QString& column) {
    if (!tableExists(table))
        return false;
    // PRAGMA takes no bound parameters; the table name is checked to exist above
    // and quoted as an identifier.
    QString quoted = table;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    ResultSet rs = query(QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted));
    for (; !rs.eof(); rs.next())
        if (rs.text(QStringLiteral("name")).compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void Db::checkTransaction() {
    // Outside a transaction of ours the engine commits each statement by
    // itself; inside one, that means it gave the transaction up after a
    // failure, and nothing more may be written as if it were still open.
    if (m_depth > 0 && (m_undone || sqlite3_get_autocommit(m_db)))
        failUndone();
}

void Db::failUndone() {
    m_undone = true;
    QString why =
        m_lastFailure.isEmpty() ? QStringLiteral("The database stopped the change") : m_lastFailure;
    if (!why.endsWith(QLatin1Char('.')))
        why += QLatin1Char('.');
    throw DbError(errorNumberFor(why), why + QStringLiteral(" Nothing of this change was stored."),
                  m_lastFailure.isEmpty() ? 0 : m_lastCode);
}

void Db::begin() {
    if (m_depth == 0) {
        m_undone = false;
        execute(QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        execute(QStringLiteral("SAVEPOINT tm_sp%1").arg(m_depth));
    }
    ++m_depth;
}

void Db::commit() {
    if (m_depth == 0)
        return;
    if (m_depth == 1 && (m_undone || sqlite3_get_autocommit(m_db))) {
        m_depth = 0; // the engine has already ended it
        failUndone();
    }
    checkTransaction();
    if (m_depth > 1) {
        // A failed release leaves the savepoint for the caller's rollback.
        execute(QStringLiteral("RELEASE tm_sp%1").arg(m_depth - 1));
        --m_depth;
        return;
    }
    const int rc = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    endLockWait();
    if (rc == SQLITE_OK) {
        m_depth = 0;
        return;
    }
    // The engine keeps the transaction open after a refused COMMIT; it is
    // rolled back here so that later writes are not held in it and lost.
    const QString msg = failureText(m_db);
    const int code = sqlite3_extended_errcode(m_db);
    noteFailure(msg, code);
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_depth = 0;
    m_undone = false;
    throw DbError(errorNumberFor(msg),
                  QStringLiteral("The change could not be stored and was undone: %1").arg(msg),
                  code);
}

void Db::rollback() {
    if (m_depth == 0)
        return;
    --m_depth;
    if (m_undone || sqlite3_get_autocommit(m_db)) {
        // Already undone by the engine; only the outermost level ends it.
        m_undone = m_depth > 0;
        return;
    }
    if (m_depth == 0) {
        execute(QStringLiteral("ROLLBACK"));
    } else {
        execute(QStringLiteral("ROLLBACK TO tm_sp%1").arg(m_depth));
        execute(QStringLiteral("RELEASE tm_sp%1").arg(m_depth));
    }
}

void Db::backupTo(const QString& path) {
    // The copy is made by SQLite's online backup into a file keyed like ours,
    // so it is consistent while the program has the database open.
    sqlite3* dest = nullptr;
    if (!createOwnerOnly(path))
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray p = path.toUtf8();
    if (sqlite3_open_v2(p.constData(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        const QString msg = dest ? lastMessage(dest) : QString();
        const int code = dest ? sqlite3_extended_errcode(dest) : SQLITE_NOMEM;
        if (dest)
            sqlite3_close_v2(dest);
        throw DbError(DbError::General, QStringLiteral("Could not write the backup: %1").arg(msg),
                      code);
    }
    // SQLCipher copies pages only between databases of the same key and
    // settings; the copy then opens as the database does.
    if (!keyWith(dest, m_password.toUtf8(), m_cipher)) {
        const int code = sqlite3_extended_errcode(dest);
        sqlite3_close_v2(dest);
        throw DbError(DbError::General, QStringLiteral("Could not key the backup."), code);
    }
    sqlite3_backup* b = sqlite3_backup_init(dest, "main", m_db, "main");
    if (!b) {
        const QString msg = lastMessage(dest);
        const int code = sqlite3_extended_errcode(dest);
        sqlite3_close_v2(dest);
        throw DbError(DbError::General, QStringLiteral("Could not write the backup: %1").arg(msg),
                      code);
    }
    const int rc = sqlite3_backup_step(b, -1);
    endLockWait();
    sqlite3_backup_finish(b);
    const QString msg = lastMessage(dest);
    sqlite3_close_v2(dest);
    if (rc != SQLITE_DONE)
        throw DbError(DbError::General, QStringLiteral("Could not write the backup: %1").arg(msg),
                      rc);
}

QString Db::noCaseKey(const QString& text) {
    QString key = text;
    for (QChar& c : key)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return key;
}

QVariant Db::strictNumber(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        throw DbError(DbError::General,
                      QStringLiteral("Data type mismatch in criteria expression."),
                      SQLITE_MISMATCH);
    // "NaN" and "inf" read as numbers here, but the engine stores NaN as Null
    // and no sum of such values means anything.
    return QVariant(CheckedAmount(v));
}
