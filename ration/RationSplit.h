#pragma once

#include "platform/TypedValue.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

// One employee's ration month as the split window and the detail view show
// it: up to three other places (rows 0 to 2), each with its daily rate, days
// and amount, the office row (3) holding the rest of the month at the
// office's rate, and the two totals. The texts are the boxes' texts; the
// rules below keep them in step as boxes change, and tell the user through
// `inform` when a change is refused.
class RationSplit {
public:
    static constexpr int PlaceRows = 3;
    static constexpr int OfficeRow = 3;

    struct Row {
        QString place;
        QString rate;
        QString days;
        QString amount;
    };
    using Inform = std::function<void(const QString&)>;

    // The boxes whose typed numbers are read.
    enum class Box { Year, Place, Rate, Days, Amount, GrandDays, GrandTotal };
    // What the user calls a box in a refusal ("the ration days of place 2").
    static QString role(Box box, int row = 0);
    // A typed number that cannot be used, with the box it was read from.
    class Refused : public InputRefused {
    public:
        Refused(const InputRefused& refusal, Box box, int row)
            : InputRefused(refusal.message()), m_box(box), m_row(row) {}
        Box box() const { return m_box; }
        int row() const { return m_row; }

    private:
        Box m_box;
        int m_row;
    };
    // Reads a box's text through `read` (given the box's role), turning its
    // refusal into a Refused that names the box.
    template <class Read> static auto read(Box box, int row, Read&& read) {
        try {
            return read(role(box, row));
        } catch (const InputRefused& refusal) {
            throw Refused(refusal, box, row);
        }
    }

    explicit RationSplit(Inform inform) : m_inform(std::move(inform)) {}

    const Row& row(int i) const { return m_rows.at(i); }
    const QString& grandDays() const { return m_grandDays; }
    const QString& grandTotal() const { return m_grandTotal; }
    // The days the month has (the other places together may take no more).
    qint16 dayLimit() const { return m_dayLimit; }
    // False until the office row is filled; changes are taken in only after.
    bool ready() const { return m_ready; }

    // A stored rate put back into its row before the row's days.
    void setRate(int i, const QString& text) { m_rows.at(i).rate = text; }
    // A rate box changed: a row with days and a rate that reads as an amount
    // takes it into its amount and the totals, whichever was typed first; a
    // rate that does not read leaves the row without an amount until it
    // does (the save refuses it).
    void rateChanged(int i, const QString& rate);
    // Boxes the user may type into without any rule running.
    void setAmount(int i, const QString& text) { m_rows.at(i).amount = text; }
    void setGrandDays(const QString& text) { m_grandDays = text; }
    void setGrandTotal(const QString& text) { m_grandTotal = text; }

    // The office row: its rate as stored and the days it holds, whose
    // rounded number is the day limit. Throws ProgramError when either is no
    // number, leaving the split not ready.
    void openOffice(const QString& officeRate, const QString& days);

    // A place box changed; rate is the place's daily rate (0 when unlisted).
    void placeChanged(int i, const QString& place, double rate);
    // A days box changed. Days that are no whole number within the day
    // limit are refused through `inform` and cleared, as days beyond the
    // limit are. A rate or amount that is no number throws Refused,
    // stopping the rules at that row.
    void daysChanged(int i, const QString& days);
    // A days box being typed into: the days are kept, and taken into the
    // amounts when the rules above accept them; nothing is told. False when
    // they would refuse them: daysChanged, once the typing is done, tells why.
    bool daysTyped(int i, const QString& days);
    // The month is chosen: the day limit becomes its length (kept when the
    // calendar could not tell it) and the office row holds the whole month.
    void monthChosen(std::optional<int> monthDays);

    // The averaged daily rate and the total days the register receives. The
    // rate has two decimals ("###0.00") when the days at it pay the total
    // amount to the paisa, else as many more as that takes. Throws Refused
    // when the total days are not a whole number of 1 or more or the total
    // amount is no amount.
    struct RegisterValues {
        QString rationAmt;
        QString rationDays;
    };
    RegisterValues registerValues() const;

private:
    // Takes an accepted change of row i into the amounts and totals.
    void settle(int i);
    void deriveOfficeDays();
    void sumTotals();
    double placeDays() const;
    // A rate or amount box's number; an empty box counts 0.
    double number(Box box, int row) const;

    Inform m_inform;
    std::array<Row, 4> m_rows;
    QString m_grandDays;
    QString m_grandTotal;
    qint16 m_dayLimit = 0;
    bool m_ready = false;
};
