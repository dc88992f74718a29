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
    // Full-month grades the day proration starts from, and the grade texts
    // the rules last showed: a grade box that shows anything else was typed,
    // and what was typed is the full-month grade from then on.
    double dblBaseOldGrade = 0;
    double dblBaseNewGrade = 0;
    QString oldGradeShown;
    QString newGradeShown;
    // The record last copied from the list.
    double dblCurrentStaffId = 0;
    // Whether a record was chosen in the list since the window's last load:
    // change, blank and delete act only on a record chosen in this window.
    bool chosen = false;

    // The record chosen last in the register list and its row there, published
    // for the windows that act on the chosen employee (none after a pick that
    // failed); with it, its full-month one-percent and fifteen-percent tax,
    // which the tax-day boxes prorate (a tax window may set them; a load and
    // a blank clear them).
    double dblSelectedStaffId = 0;
    double dblSelectedRow = 0;
    double dblOnePercentTax = 0;
    double dblFifteenPercentTax = 0;

    // The office's rate the ration rate box shows for the chosen record when
    // it holds no rate of its own. Until the box is typed into or a choice
    // writes it, a change keeps the record's own stored rate, which ration
    // arrears pay.
    std::optional<QString> officeRationShown;

    void load(double nextStaffId) {
        dblNextStaffId = nextStaffId;
        blnDaysRecalc = true;
        clearFullMonth();
        chosen = false;
        officeRationShown.reset();
    }

    // A new entry starts from no pay: no grades and no tax parts.
    void clearFullMonth() {
        dblBaseOldGrade = 0;
        dblBaseNewGrade = 0;
        oldGradeShown.clear();
        newGradeShown.clear();
        dblOnePercentTax = 0;
        dblFifteenPercentTax = 0;
    }
};
