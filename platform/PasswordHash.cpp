/*
 * Wraps libsodium's Argon2 string hashes: hash() and verify() start the library through ensureInit
 * and then call crypto_pwhash_str or crypto_pwhash_str_verify, whose strings carry their own salt
 * and cost settings. A file-wide flag, set by setCheap, picks the minimum or the interactive cost
 * for every later hash. verify uses the cost written in the stored string.
 */
#include "platform/PasswordHash.h"

#include "platform/ProgramError.h"

#include <QRegularExpression>
#include <sodium.h>

namespace {
bool g_cheap = false;

void ensureInit() {
    // sodium_init runs only on the first call and its result is kept, so a failed start throws on
    // every later call as well.
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw ProgramError(QStringLiteral("The password library could not start."));
}
} // namespace

namespace PasswordHash {

QString hash(const QString& password) {
    ensureInit();
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const unsigned long long ops =
        g_cheap ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = g_cheap ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()), ops,
                          mem) != 0)
        throw ProgramError(QStringLiteral("Out of memory while hashing a password."));
    return QString::fromLatin1(out);
}

bool verify(const QString& stored, const QString& password) {
    ensureInit();
    // A stored value that does not start with $argon2 is refused here instead of being handed to
    // the library.
    if (!isHash(stored))
        return false;
    const QByteArray h = stored.toLatin1();
    const QByteArray pw = password.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(),
                                    static_cast<unsigned long long>(pw.size())) == 0;
}

bool isHash(const QString& stored) {
    return stored.startsWith(QLatin1String("$argon2"));
}

bool isWholeHash(const QString& value) {
    // Argon2id's parameters, then a 16-byte salt and a 32-byte hash in
    // unpadded base64.
    static const QRegularExpression written(QRegularExpression::anchoredPattern(
        QStringLiteral("\\$argon2id\\$v=\\d+\\$m=\\d+,t=\\d+,p=\\d+"
                       "\\$[A-Za-z0-9+/]{22}\\$[A-Za-z0-9+/]{43}")));
    return written.match(value).hasMatch();
}

void setCheap(bool cheap) {
    g_cheap = cheap;
}

} // namespace PasswordHash
