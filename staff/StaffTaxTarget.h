#pragma once

#include <QString>

// What the tax calculator writes into the staff register besides its entry
// fields (StaffEntry): the monthly tax parts, the captions beside the slab tax
// fields and the tax cells of the register's list.
class StaffTaxTarget {
public:
    virtual ~StaffTaxTarget() = default;
    // The monthly one-percent and second-slab parts computed for the employee
    // the register shows: the figures of the days in their days boxes.
    virtual void takeTaxParts(double onePercent, double fifteenPercent) = 0;
    // Label20 and Label27, the captions beside the second- and third-slab fields.
    virtual void setSlabCaptions(const QString& second, const QString& third) = 0;
    virtual int listRows() const = 0;
    virtual QString listText(int row, int col) const = 0;
    virtual void setListText(int row, int col, const QString& text) = 0;
};
