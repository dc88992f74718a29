#include "welfare/StoredHeader.h"

#include "platform/Db.h"
#include "store/Lookups.h"

#include <optional>

namespace StoredHeader {

QString settingKey(Key key) {
    switch (key) {
    case Key::WelfareDeposit:
        return QStringLiteral("WELFAREDEPOSIT");
    case Key::BankCode:
        return QStringLiteral("BANKCODE");
    case Key::VoucherNo:
        return QStringLiteral("VOUCHERNO");
    case Key::DarbandiCount:
        return QStringLiteral("DARBANDICOUNT");
    case Key::KhaliCount:
        return QStringLiteral("KHALICOUNT");
    case Key::Year:
        break;
    }
    return QString();
}

namespace {

std::optional<QString> firstText(ResultSet rs) {
    if (rs.eof())
        return std::nullopt;
    return rs.text(0);
}

} // namespace

void load(Db& db, std::initializer_list<Key> keys,
          const std::function<void(Key, const QString&)>& apply) {
    for (Key key : keys) {
        const std::optional<QString> value =
            key == Key::Year
                ? GetDefaultYear(db)
                : firstText(db.query(
                      QStringLiteral("SELECT MANVALUE FROM tbl_DefaultValue WHERE SIRSHAK = ?"),
                      {settingKey(key)}));
        if (value)
            apply(key, *value);
    }
}

} // namespace StoredHeader
