/*
 * Keeps one employee's split rows, totals and day limit in step as the boxes change. openOffice
 * fills the office row and the day limit and only then marks the split ready; before that, changes
 * are stored as text and nothing is worked out. After that, each accepted change goes through
 * settle, which recomputes the row's amount and the totals. A change to a place row also makes the
 * office row's days whatever the place rows leave. Refused days are reported through inform and
 * cleared, and registerValues derives the averaged rate that the register stores.
 */
#include "ration/RationSplit.h"

#include "platform/Failure.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"

namespace {

// A days box's number: an empty box counts 0, any other text must be a
// number. Typed days were read when they changed; the office's days come
// from the register.
double boxNumber(const QString& text) {
    return text.isEmpty() ? 0 : CDbl(text);
}

// The day-weighted rate the register keeps for the month: the pay sheet
// pays the days at it, which must come to the total the split shows.
QString averageRate(double total, int days) {
    // days is at least 1 here, because registerValues reads the total days as a count of 1 or
    // more.
    const double average = total / days;
    const QString paid = FormatAmount(total);
    const QString twoDecimals = FormatAmount(average);
    // Two decimals are kept only if they repay the total exactly. For 100 over 3 days, 33.33 × 3
    // gives 99.99, which misses 100.00, so 3 to 8 decimals are tried in turn.
    if (FormatAmount(Val(twoDecimals) * days) == paid)
        return twoDecimals;
    for (int decimals = 3; decimals <= 8; ++decimals) {
        const QString rate = NumberText(Val(QString::number(average, 'f', decimals)));
        if (FormatAmount(Val(rate) * days) == paid)
            return rate;
    }
    // If no rounding from 3 to 8 decimals repays the total, the unrounded average is used.
    return NumberText(average);
}

} // namespace

QString RationSplit::role(Box box, int row) {
    // A place row is shown counted from 1, so row 1's rate is "the daily ration rate of place 2".
    // The office row reads "the office's daily ration rate".
    const QString of =
        row == OfficeRow ? QStringLiteral("the office's ") : QStringLiteral("the %1 of place %2");
    auto named = [&](const QString& what) {
        return row == OfficeRow ? of + what : of.arg(what).arg(row + 1);
    };
    switch (box) {
    case Box::Year:
        return QStringLiteral("the year");
    case Box::Place:
        return named(QStringLiteral("name"));
    case Box::Rate:
        return named(QStringLiteral("daily ration rate"));
    case Box::Days:
        return named(QStringLiteral("ration days"));
    case Box::Amount:
        return named(QStringLiteral("ration amount"));
    case Box::GrandDays:
        return QStringLiteral("the total ration days");
    case Box::GrandTotal:
        return QStringLiteral("the total ration amount");
    }
    return QString();
}

double RationSplit::number(Box box, int row) const {
    const Row& r = m_rows.at(row);
    // Only Box::Rate reads the rate text; every other box reads the amount text.
    const QString& text = box == Box::Rate ? r.rate : r.amount;
    return read(box, row, [&](const QString& role) {
        return TypedValue::amount(text, role, TypedValue::Empty::Zero);
    });
}

void RationSplit::openOffice(const QString& officeRate, const QString& days) {
    // The split is marked not ready first, so if either text fails to read as a number it stays
    // not ready.
    m_ready = false;
    Row& office = m_rows[OfficeRow];
    office.rate = officeRate;
    office.days = days;
    m_dayLimit = CInt(days);
    office.amount = NumberText(CDbl(days) * CDbl(officeRate));
    m_ready = true;
}

double RationSplit::placeDays() const {
    double sum = 0;
    for (int i = 0; i < PlaceRows; ++i)
        sum += boxNumber(m_rows[i].days);
    return sum;
}

void RationSplit::deriveOfficeDays() {
    Row& office = m_rows[OfficeRow];
    // With a limit of 30 and places holding 10 and 5 days, the office row gets 15 days, paid at
    // the office rate.
    office.days = NumberText(m_dayLimit - placeDays());
    office.amount = NumberText(boxNumber(office.days) * number(Box::Rate, OfficeRow));
}

