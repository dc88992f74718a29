/*
 * Lists the ration rule's expected results as data-driven QtTest rows: a test calls addRationCases
 * from its data function and fetches each row's RationCase from column c. Each case gives stored
 * values and rates as inputs, and the days, rate and amount text the output should show. In the
 * table the amount is the days shown times the rate applied. That rate is the office rate or the
 * split's rate at the office, the station rate on deputation, and the stored rate in arrears.
 */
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
    // Stored deputation marker: the table treats 1, 1.4 and null as deputation, and 0, 0.5 and 2
    // as at the office.
    QVariant skaj;
    // Stored days: capped at monthDays at the office outside arrears; null, empty text or 0 fall
    // back to the whole month.
    QVariant rationDay;
    // Stored rate: shown as stored on deputation and in arrears. At the office it is shown only
    // with a split and stored days above 0.
    QVariant rationAmt;
    // Arrears marker; defaults to 0, no arrears.
    QVariant chutrasan = 0;
    // Days in the month: both the cap on office days and the fallback when days are missing.
    double monthDays = 30;
    // Rate applied at the office without a split, and also with one when days fall back to the
    // month.
    double officeRate = 15;
    double stationRate = 150;
    bool split = false;
    QString days;   // the days shown
    QString rate;   // the rate shown (the sheet only)
    QString amount; // the amount shown
};
// Registers the struct with Qt's meta-type system so QTest can hold it in a column and QFETCH can
// read it back.
Q_DECLARE_METATYPE(RationCase)

