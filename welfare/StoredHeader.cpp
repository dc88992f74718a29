/*
 * Reads the stored header values for the keys asked for, in the order given, and passes each value
 * found to apply. Every key but Year maps to a named setting; Year comes from the stored default
 * year.
 */
#include "welfare/StoredHeader.h"

#include "store/StoredSettings.h"

#include <optional>

namespace StoredHeader {

namespace {

// The named setting of a key; nothing for the year.
std::optional<StoredSettings::Key> settingKey(Key key) {
    using S = StoredSettings::Key;
    switch (key) {
    case Key::WelfareDeposit:
        return S::WelfareDeposit;
    case Key::BankCode:
        return S::BankCode;
    case Key::VoucherNo:
        return S::VoucherNo;
    case Key::DarbandiCount:
        return S::DarbandiCount;
    case Key::KhaliCount:
        return S::KhaliCount;
    case Key::Year:
        break;
    }
    // Year has no named setting, so the caller falls back to defaultYear.
    return std::nullopt;
}

} // namespace

void load(Db& db, std::initializer_list<Key> keys,
          const std::function<void(Key, const QString&)>& apply) {
    for (Key key : keys) {
        const auto setting = settingKey(key);
        const std::optional<QString> value =
            setting ? StoredSettings::value(db, *setting) : StoredSettings::defaultYear(db);
        // A key with no stored value is skipped, and apply is not called for it.
        if (value)
            apply(key, *value);
    }
}

} // namespace StoredHeader
