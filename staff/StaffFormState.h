#pragma once

#include <QString>
#include <optional>

// The staff window's own values. One instance lives as long as the program
// (the window keeps it outside its widgets), because the last chosen record
// survives the window's reloads; load() resets the rest.
struct StaffFormState {
    // The id the next new record takes.
    double dblNextStaffId = 1;
    // While true a change of the days box prorates the pay fields; while false
    // a change of the salary box recalculates (when typed by hand).
    bool blnDaysRecalc = true;
    // Full-month grades the day proration starts from.
    double dblBaseOldGrade = 0;
    double dblBaseNewGrade = 0;
    // The record last copied from the list.
    double dblCurrentStaffId = 0;
    // Whether a record was chosen in the list since the window's last load:
    // change, blank and delete act only on a record chosen in this window.
    bool chosen = false;

    // The record chosen last in the register list and its row there, published
    // for the windows that act on the chosen employee; with it, its full-month
    // one-percent and fifteen-percent tax, which the tax-day boxes prorate
    // (a tax window may set them).
    double dblSelectedStaffId = 0;
    double dblSelectedRow = 0;
    double dblOnePercentTax = 0;
    double dblFifteenPercentTax = 0;

    // The office's rate the ration rate box shows for the chosen record when
    // it holds no rate of its own. While the box still shows it, a change
    // keeps the record's own stored rate, which ration arrears pay.
    std::optional<QString> officeRationShown;

    void load(double nextStaffId) {
        dblNextStaffId = nextStaffId;
        blnDaysRecalc = true;
        dblBaseOldGrade = 0;
        dblBaseNewGrade = 0;
        chosen = false;
        officeRationShown.reset();
    }
};
