#pragma once

#include "staff/StaffEntry.h"

#include <QString>
#include <QStringList>

// What the staff register showed of the employee when a tax was computed:
// every register box the calculator reads, each figure as a full month's,
// so the days the register shows them for change nothing of the tax. The
// calculator reads the register only through TaxRegister, which gives these
// boxes and no other, and a save compares every one of them: no box can be
// read by the one and forgotten by the other.
struct TaxBasis {
    enum class Item {
        Post,
        Salary,
        TechnicalGrade,
        Grade,
        RetirementFund,
        CitizenFundPercent,
        RationRate,
        LocalAllowance,
        InsuranceNumber, // the calculator takes it as the incentive percent
        PersonalNumber,
    };
    struct Box {
        Item item;
        StaffField field;
        const char* role; // "salary", as the refusal names it
    };
    // One for every Item.
    static const Box Boxes[];
    static const int BoxCount;

    // Each box as the calculator counts it, in the order of Boxes: the post
    // and the personal number trimmed, a figure as its number (an empty box
    // is 0) or, when it is none, its text trimmed.
    QStringList texts;
    bool member = false; // the retirement fund ticked

    static TaxBasis of(const StaffEntry& staff);
    bool operator==(const TaxBasis&) const = default;
    // What differs in `now`, each as "its salary from 21330 to 36610".
    QStringList changesTo(const TaxBasis& now) const;
};

// The staff register as the tax calculator reads it.
class TaxRegister {
public:
    explicit TaxRegister(const StaffEntry& staff) : m_staff(staff) {}
    // A box of TaxBasis: a figure as its full month's.
    QString text(TaxBasis::Item item) const;
    // The retirement fund ticked.
    bool member() const;
    // The name, which no figure of the tax depends on.
    QString name() const { return m_staff.text(StaffField::Name); }
    TaxBasis basis() const { return TaxBasis::of(m_staff); }

private:
    const StaffEntry& m_staff;
};
