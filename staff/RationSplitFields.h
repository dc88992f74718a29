#pragma once

#include <QString>

// The staff record the ration split works on: the register window's entry
// fields. The split reads the employee and the ration days and writes back
// the averaged daily rate and the days, which it has stored in the
// employee's record when the register's record is stored already.
class RationSplitFields {
public:
    virtual ~RationSplitFields() = default;
    virtual QString computerCode() const = 0;            // txtComputerCode
    virtual QString personalNo() const = 0;              // txtPersonalNo
    virtual QString rationDays() const = 0;              // txtRationDays
    virtual void setRationAmt(const QString& text) = 0;  // txtRationAmt
    virtual void setRationDays(const QString& text) = 0; // txtRationDays
    // The record of that id (nId as stored) now holds this rate and these
    // days: the register's list shows them too.
    virtual void recordStored(const QString& /*staffId*/, const QString& /*rationAmt*/,
                              const QString& /*rationDays*/) {}
};
