#pragma once

#include <QString>
#include <QVariant>
#include <QtTest>

// The ration rule's cases, shared by the tests of the payment sheet and of the
// pay row, so both are held to the same table. A Null stored value is an
// invalid QVariant. The employee's station is HUMLA, whose rate is
// `stationRate` (HUMLA is not listed when the rate is negative); a split
// stored for the month is one place row of the employee. The month is Ashar
// ("c;f/", "03") of 2081.
struct RationCase {
    QVariant skaj;
    QVariant rationDay;
    QVariant rationAmt;
    QVariant chutrasan;
    double monthDays = 30;
    double officeRate = 15;
    double stationRate = 150;
    bool split = false;
    QString days;   // the days shown
    QString rate;   // the rate shown (the sheet only)
    QString amount; // the amount shown
};
Q_DECLARE_METATYPE(RationCase)

inline void addRationCases() {
    QTest::addColumn<RationCase>("c");
    const QVariant null;
    auto row = [](const char* name, RationCase c) { QTest::newRow(name) << c; };
    // At the office.
    row("office own days", {"0", "20", "0", 0, 30, 15, 150, false, "20", "15", "300.00"});
    row("office split month", {"0", "20", "12.5", 0, 30, 15, 150, true, "20", "12.5", "250.00"});
    row("office days above the month",
        {"0", "40", "0", 0, 30, 15, 150, false, "30", "15", "450.00"});
    row("office days 0 with a split",
        {"0", "0", "12.5", 0, 30, 15, 150, true, "30", "15", "450.00"});
    row("office days null", {"0", null, "12.5", 0, 30, 15, 150, true, "30", "15", "450.00"});
    row("office days empty text", {"0", "", "0", 0, 30, 15, 150, false, "30", "15", "450.00"});
    row("office days with letters",
        {"0", "20abc", "0", 0, 30, 17.5, 150, false, "20", "17.5", "350.00"});
    row("office half days", {"0", "2.5", "0", 0, 30, 15, 150, false, "2.5", "15", "37.50"});
    row("office days equal the month",
        {"0", "32", "0", 0, 32, 175, 150, false, "32", "175", "5600.00"});
    // Deputation by skaj.
    row("deputation stored days",
        {"1", "40", "12.50", 0, 30, 15, 150, false, "40", "12.50", "6000.00"});
    row("deputation month days", {"1", "0", "12", 0, 30, 15, 150, false, "30", "12", "4500.00"});
    row("deputation skaj 1.4", {"1.4", "20", "9", 0, 30, 15, 150, false, "20", "9", "3000.00"});
    row("office skaj 0.5", {"0.5", "20", "9", 0, 30, 15, 150, false, "20", "15", "300.00"});
    row("deputation skaj null", {null, "20", "9", 0, 30, 15, 150, false, "20", "9", "3000.00"});
    row("came in skaj 2", {"2", "20", "9", 0, 30, 15, 150, false, "20", "15", "300.00"});
    row("deputation unlisted station", {"1", "20", "9", 0, 30, 15, -1, false, "20", "9", "0.00"});
    row("deputation rate null", {"1", null, null, 0, 30, 15, 150, false, "30", "", "4500.00"});
    // Arrears.
    row("arrears on deputation", {"1", "60", "10", 1, 30, 15, 150, false, "60", "10", "600.00"});
    row("arrears at the office", {"0", "60", "10", 1, 30, 15, 150, true, "60", "10", "600.00"});
    row("arrears null", {"0", "20", "10", null, 30, 15, 150, false, "20", "15", "300.00"});
    row("arrears 2", {"0", "20", "10", 2, 30, 15, 150, false, "20", "15", "300.00"});
}
