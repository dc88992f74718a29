#pragma once

#include <QString>

class Db;

// The users of tbl_User. Passwords are kept as salted slow hashes of the
// case-folded password: the old engine compared passwords without letter case,
// and users' passwords must keep working as they always did. A stored
// clear-text password (an older file) is accepted once and rewritten as a hash.
namespace Users {

struct Outcome {
    bool ok = false;
    QString message; // what the window shows; never holds a password
};

// The built-in administrator, whose login shows the administrator's menu
// entries.
inline constexpr const char* AdminName = "admin";

// Whether a name typed at the login names the stored user: the typed name
// trimmed, letters A to Z without case, as tbl_User's UserName column compares
// (COLLATE NOCASE).
bool sameUser(const QString& typedName, const QString& storedName);
// Whether the name typed at the login is the administrator's: the comparison
// that let the user in.
bool isAdministrator(const QString& typedName);

// The login's query: true when a row has the trimmed name and password.
bool authenticate(Db& d, const QString& userName, const QString& password);

// Creating a user; the checks run in the window's order on the texts as typed.
Outcome createUser(Db& d, const QString& userName, const QString& password, const QString& confirm);

// Changing a password. wrongOld tells the window to empty its boxes.
struct ChangeOutcome : Outcome {
    bool wrongOld = false;
};
ChangeOutcome changePassword(Db& d, const QString& userName, const QString& oldPassword,
                             const QString& newPassword, const QString& confirm);

// Creates the built-in "admin" with the default password setting when absent.
Outcome createAdmin(Db& d);

// The stored form of a password.
QString storedForm(const QString& password);
// Whether a stored value (hash or old clear text) matches a typed password.
bool matches(const QString& stored, const QString& password);

} // namespace Users
