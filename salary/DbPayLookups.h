#pragma once

#include "salary/PayLookups.h"

#include <QHash>
#include <QPair>
#include <QStringView>
#include <vector>

class Db;

// The pay row's lookups on one connection, for one run. Tables do not
// change while a run lasts, so each value is read once and kept; the staff
// and tax tables are read in one pass each instead of once per employee,
// keeping the run linear in the size of the register.
class DbPayLookups : public PayLookups {
public:
    // staffRows, when known, is the size of the staff table: room is then
    // made for its rows without counting them again.
    explicit DbPayLookups(Db& d, qsizetype staffRows = -1) : m_db(d), m_staffRows(staffRows) {}

    int thirtyDaysRule() override;
    double salaryScale(const QString& post) override;
    std::optional<double> festivalScale(const QString& storedPost) override;
    std::optional<double> salaryDays(const StoredText& personalNumber,
                                     const StoredText& storedPost) override;
    std::optional<double> salaryDaysOf(const StaffRecord& row) override;
    QString station(const QString& personalNumber) override;
    QString stationOf(const StaffRecord& row) override;
    double rationRate(const QString& place) override;
    QString rationSplitMonth(const QString& personalNumber, const QString& month,
                             const QString& year) override;
    std::optional<QString> welfareDeposit() override;
    std::optional<QVariant> reliefClaimed(const QString& personalNumber) override;
    double reliefAmount(const QString& rank) override;

    // For a run that reads every row of the register once: each row's days
    // and station are answered from the row itself, without a pass over the
    // register to see whether that holds; noteRow() takes each row's keys as
    // it is read (the row's own questions come before the next row is
    // noted), and ownRowsHeld(), after the last, tells whether every answer
    // was right: no key that a row asked about was held by another row too.
    // Keys nobody asked about (vacant posts, all blanked to number 0) may be
    // shared. When it was not, the run is made again without this.
    void assumeOwnRows();
    void noteRow(const StaffRecord& row);
    bool ownRowsHeld();

private:
    qsizetype staffCount();
    // Whether each row's own days and station answer for it (see salaryDaysOf, stationOf).
    void checkOwnRows();
    // Takes a row's personal number (its value when a number, and its text)
    // and post into the keys checkOwnRows compares.
    void noteKeys(const double* number, QStringView numberText, const QString* post, bool asked);
    void compareOwnKeys();

    Db& m_db;
    qsizetype m_staffRows;

    std::optional<int> m_thirtyDaysRule;
    QHash<QString, double> m_salaryScales;
    QHash<QString, std::optional<double>> m_festivalScales;
    std::optional<QHash<QString, double>> m_salaryDays;
    std::optional<bool> m_daysKeysUnique;
    QString m_key; // the key of the latest salaryDays question, kept to save allocations
    std::optional<QHash<double, QString>> m_stations;
    std::optional<bool> m_personalNumbersUnique;
    // A key of one row, and whether that row's answer was taken from itself.
    template <class Key> struct OwnKey {
        Key key;
        bool asked;
        bool operator<(const OwnKey& o) const { return key < o.key; }
    };
    std::vector<OwnKey<quint64>> m_ownKeys; // hashes of the rows' days keys
    std::vector<OwnKey<double>> m_ownNumbers;
    bool m_noting = false;
    qsizetype m_notedKey = -1; // the latest noted row's entries, -1 for none
    qsizetype m_notedNumber = -1;
    std::optional<QHash<QString, QString>> m_splitMonths;
    QPair<QString, QString> m_splitMonthOf;
    QHash<QString, double> m_rationRates;
    std::optional<std::optional<QString>> m_welfareDeposit;
    std::optional<QHash<QString, QVariant>> m_reliefClaims;
    QHash<QString, double> m_reliefAmounts;
};
