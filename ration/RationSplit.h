#pragma once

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

    explicit RationSplit(Inform inform) : m_inform(std::move(inform)) {}

    const Row& row(int i) const { return m_rows.at(i); }
    const QString& grandDays() const { return m_grandDays; }
    const QString& grandTotal() const { return m_grandTotal; }
    // The days the month has (the other places together may take no more).
    qint16 dayLimit() const { return m_dayLimit; }
    // False until the office row is filled; changes are taken in only after.
    bool ready() const { return m_ready; }

    // Boxes the user may type into without any rule running.
    void setRate(int i, const QString& text) { m_rows.at(i).rate = text; }
    void setAmount(int i, const QString& text) { m_rows.at(i).amount = text; }
    void setGrandDays(const QString& text) { m_grandDays = text; }
    void setGrandTotal(const QString& text) { m_grandTotal = text; }

    // The office row: its rate as stored and the days it holds, whose
    // rounded number is the day limit. Throws DbError when either is no
    // number, leaving the split not ready.
    void openOffice(const QString& officeRate, const QString& days);

    // A place box changed; rate is the place's daily rate (0 when unlisted).
    void placeChanged(int i, const QString& place, double rate);
    // A days box changed. A rate, days or amount text that is no number
    // throws DbError, stopping the rules at that row.
    void daysChanged(int i, const QString& days);
    // The month is chosen: the day limit becomes its length (kept when the
    // calendar could not tell it) and the office row holds the whole month.
    void monthChosen(std::optional<int> monthDays);

    // The averaged daily rate ("###0.00") and the total days the register
    // receives. Throws DbError (Division by zero) when the total days are 0.
    struct RegisterValues {
        QString rationAmt;
        QString rationDays;
    };
    RegisterValues registerValues() const;

private:
    // Takes an accepted change of row i into the amounts and totals.
    void settle(int i);
    void deriveOfficeDays();
    double placeDays() const;

    Inform m_inform;
    std::array<Row, 4> m_rows;
    QString m_grandDays;
    QString m_grandTotal;
    qint16 m_dayLimit = 0;
    bool m_ready = false;
};
