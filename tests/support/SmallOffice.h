#pragma once

#include <QString>

// The small office the register's tax is tried on: the thirty-day rule, a
// daily ration rate of 60, three posts priced by scale and grade rate and
// one with a grade rate only, and staff on 30, 15 and 1 days, each stored
// with the figures of its days (TestRows' insertRegisterRecord) and ration
// left to the office.
namespace SmallOffice {

inline const QString Officer = QStringLiteral("clws[t");  // 36610, 1220 a grade step
inline const QString Assistant = QStringLiteral(";xfos"); // 21330, 711 a grade step
inline const QString Helper = QStringLiteral("ufF8L");    // 31570, 900 a grade step
inline const QString NoScale = QStringLiteral("vf=l;");   // no scale row, 500 a grade step

// Anil: the officer with two steps and a one-percent tax left by a
// computation, on 30 days.
constexpr int ThirtyDays = 2;
// Chandra: the assistant with three steps and a technical grade of 1200, on
// 15 days.
constexpr int FifteenDays = 3;
// Dipa: the helper with one step, on 1 day.
constexpr int OneDay = 4;
constexpr int OwnSalary = 5;  // 15 days of a post without a scale row
constexpr int HandSalary = 6; // 30 days of a salary typed by hand

// Adds the posts and the staff to the test database, whose office record
// and branch `branch` are there; the office's ration rate becomes 60.
void add(const QString& branch);

} // namespace SmallOffice
