#pragma once

#include "staff/StaffFormState.h"

#include <QString>

// The staff record the new-grade calculator works on: the register window's
// entry fields. Writing a field runs its change rule in the register at once.
class NewGradeFields {
public:
    virtual ~NewGradeFields() = default;
    virtual QString personalNo() const = 0;     // txtPersonalNo
    virtual QString post() const = 0;           // the text of cmbPost
    virtual QString promotionMonth() const = 0; // txtStartDate(1)
    virtual QString promotionDay() const = 0;   // txtStartDate(2)
    // The restated grade, a full month's (txtNewGrade), and its count of
    // steps (txtGradeCount): the grade stands as given, whatever the count's
    // own rule would give.
    virtual void takeGrade(const QString& grade, const QString& count) = 0;
    // Who the fields stand for: the calculator acts on them only while they
    // stand for the employee it was opened from.
    virtual StaffEntryKey shownEntry() const { return {}; }
};
