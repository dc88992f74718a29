#pragma once

#include "platform/TypedValue.h"

#include <QString>
#include <functional>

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

// Told the control name of a box and its refusal before the refusal is thrown.
using RefusedBox = std::function<void(const char* box, InputRefused& refusal)>;

// One typed box read with `reading`; a refusal is told to `refused` with the
// box's control name, then thrown on.
template <class Reading>
double readBox(const char* box, const RefusedBox& refused, Reading reading) {
    try {
        return reading();
    } catch (InputRefused& refusal) {
        if (refused)
            refused(box, refusal);
        throw;
    }
}

// The shared boxes, each read only while its option is on (0 otherwise).
namespace AllowanceReading {
double uniform(const AllowanceOptions& o, const RefusedBox& refused);
double dearness(const AllowanceOptions& o, const RefusedBox& refused);
double sportsPercent(const AllowanceOptions& o, const QString& role, const RefusedBox& refused);
// A percent or an amount, as optPercentage says; an empty box is left to the
// sheet's own message.
double additionalTax(const AllowanceOptions& o, const RefusedBox& refused);
} // namespace AllowanceReading
