#pragma once

#include <QString>
#include <array>
#include <optional>

// Monthly tax parts the tax calculator worked out for the employee the
// register shows: full-month figures, which the register shows for each
// part's own days.
struct HandedTaxParts {
    double onePercent = 0;
    double fifteenPercent = 0;
    // The third part; none leaves the register's as it is.
    std::optional<double> twentyFivePercent;
};

// What the tax calculator writes into the staff register besides its entry
// fields (StaffEntry): the monthly tax parts, the captions beside the slab tax
// fields and the tax cells of the register's list.
class StaffTaxTarget {
public:
    virtual ~StaffTaxTarget() = default;
    virtual void takeTaxParts(const HandedTaxParts& parts) = 0;
    // Label20 and Label27, the captions beside the second- and third-slab fields.
    virtual void setSlabCaptions(const QString& second, const QString& third) = 0;
    virtual int listRows() const = 0;
    virtual QString listText(int row, int col) const = 0;
    virtual void setListText(int row, int col, const QString& text) = 0;
};
