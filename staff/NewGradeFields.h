#pragma once

#include "staff/StaffFormState.h"

#include <QString>

// The staff record the new-grade calculator works on: the register window's
// entry fields. Writing a field runs its change rule in the register at once.
class NewGradeFields {
public:
    virtual ~NewGradeFields() = default;
    virtual QString personalNo() const = 0;              // txtPersonalNo
    virtual QString post() const = 0;                    // the text of cmbPost
    virtual QString promotionMonth() const = 0;          // txtStartDate(1)
    virtual QString promotionDay() const = 0;            // txtStartDate(2)
    virtual void setNewGrade(const QString& text) = 0;   // txtNewGrade
    virtual void setGradeCount(const QString& text) = 0; // txtGradeCount
    // Who the fields stand for: the calculator acts on them only while they
    // stand for the employee it was opened from.
    virtual StaffEntryKey shownEntry() const { return {}; }
};
