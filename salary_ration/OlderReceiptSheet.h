#pragma once

#include "platform/TemplateWorkbook.h"

#include <QString>

class Db;
class GridSnapshot;

// The older pay sheet's receipt sheet: its grid copied from sheet row 8 with a
// grand-total row, the optional columns narrowed to nothing unless their print
// option is ticked. Stores the print options first.
namespace OlderReceiptSheet {

// The form's print options and title boxes at the press.
struct Options {
    bool chkPrintKasamSapati = false;   // column S, stored as KasamSapati
    bool chkPrintSportsKar = false;     // O, SportsKosh
    bool chkPrintMahangi = false;       // I, MahangiBhatta
    bool chkPrintAtiriktaKar = false;   // P, AtiriktaKar
    bool chkPrintKarmachariKar = false; // N, KarmachariKar
    bool chkPrintPoshakBhatta = false;  // G, PoshakBhatta
    bool chkPrintDashain = false;       // H, not stored
    bool chkDashainKharcha = false;     // stored as DashainKharcha
    QString txt_Year;
    QString cmbEngMonth;
};

inline constexpr int FirstDataRow = 8;

QString templateFile();

// Replaces the single row of tbl_DefaultPrint: the seven options this form
// owns, and every other column as it was stored (0 where nothing or Null was),
// so the salary form's next load keeps its own options. One transaction.
void StorePrintOptions(Db& db, const Options& options);

// Everything between opening the template and writing the file.
void fill(TemplateWorkbook& run, const GridSnapshot& grid, const Options& options);

// The whole export; a failure is reported and ends it, and so does a grid
// without lines, before anything is stored. Returns the written file, or
// empty text.
QString exportSheet(Db& db, const GridSnapshot& grid, const Options& options,
                    const TemplateWorkbook::FailureReport& report);

} // namespace OlderReceiptSheet