inline void addRationCases() {
    // Tests fetch the case by this column name.
    QTest::addColumn<RationCase>("c");
    const QVariant null;
    // Takes the case by value so each designated-initializer list fills a fresh RationCase; fields
    // it leaves out keep their defaults.
    auto row = [](const char* name, RationCase c) { QTest::newRow(name) << c; };
    // At the office.
    row("office own days", {.skaj = "0",
                            .rationDay = "20",
                            .rationAmt = "0",
                            .days = "20",
                            .rate = "15",
                            .amount = "300.00"});
    // 20 days at the split's 12.5 instead of the office's 15: 20 × 12.5 = 250.
    row("office split month", {.skaj = "0",
                               .rationDay = "20",
                               .rationAmt = "12.5",
                               .split = true,
                               .days = "20",
                               .rate = "12.5",
                               .amount = "250.00"});
    // 40 stored days are capped at the 30-day month: 30 × 15 = 450.
    row("office days above the month", {.skaj = "0",
                                        .rationDay = "40",
                                        .rationAmt = "0",
                                        .days = "30",
                                        .rate = "15",
                                        .amount = "450.00"});
    // Days 0 mean the whole month, and then the office rate applies even with a split: 30 × 15 =
    // 450.
    row("office days 0 with a split", {.skaj = "0",
                                       .rationDay = "0",
                                       .rationAmt = "12.5",
                                       .split = true,
                                       .days = "30",
                                       .rate = "15",
                                       .amount = "450.00"});
    // Null days behave like 0 days.
    row("office days null", {.skaj = "0",
                             .rationDay = null,
                             .rationAmt = "12.5",
                             .split = true,
                             .days = "30",
                             .rate = "15",
                             .amount = "450.00"});
    // Empty text also falls back to the whole month.
    row("office days empty text", {.skaj = "0",
                                   .rationDay = "",
                                   .rationAmt = "0",
                                   .days = "30",
                                   .rate = "15",
                                   .amount = "450.00"});
    // Only the leading number of the text counts, and the rate comes from officeRate: 20 × 17.5 =
    // 350.
    row("office days with letters", {.skaj = "0",
                                     .rationDay = "20abc",
                                     .rationAmt = "0",
                                     .officeRate = 17.5,
                                     .days = "20",
                                     .rate = "17.5",
                                     .amount = "350.00"});
    // Fractional days are kept: 2.5 × 15 = 37.50.
    row("office half days", {.skaj = "0",
                             .rationDay = "2.5",
                             .rationAmt = "0",
                             .days = "2.5",
                             .rate = "15",
                             .amount = "37.50"});
    // A 32-day month lets 32 days through uncapped: 32 × 175 = 5600.
    row("office days equal the month", {.skaj = "0",
                                        .rationDay = "32",
                                        .rationAmt = "0",
                                        .monthDays = 32,
                                        .officeRate = 175,
                                        .days = "32",
                                        .rate = "175",
                                        .amount = "5600.00"});
    // Stored days equal to the month's are the employee's own: the split's
    // average rate applies, not the office rate.
    row("office days equal the month with a split", {.skaj = "0",
                                                     .rationDay = "30",
                                                     .rationAmt = "12.5",
                                                     .split = true,
                                                     .days = "30",
                                                     .rate = "12.5",
                                                     .amount = "375.00"});
    // Deputation by skaj.
    row("deputation stored days", {.skaj = "1",
                                   .rationDay = "40",
                                   .rationAmt = "12.50",
                                   .days = "40",
                                   .rate = "12.50",
                                   .amount = "6000.00"});
    // Unlike at the office, the previous row's 40 days were not capped. Here days 0 fall back to
    // the month, and the amount uses the station rate while the stored 12 is shown: 30 × 150 =
    // 4500.
    row("deputation month days", {.skaj = "1",
                                  .rationDay = "0",
                                  .rationAmt = "12",
                                  .days = "30",
                                  .rate = "12",
                                  .amount = "4500.00"});
    // 1.4 counts as deputation: 20 × 150 = 3000.
    row("deputation skaj 1.4", {.skaj = "1.4",
                                .rationDay = "20",
                                .rationAmt = "9",
                                .days = "20",
                                .rate = "9",
                                .amount = "3000.00"});
    // 0.5 counts as the office: 20 × 15 = 300, and the stored 9 is not shown.
    row("office skaj 0.5", {.skaj = "0.5",
                            .rationDay = "20",
                            .rationAmt = "9",
                            .days = "20",
                            .rate = "15",
                            .amount = "300.00"});
    // A null skaj counts as deputation: 20 × 150 = 3000.
    row("deputation skaj null", {.skaj = null,
                                 .rationDay = "20",
                                 .rationAmt = "9",
                                 .days = "20",
                                 .rate = "9",
                                 .amount = "3000.00"});
    // 2 counts as the office, not deputation.
    row("came in skaj 2", {.skaj = "2",
                           .rationDay = "20",
                           .rationAmt = "9",
                           .days = "20",
                           .rate = "15",
                           .amount = "300.00"});
    // With the station unlisted there is no station rate, so the amount is 0.00 while the stored
    // rate is still shown.
    row("deputation unlisted station", {.skaj = "1",
                                        .rationDay = "20",
                                        .rationAmt = "9",
                                        .stationRate = -1,
                                        .days = "20",
                                        .rate = "9",
                                        .amount = "0.00"});
    // With null rate and days, the rate shows empty and days fall back to 30. The amount still
    // comes from the station: 30 × 150 = 4500.
    row("deputation rate null", {.skaj = "1",
                                 .rationDay = null,
                                 .rationAmt = null,
                                 .days = "30",
                                 .rate = "",
                                 .amount = "4500.00"});
    // Arrears.
    row("arrears on deputation", {.skaj = "1",
                                  .rationDay = "60",
                                  .rationAmt = "10",
                                  .chutrasan = 1,
                                  .days = "60",
                                  .rate = "10",
                                  .amount = "600.00"});
    // Arrears at the office use the stored rate, not the split or office rate, and stored days
    // above the month are not capped: 60 × 10 = 600, the same as on deputation.
    row("arrears at the office", {.skaj = "0",
                                  .rationDay = "60",
                                  .rationAmt = "10",
                                  .chutrasan = 1,
                                  .split = true,
                                  .days = "60",
                                  .rate = "10",
                                  .amount = "600.00"});
    // Null arrears count as none, giving the ordinary office result: 20 × 15 = 300.
    row("arrears null", {.skaj = "0",
                         .rationDay = "20",
                         .rationAmt = "10",
                         .chutrasan = null,
                         .days = "20",
                         .rate = "15",
                         .amount = "300.00"});
    // Only 1 marks arrears; 2 gives the same ordinary office result.
    row("arrears 2", {.skaj = "0",
                      .rationDay = "20",
                      .rationAmt = "10",
                      .chutrasan = 2,
                      .days = "20",
                      .rate = "15",
                      .amount = "300.00"});
}
