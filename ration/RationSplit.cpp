#include "ration/RationSplit.h"

#include "platform/DbError.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"

namespace {

// A box's number: an empty box counts 0, any other text must be a number.
double boxNumber(const QString& text) {
    return text.isEmpty() ? 0 : CDbl(text);
}

} // namespace

void RationSplit::openOffice(const QString& officeRate, const QString& days) {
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
    office.days = NumberText(m_dayLimit - placeDays());
    office.amount = NumberText(boxNumber(office.days) * boxNumber(office.rate));
}

void RationSplit::settle(int i) {
    Row& r = m_rows.at(i);
    r.amount = r.days.isEmpty() ? QString() : NumberText(boxNumber(r.days) * boxNumber(r.rate));
    if (i < PlaceRows)
        deriveOfficeDays();
    double days = 0;
    double total = 0;
    for (const Row& each : m_rows) {
        days += boxNumber(each.days);
        total += boxNumber(each.amount);
    }
    m_grandDays = NumberText(days);
    m_grandTotal = NumberText(total);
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
    if (placeDays() > m_dayLimit) {
        m_inform(QStringLiteral("Invalid No of Days"));
        r.days.clear();
        if (i == OfficeRow)
            deriveOfficeDays();
        settle(i);
        return;
    }
    settle(i);
}

void RationSplit::monthChosen(std::optional<int> monthDays) {
    if (monthDays)
        m_dayLimit = qint16(*monthDays);
    daysChanged(OfficeRow, QString::number(m_dayLimit));
}

RationSplit::RegisterValues RationSplit::registerValues() const {
    const double days = Val(m_grandDays);
    if (days == 0)
        throw DbError(11, QStringLiteral("Division by zero"));
    return {FormatAmount(Val(m_grandTotal) / days), NumberText(days)};
}
