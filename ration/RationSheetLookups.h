#pragma once

#include <QHash>
#include <QString>
#include <optional>

class Db;

// What the ration payment sheet looks up for its employees, read in one pass
// per table when first needed, so a fetch costs the same few queries however
// long the register is. Each answers as the one-row lookup it stands for.
class RationSheetLookups {
public:
    // The split rows read are those of this month number and year.
    RationSheetLookups(Db& db, const QString& monthNumber, const QString& year);

    // The office's daily rate, read once. An unset rate (Null) has already
    // been reported by its lookup's message; it throws OfficeRateUnset.
    double officeRate();
    // The station of a personal number (GetDarbandi): the personal number must
    // read as a number (DbError otherwise); "" without a row or for Null.
    QString station(const QString& personalNumber);
    // The daily rate of a place as written (GetRationAmount), 0 when unlisted.
    double placeRate(const QString& place);
    // The legacy-font name of a place as written (GetDistrictNep), unescaped.
    QString placeName(const QString& place);

    struct Split {
        QString month;  // the first row's vmonth
        QString places; // each row's place and a comma, the last row first
    };
    // The stored split of a personal number for the month (GetRationInformation).
    std::optional<Split> split(const QString& personalNumber);

    // Thrown by officeRate() when the office has no rate.
    struct OfficeRateUnset {};

private:
    void readPlaces();

    Db& m_db;
    QString m_month;
    QString m_year;
    std::optional<double> m_officeRate;
    bool m_officeRateUnset = false;
    std::optional<QHash<double, QString>> m_stations;
    struct Place {
        double rate = 0;
        QString name;
    };
    std::optional<QHash<QString, Place>> m_places;
    std::optional<QHash<QString, Split>> m_splits;
};
