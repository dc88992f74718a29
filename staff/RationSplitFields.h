#pragma once

#include <QString>

// The staff record the ration split works on: the register window's entry
// fields. The split reads the employee and the ration days and writes back
// the averaged daily rate and the days; the register stores them only when
// its own record is saved.
class RationSplitFields {
public:
    virtual ~RationSplitFields() = default;
    virtual QString computerCode() const = 0;            // txtComputerCode
    virtual QString personalNo() const = 0;              // txtPersonalNo
    virtual QString rationDays() const = 0;              // txtRationDays
    virtual void setRationAmt(const QString& text) = 0;  // txtRationAmt
    virtual void setRationDays(const QString& text) = 0; // txtRationDays
};
