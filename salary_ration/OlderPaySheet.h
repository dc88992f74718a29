#pragma once

#include "salary/AllowanceOptions.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class Db;
class InputRefused;

// The older pay sheet: 22 columns of pay, allowances, deductions and net pay
// computed straight from the staff register, one row per staff record in
// register order, with a heading row wherever the branch changes. Nothing is
// stored but the year as the default year; the exports copy the grid.
namespace OlderPaySheet {

enum Column {
    ColSerial = 0,
    ColPost = 1,
    ColName = 2, // the branch on a heading row
    ColSalaryScale = 3,
    ColOldGrade = 4,
    ColNewGrade = 5,
    ColPf = 6,
    ColPoshak = 7,
    ColDashain = 8,
    ColMahangi = 9,
    ColGross = 10,
    ColPfWithAddition = 11,
    ColPfLoan = 12,
    ColParishramikKar = 13,
    ColKarmachariKar = 14,
    ColSports = 15,
    ColAtiriktaKar = 16,
    ColNaLaKosh = 17,
    ColTotalDeduction = 18,
    ColNetPay = 19,
    ColSignature = 20,
    ColRemarks = 21,
    ColCount = 22
};

// Row 0 of the grid, in the legacy font.
const QStringList& headerTexts();

// The form's options as they stand at the press, members named after their
// controls.
// The numbers of the typed boxes as the typed-value reader reads them, for
// the options that use them; a box whose option is off reads as 0.
struct Amounts {
    double uniform = 0;         // txtPoshakBhatta
    double dearness = 0;        // txtMahangiBhatta
    double staffTaxPercent = 0; // txtDefTax
    double sportsPercent = 0;   // txtSportsPer
    double additionalTax = 0;   // txtAtiriktaKar: a percent or an amount, as optPercentage says
};

struct Options : AllowanceOptions {
    QString txt_Year;
    bool chkDefaultTax = false;
    QString txtDefTax;
    // The typed boxes as the form read them; without them the sheet reads
    // the texts with readAmounts.
    std::optional<Amounts> amounts;
};

// Reads the typed boxes whose options are on, each with the typed-value
// reader, in the form's order of its boxes; an empty additional tax is left
// to refusal(). A box that cannot be used throws InputRefused naming it.
Amounts readAmounts(const Options& options, const RefusedBox& refused = {});

// The fields of one staff record the sheet reads; a Null field is an invalid
// QVariant, a number a double, a text a QString.
struct StaffFields {
    QVariant nPersonalNumber, tName, tPost, nSalaryScale, tLaganiKosh, nParishramikKar, nOldGrade,
        nNewGrade, nNaLaPercentage, nKasamSapati, tDept;
};

// The refusal of a press (the additional tax ticked without an amount, no
// year), or empty text when the sheet can be computed.
QString refusal(const Options& options);

// One employee's row: 22 cells, from options.amounts (or the boxes read). A record without a
// personal number (0 or Null) or without a name is a vacant post: only serial and rank are filled.
QStringList employeeRow(const StaffFields& staff, const Options& options, int serial);

// Stores the default year and computes the sheet, appending each row below the
// header to `rows` as it is made, so that after a failure `rows` holds the
// sheet as far as it got. Call only when refusal() is empty. Throws a Failure,
// or InputRefused before anything is stored for a typed box it cannot use.
void compute(Db& db, const Options& options, QList<QStringList>& rows);

} // namespace OlderPaySheet

namespace OlderPaySheet {

// What the form restores when it opens. Reading stops at the first failure,
// keeping what was read before it; `error` then holds its description. A
// database that cannot be read at all (held by another program) throws
// DbError instead: the design year would stand for the stored one.
struct FormSettings {
    std::optional<QString> year;           // the default year, unset without a row
    bool dearnessRow = false;              // the MAHANGIBHATTA row exists, whatever it holds
    std::optional<QString> dearnessAmount; // the dearness allowance, unset without a row
    QString error;
};
FormSettings loadFormSettings(Db& db);

} // namespace OlderPaySheet
