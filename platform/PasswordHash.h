#pragma once

#include <QString>

// Salted slow hashes for passwords that are only ever checked.
namespace PasswordHash {

QString hash(const QString& password);
bool verify(const QString& stored, const QString& password);
// A stored value that is a hash of ours (not an old clear-text password).
bool isHash(const QString& stored);
// A value that is exactly such a hash as hash() writes it: nothing before or
// after it.
bool isWholeHash(const QString& value);

// Tests make thousands of hashes; they use the cheapest settings.
void setCheap(bool cheap);

} // namespace PasswordHash
