#pragma once

#include <QString>

class Db;

namespace Schema {

// Creates every table the shipped database holds, with its required rows.
void createShipped(Db& db);

// Makes the shipped database file (encrypted with the password).
void makeShippedDatabase(const QString& path, const QString& password);

} // namespace Schema
