#pragma once

#include "staff/StaffEntry.h"

#include <QString>
#include <QStringList>
#include <optional>

// What the staff register showed of the employee when a tax was computed:
// every register box the calculator reads. The calculator reads the
// register only through TaxRegister, which gives these boxes and no other,
// and a save compares every one of them: no box can be read by the one and
// forgotten by the other. A tax is handed to the register and stored only
// while the register still shows them.
struct TaxBasis {
    struct Box {
        StaffField field;
        const char* role; // "salary", as the refusal names it
    };
    // The salary days come first; they are compared as a whole number.
    static const Box Boxes[];
    static const int BoxCount;
    // The one tick the calculator reads.
    static constexpr StaffCheck Tick = StaffCheck::Nirbrittibharan;
    static bool reads(StaffField field);

    std::optional<int> days; // the salary days as a whole number
    QStringList texts;       // the other boxes' texts, trimmed, in the order of Boxes
    bool ticked = false;

    static TaxBasis of(const StaffEntry& staff);
    bool operator==(const TaxBasis&) const = default;
    // What differs in `now`, each as "its days from 30 to 15".
    QStringList changesTo(const TaxBasis& now) const;
};

// The staff register as the tax calculator reads it.
class TaxRegister {
public:
    explicit TaxRegister(const StaffEntry& staff) : m_staff(staff) {}
    // A box of TaxBasis; another is a fault of the calculator (ProgramError).
    QString text(StaffField field) const;
    bool ticked(StaffCheck box) const;
    // The name, which no figure of the tax depends on.
    QString name() const { return m_staff.text(StaffField::Name); }
    TaxBasis basis() const { return TaxBasis::of(m_staff); }

private:
    const StaffEntry& m_staff;
};
