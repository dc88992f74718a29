#pragma once

#include "ration/RationSplit.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Db;
class RationSplitFields;

// The stored ration splits (tbl_RationInformation) and what the split window
// and the detail view read and write of them.
namespace RationSplitStore {

// The places of the rate table, in name order, with their daily rates.
struct PlaceList {
    QStringList names;
    // The rate of a place as written; 0 when the table does not list it.
    double rateOf(const QString& place) const;
    QHash<QString, double> rates; // by the name's case-folded key
};
PlaceList places(Db& db);

// The office's name and its daily rate as stored. A rate stored as Null has
// been reported by its lookup's message and throws ProgramError (Invalid use of
// Null).
struct Office {
    QString name;
    QString rate;
};
Office office(Db& db);

// A stored place row: its place, rate and days as the boxes take them.
struct StoredPlace {
    QString place;
    QString rate;
    QString days;
};
// The month's rows of a computer code, or of a personal number, in the
// order stored; the month is its number, both keys and the year trimmed.
QList<StoredPlace> byComputerCode(Db& db, const QString& computerCode, const QString& monthNumber,
                                  const QString& year);
QList<StoredPlace> byPersonalNumber(Db& db, const QString& personalNumber,
                                    const QString& monthNumber, const QString& year);

// Puts stored rows into the place rows from row 0 on, each as if typed: the
// place (which looks up its rate), the stored rate, then the days. A fourth
// row finds no place row left and throws ProgramError.
void fillRows(RationSplit& split, const QList<StoredPlace>& rows, const PlaceList& places);

// The employee a split window works on, taken when the month is chosen.
struct Employee {
    QString computerCode;
    QString personalNo;
};

// The longest place a split row may store.
inline constexpr int PlaceLength = 40;

// Save: checks the month (a name of the list), the year and the computer
// code in this order (each refusal through inform), refuses when the register
// now shows another employee, reads the year and the complete place rows'
// rates and days (a refused value throws RationSplit::Refused), refuses a
// place given twice or too long for its column (a Refused naming it), works out
// the average, then in one transaction replaces the month's stored rows with
// the complete place rows and stores the average and the days in the
// employee's record (the one record with the register's computer code and
// personal number, when it is stored), and writes the register. True when
// saved; a refusal stores nothing, and a failure throws a Failure with nothing
// stored and the register unwritten.
bool save(Db& db, const RationSplit& split, const QString& monthName, const QString& year,
          const std::optional<Employee>& chosenFor, RationSplitFields& staff,
          const RationSplit::Inform& inform);

// Remove: checks the month (a name of the list; "Invalid month"), reads the
// year (a refused year throws RationSplit::Refused), deletes the month's
// stored rows and stores the office's rate in the employee's record, both
// together, and puts the office's rate as stored into the register's rate.
// True when removed. Where no split of that month is stored, nothing changes
// and noSplitMessage is told.
bool remove(Db& db, const QString& monthName, const QString& year,
            const std::optional<Employee>& chosenFor, RationSplitFields& staff,
            const RationSplit::Inform& inform);

// The month as the month list names it, the year trimmed.
QString noSplitMessage(const QString& monthName, const QString& year);

inline const QString OtherEmployeeMessage =
    QStringLiteral("The staff register now shows another employee; choose the month again.");

} // namespace RationSplitStore
