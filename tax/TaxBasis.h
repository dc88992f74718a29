#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class StaffEntry;

// What the staff register showed of the employee when a tax was computed:
// the figures the tax was worked out from. A tax is handed to the register
// and stored only while the register still shows them.
struct TaxBasis {
    std::optional<int> days; // the salary days as a whole number
    QString post;
    QString salary;
    QString technicalGrade;
    QString grade;
    QString retirementFund;

    static TaxBasis of(const StaffEntry& staff);
    bool operator==(const TaxBasis&) const = default;
    // What differs in `now`, each as "its days from 30 to 15".
    QStringList changesTo(const TaxBasis& now) const;
};
