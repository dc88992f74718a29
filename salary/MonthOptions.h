#pragma once

#include "salary/AllowanceOptions.h"

#include <QString>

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
};
