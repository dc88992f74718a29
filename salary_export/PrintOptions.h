#pragma once

#include <QString>
#include <functional>

class Db;

// What the receipt-sheet exports read from the salary window at the press,
// members named after the controls they come from; the defaults are the
// controls' design states. A box counts as ticked only when the window passes
// true (its value 1).
struct PrintOptions {
    // The print options stored with every receipt-sheet export, in the order
    // of their columns in tbl_DefaultPrint.
    bool chkPrintKasamSapati = false;    // KasamSapati
    bool chkPrintSportsKar = false;      // SportsKosh
    bool chkPrintMahangi = false;        // MahangiBhatta
    bool chkPrintAtiriktaKar = false;    // AtiriktaKar
    bool chkPrintPoshakBhatta = false;   // PoshakBhatta
    bool chkDashainKharcha = false;      // DashainKharcha
    bool chkPrintBrittiBikash = false;   // BrittiBikash
    bool chkKalyan = false;              // KalyanKista
    bool chkPrintAwash = false;          // Awash
    bool chkPrintBidhut = false;         // Bidhut
    bool chkPrintEkPratiKar = false;     // EkPratiKar
    bool chkPrintSthaniyaBhatta = false; // SthaniyaBhatta
    bool chkKalyanSanchayaKosh = false;  // KalyanKosh

    // Read but not stored.
    bool chkPrabidhikGrade = false;
    bool chkNirbrittibharan = false;
    bool chkRasan = true;
    bool chkBima = true;
    bool chkSmarakGuthi = false;
    bool chkRahatChanda = false;

    // The sheet title's year and month, as the boxes stand.
    QString txt_Year = QStringLiteral("2076");
    QString cmbEngMonth;

    // Every check box above read through `ticked`, given the control's name
    // ("chkPrintKasamSapati", ...); year and month as passed.
    static PrintOptions fromBoxes(const std::function<bool(const QString& box)>& ticked,
                                  const QString& year, const QString& month);
};

// Replaces the single row of tbl_DefaultPrint with the 13 stored options
// (1 ticked, 0 not). The delete and the insert are one transaction: when the
// insert fails the old row stays and the DbError passes to the caller.
void StorePrintOptions(Db& d, const PrintOptions& options);
