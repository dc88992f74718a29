#pragma once

#include <QString>

// The allowance and tax options that the month's pay sheet and the older pay
// sheet both offer, with the same controls. Members bear the names of the
// controls they come from; a check box counts as ticked only when the window
// passes true.
struct AllowanceOptions {
    bool chkPrintPoshakBhatta = false;
    QString txtPoshakBhatta;
    bool chkDashainKharcha = false;
    bool chkMahangiBhatta = false;
    QString txtMahangiBhatta;
    bool chkSportsKar = false;
    QString txtSportsPer;
    bool chkAtiriktaKar = false;
    QString txtAtiriktaKar; // a percent of the gross pay, or an amount
    bool optPercentage = false;
    bool optRakam = false;
};
