#pragma once

#include "salary/AllowanceOptions.h"

#include <QString>
#include <functional>
#include <optional>

class InputRefused;

// The numbers of the month's typed boxes as the typed-value reader reads
// them, for the options that use them; a box whose option is off reads as 0.
struct MonthAmounts {
    double dearness = 0;      // txtMahangiBhatta
    double sportsPercent = 0; // txtSportsPer
    double additionalTax = 0; // txtAtiriktaKar: a percent or an amount, as optPercentage says
    double memorialTrust = 0; // txtSmarakGuthi
    double uniform = 0;       // txtPoshakBhatta
    double rationDays = 0;    // txtRationDays
    double insurance = 0;     // txtBima
};

// What the salary window holds for one pay run, read from its controls when
// fetch is pressed. Members bear the names of the controls they come from;
// the defaults are the controls' design states. A check box counts as ticked
// only when the window passes true (its value 1).
struct MonthOptions : AllowanceOptions {
    QString txt_Year = QStringLiteral("2076");
    QString cmbEngMonth; // a month name of the list, or whatever was typed

    // Options of the month beside the allowances.
    bool chkRahatChanda = false;
    bool chkSmarakGuthi = false;
    QString txtSmarakGuthi;
    bool chkRasan = true;
    QString txtRationDays = QStringLiteral("30");
    QString txtDarbandiRasan; // the office's daily ration rate
    bool chkBima = true;
    QString txtBima = QStringLiteral("200");

    // Print options that also decide what the month pays or deducts.
    bool chkPrintSthaniyaBhatta = false;
    bool chkPrintEkPratiKar = false;
    bool chkKalyanSanchayaKosh = false;
    bool chkNirbrittibharan = false;
    bool chkPrabidhikGrade = false; // shows the technical-grade column only

    // The typed boxes as the window read them; without them the run reads
    // the texts with readAmounts.
    std::optional<MonthAmounts> amounts;
};

// Reads the typed boxes whose options are on, each with the typed-value
// reader, in the window's order of its boxes; an empty additional tax is
// left to the run's own message. A box that cannot be used throws
// InputRefused naming it.
MonthAmounts readAmounts(const MonthOptions& options, const RefusedBox& refused = {});
// options.amounts, or the boxes read.
MonthAmounts amountsOf(const MonthOptions& options);
