#pragma once

#include <QString>

// Start-up: opens the connection on the database file of the data folder with
// the password setting and reads the office code and English office name.
// Throws DbError (missing file, wrong password, failed query).
void Main();