void RationSplit::settle(int i) {
    Row& r = m_rows.at(i);
    // A row without days gets no amount, rather than 0.
    r.amount = r.days.isEmpty() ? QString() : NumberText(boxNumber(r.days) * number(Box::Rate, i));
    // Only changes to a place row move the office days; days typed into the office row stay as
    // typed.
    if (i < PlaceRows)
        deriveOfficeDays();
    sumTotals();
}

void RationSplit::sumTotals() {
    double days = 0;
    double total = 0;
    for (int k = 0; k < int(m_rows.size()); ++k) {
        days += boxNumber(m_rows[k].days);
        total += number(Box::Amount, k);
    }
    m_grandDays = NumberText(days);
    m_grandTotal = NumberText(total);
}

void RationSplit::rateChanged(int i, const QString& rate) {
    Row& r = m_rows.at(i);
    r.rate = rate;
    // Before the split is ready, or on a row without days, only the text is kept; the rate is
    // applied once days arrive.
    if (!m_ready || r.days.isEmpty())
        return;
    try {
        // This read only checks the rate; settle reads it again.
        number(Box::Rate, i);
    } catch (const Refused&) {
        // Told when the split is saved; an amount at the rate before would
        // be shown beside a rate it is not.
        r.amount.clear();
        sumTotals();
        return;
    }
    settle(i);
}

void RationSplit::placeChanged(int i, const QString& place, double rate) {
    Row& r = m_rows.at(i);
    r.place = place;
    r.rate = NumberText(rate);
    if (!m_ready || r.days.isEmpty())
        return;
    if (place.isEmpty()) {
        m_inform(QStringLiteral("Please choose place"));
        r.days.clear();
        settle(i);
        return;
    }
    daysChanged(i, r.days);
}

void RationSplit::daysChanged(int i, const QString& days) {
    Row& r = m_rows.at(i);
    r.days = days;
    if (!m_ready)
        return;
    if (i < PlaceRows && r.place.isEmpty()) {
        m_inform(QStringLiteral("Please choose place"));
        r.days.clear();
        settle(i);
        return;
    }
    if (days.isEmpty()) {
        m_inform(QStringLiteral("Please type days"));
        settle(i);
        return;
    }
    QString refused;
    try {
        TypedValue::days(days, role(Box::Days, i), m_dayLimit);
    } catch (const InputRefused& refusal) {
        refused = refusal.message();
    }
    // Each row may be within the limit while the rows together are not: 20 and 15 days against a
    // limit of 30 give 35, which is refused.
    if (refused.isEmpty() && placeDays() > m_dayLimit)
        refused = QStringLiteral("Invalid No of Days");
    if (!refused.isEmpty()) {
        m_inform(refused);
        r.days.clear();
        // Clearing the office row's days brings back what the place rows leave, instead of leaving
        // the office row empty.
        if (i == OfficeRow)
            deriveOfficeDays();
        settle(i);
        return;
    }
    settle(i);
}

bool RationSplit::daysTyped(int i, const QString& days) {
    Row& r = m_rows.at(i);
    r.days = days;
    if (!m_ready)
        return true;
    // These are the same checks daysChanged makes, but nothing is reported and the days are not
    // cleared.
    if ((i < PlaceRows && r.place.isEmpty()) || days.isEmpty())
        return false;
    try {
        TypedValue::days(days, role(Box::Days, i), m_dayLimit);
    } catch (const InputRefused&) {
        return false;
    }
    if (placeDays() > m_dayLimit)
        return false;
    settle(i);
    return true;
}

void RationSplit::monthChosen(std::optional<int> monthDays) {
    if (monthDays)
        m_dayLimit = qint16(*monthDays);
    // The office row is given the whole month through daysChanged, so the usual checks and totals
    // apply.
    daysChanged(OfficeRow, QString::number(m_dayLimit));
}

RationSplit::RegisterValues RationSplit::registerValues() const {
    // Both totals may have been typed over.
    const int days = read(Box::GrandDays, 0, [&](const QString& role) {
        // A minimum of 1 keeps averageRate from dividing by zero.
        return TypedValue::count(m_grandDays, role, 1);
    });
    const double total = read(Box::GrandTotal, 0, [&](const QString& role) {
        return TypedValue::amount(m_grandTotal, role, TypedValue::Empty::Zero);
    });
    return {averageRate(total, days), NumberText(days)};
}
