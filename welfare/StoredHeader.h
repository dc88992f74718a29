#pragma once

#include <QString>
#include <functional>
#include <initializer_list>

class Db;

// The values the welfare statements restore into their boxes when they open:
// the last pay year used and the settings the deposit fetch stores.
namespace StoredHeader {

enum class Key {
    Year,           // the default year
    WelfareDeposit, // the values of the named settings of the same names
    BankCode,
    VoucherNo,
    DarbandiCount,
    KhaliCount
};

// Reads the keys in the order given and hands each value that is stored (Null
// read as empty text) to `apply` before reading the next; a key without a row
// gives nothing, so its box keeps what it shows. A failing read throws
// DbError, leaving the values applied before it in place.
void load(Db& db, std::initializer_list<Key> keys,
          const std::function<void(Key, const QString&)>& apply);

} // namespace StoredHeader
