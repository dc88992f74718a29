/*
 * Holds every statement on tbl_DefaultValue, tbl_DefaultYear and tbl_MahangiBhatta. Keyed settings
 * all go through keyName() and a shared WHERE clause that ignores case. The setters only update in
 * place and report the rows changed, while insert() and insertIfMissing() add rows. The two
 * single-row tables are replaced whole inside a transaction.
 */
#include "store/StoredSettings.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"

#include <QStringList>

namespace StoredSettings {

QString keyName(Key key) {
    switch (key) {
    case Key::ThirtyDaysRule:
        return QStringLiteral("THIRTYDAYSRULE");
    case Key::MahangiBhatta:
        return QStringLiteral("MAHANGIBHATTA");
    case Key::SportsPer:
        return QStringLiteral("SPORTSPER");
    case Key::WelfareDeposit:
        return QStringLiteral("WELFAREDEPOSIT");
    case Key::DarbandiCount:
        return QStringLiteral("DARBANDICOUNT");
    case Key::KhaliCount:
        return QStringLiteral("KHALICOUNT");
    case Key::VoucherNo:
        return QStringLiteral("VOUCHERNO");
    case Key::BankCode:
        return QStringLiteral("BANKCODE");
    case Key::Nirbrittibharan:
        return QStringLiteral("NIRBRITTIBHARAN");
    }
    return QString();
}

namespace {

// Said here as well as by the column, so that a file whose column compares
// with case still finds its keys.
const QString kWhereKey = QStringLiteral(" WHERE SIRSHAK = ? COLLATE NOCASE");

// The key is appended after the caller's values to match the order of the ? marks: the SET marks
// come first, then the WHERE mark.
int update(Db& db, const QString& assignments, QVariantList params, Key key) {
    params << keyName(key);
    return db.execute(QStringLiteral("UPDATE tbl_DefaultValue SET ") + assignments + kWhereKey,
                      params);
}

// Switches are stored as 1 or 0, which GetCheckValue reads back as ticked or not.
QVariant switchValue(bool on) {
    return on ? 1 : 0;
}

} // namespace

std::optional<Setting> read(Db& db, Key key) {
    ResultSet rs =
        db.query(QStringLiteral("SELECT DEFAULTVALUE, MANVALUE FROM tbl_DefaultValue") + kWhereKey,
                 {keyName(key)});
    if (rs.eof())
        return std::nullopt;
    // The flag stays a raw QVariant so callers can tell Null apart from 0; the value is read as
    // text.
    return Setting{rs.field(0), rs.text(1)};
}

bool exists(Db& db, Key key) {
    return read(db, key).has_value();
}

std::optional<QString> value(Db& db, Key key) {
    if (auto s = read(db, key))
        return s->value;
    return std::nullopt;
}

int setSwitch(Db& db, Key key, bool on) {
    return update(db, QStringLiteral("DEFAULTVALUE = ?"), {switchValue(on)}, key);
}

int setValue(Db& db, Key key, const QString& value) {
    return update(db, QStringLiteral("MANVALUE = ?"), {value}, key);
}

int set(Db& db, Key key, bool on, const QString& value) {
    return update(db, QStringLiteral("DEFAULTVALUE = ?, MANVALUE = ?"), {switchValue(on), value},
                  key);
}

// Only the given columns are named in the insert, so a switch or value left out is not set by this
// statement.
void insert(Db& db, Key key, std::optional<bool> on, const std::optional<QString>& value) {
    QStringList columns{QStringLiteral("SIRSHAK")};
    QVariantList values{keyName(key)};
    if (on) {
        columns << QStringLiteral("DEFAULTVALUE");
        values << switchValue(*on);
    }
    if (value) {
        columns << QStringLiteral("MANVALUE");
        values << *value;
    }
    db.insertRow(QStringLiteral("tbl_DefaultValue"), columns, values);
}

// An existing row is left as it is, whatever it holds, and false is returned; otherwise a row is
// inserted with its switch only.
bool insertIfMissing(Db& db, Key key, bool on) {
    if (exists(db, key))
        return false;
    insert(db, key, on);
    return true;
}

std::optional<QString> defaultYear(Db& db) {
    ResultSet rs = db.query(QStringLiteral("SELECT YEARVALUE FROM tbl_DefaultYear"));
    if (rs.eof())
        return std::nullopt;
    return rs.text(0);
}

// Uses the same conversion as NumberTextOf, so the stored year is the number the typed text begins
// with.
QString defaultYearText(const QString& typed) {
    return NumberText(Val(typed));
}

// The two single-row tables are rewritten whole, their one value given by
// position; a failed insert keeps the row that was there.
void storeDefaultYear(Db& db, const QString& typed) {
    Transaction t(db);
    db.execute(QStringLiteral("DELETE FROM tbl_DefaultYear"));
    db.execute(QStringLiteral("INSERT INTO tbl_DefaultYear VALUES (?)"), {defaultYearText(typed)});
    t.commit();
}

LookupValue dearnessAllowance(Db& db) {
    // Reads only the first row; storeDearnessAllowance keeps the table to that one row.
    ResultSet rs = db.query(QStringLiteral("SELECT MahangiBhatta FROM tbl_MahangiBhatta"));
    if (rs.eof())
        return LookupValue::empty();
    return LookupValue::of(rs.field(0));
}

std::optional<QString> dearnessAllowanceText(Db& db) {
    const LookupValue v = dearnessAllowance(db);
    // No row gives nothing, while a Null amount still reaches text() and comes back as empty text.
    if (v.isEmpty())
        return std::nullopt;
    return v.text();
}

void storeDearnessAllowance(Db& db, double amount) {
    Transaction t(db);
    db.execute(QStringLiteral("DELETE FROM tbl_MahangiBhatta"));
    db.execute(QStringLiteral("INSERT INTO tbl_MahangiBhatta VALUES (?)"), {amount});
    t.commit();
}

} // namespace StoredSettings
