/*
 * Checks and stores the rows of tbl_User. Passwords are case-folded before PasswordHash hashes or
 * verifies them. Names are compared with only A to Z lowered. authenticate and changePassword both
 * go through matchingRows, which reads every named row, compares in code and rewrites matching
 * clear-text passwords as hashes as a side effect. createUser and createAdmin insert new rows
 * after their own checks.
 */
#include "app/Users.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/PasswordHash.h"
#include "platform/Settings.h"

#include <QList>

namespace {

// Full Unicode case folding is used for passwords, unlike nocase, which is used for names.
QString fold(const QString& s) {
    return s.toCaseFolded();
}

// SQLite's NOCASE: only A to Z have a case.
QString nocase(QString s) {
    // Only ASCII capitals change: "ÄB" becomes "Äb".
    for (QChar& c : s)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return s;
}

// Rows of this name whose password matches; old clear-text rows that match are
// rewritten as hashes on the way.
int matchingRows(Db& d, const QString& name, const QString& password) {
    struct Row {
        qint64 id;
        QString stored;
    };
    QList<Row> rows;
    {
        // The name is compared here, by the one comparison the administrator
        // is recognised by too.
        ResultSet rs = d.query(QStringLiteral(
            "SELECT rowid, UserName, UserPassword FROM tbl_User WHERE UserName IS NOT NULL"));
        // The name filter runs in code, not in SQL. Only the typed name is trimmed, so a stored
        // name with blanks around it never matches.
        for (; !rs.eof(); rs.next())
            if (Users::sameUser(name, rs.text(1)))
                rows.push_back({rs.field(0).toLongLong(), rs.text(2)});
    }
    int found = 0;
    for (const Row& r : rows) {
        if (!Users::matches(r.stored, password))
            continue;
        // Each matching row counts, so two rows with the same name and password give 2.
        ++found;
        // The rewrite hashes the folded typed password; since it matched the folded clear text,
        // the same login still matches afterwards.
        if (!PasswordHash::isHash(r.stored))
            d.execute(QStringLiteral("UPDATE tbl_User SET UserPassword=? WHERE rowid=?"),
                      {Users::storedForm(password), r.id});
    }
    return found;
}

} // namespace

namespace Users {

QString storedForm(const QString& password) {
    return PasswordHash::hash(fold(password));
}

bool matches(const QString& stored, const QString& password) {
    if (PasswordHash::isHash(stored))
        return PasswordHash::verify(stored, fold(password));
    // Clear text is compared folded on both sides, so a stored "Secret" matches a typed "SECRET".
    return fold(stored) == fold(password);
}

bool sameUser(const QString& typedName, const QString& storedName) {
    return nocase(Trim(typedName)) == nocase(storedName);
}

bool isAdministrator(const QString& typedName) {
    return sameUser(typedName, QLatin1String(AdminName));
}

bool authenticate(Db& d, const QString& userName, const QString& password) {
    // Both texts are trimmed here, so a password typed as " abc " logs in as "abc".
    return matchingRows(d, Trim(userName), Trim(password)) > 0;
}

Outcome createUser(Db& d, const QString& userName, const QString& password,
                   const QString& confirm) {
    // These checks run on the untrimmed texts, in order, and the first one that fails returns.
    if (userName.isEmpty())
        return {false, QStringLiteral("Please enter username")};
    if (password.isEmpty())
        return {false, QStringLiteral("Please enter password")};
    if (confirm != password)
        return {false, QStringLiteral("Confirm Password does not match with password value")};
    const QString name = Trim(userName);
    // The duplicate check uses the trimmed name.
    if (d.scalar(QStringLiteral("SELECT count(*) FROM tbl_User WHERE UserName=?"), {name}).toInt() >
        0)
        return {false, QStringLiteral("Already Created User")};
    d.execute(QStringLiteral("INSERT INTO tbl_User (UserName, UserPassword) VALUES (?, ?)"),
              {name, storedForm(Trim(password))});
    return {true, QStringLiteral("User ") + name + QStringLiteral(" Successfully Created")};
}

ChangeOutcome changePassword(Db& d, const QString& userName, const QString& oldPassword,
                             const QString& newPassword, const QString& confirm) {
    ChangeOutcome out;
    const QString name = Trim(userName);
    // A match on a clear-text row also rewrites that row as a hash, even when a later check
    // refuses the change.
    if (matchingRows(d, name, Trim(oldPassword)) == 0) {
        out.wrongOld = true;
        out.message = QStringLiteral("Wrong UserName/Password");
        return out;
    }
    // The login trims what is typed: a new password of blanks would open it
    // with no password at all.
    if (Trim(newPassword).isEmpty()) {
        out.message = QStringLiteral("Please enter password");
        return out;
    }
    if (Trim(confirm) != Trim(newPassword)) {
        out.message = QStringLiteral("Please re-confirm your password");
        return out;
    }
    // Every row that the UPDATE's name comparison selects gets the new hash.
    d.execute(QStringLiteral("UPDATE tbl_User SET UserPassword=? WHERE UserName=?"),
              {storedForm(Trim(newPassword)), name});
    out.ok = true;
    out.message = QStringLiteral("Updated Successfully");
    return out;
}

Outcome createAdmin(Db& d) {
    // The check is SQL equality with the literal 'admin'.
    if (d.scalar(QStringLiteral("SELECT count(*) FROM tbl_User WHERE UserName='admin'")).toInt() >
        0)
        return {false, QStringLiteral("You already have admin user.")};
    // The setting holds a hash once an office has changed it; until then the default.
    const QString setting = Settings::value(Settings::AdminDefaultPassword,
                                            QLatin1String(Settings::AdminDefaultPasswordDefault));
    // A setting that is already a hash is stored as it stands; a clear one is folded and hashed,
    // but not trimmed.
    const QString stored = PasswordHash::isHash(setting) ? setting : storedForm(setting);
    d.execute(QStringLiteral("INSERT INTO tbl_User (UserName, UserPassword) VALUES ('admin', ?)"),
              {stored});
    return {true, QStringLiteral("Your admin user is created with default password") +
                      QStringLiteral(". Please change this password for your security purpose")};
}

} // namespace Users
