#include "ration/RationSplitStore.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/MonthTable.h"
#include "platform/NumberText.h"
#include "platform/ProgramError.h"
#include "staff/RationSplitFields.h"
#include "store/Lookups.h"
#include "store/StoredForms.h"

namespace RationSplitStore {

namespace {

QList<StoredPlace> storedRows(Db& db, const QString& keyColumn, const QString& key,
                              const QString& monthNumber, const QString& year) {
    ResultSet rs = db.query(QStringLiteral("SELECT place, rationdaily, rationday "
                                           "FROM tbl_RationInformation WHERE %1 = ? "
                                           "AND vmonth = ? AND vyear = ? ORDER BY rowid")
                                .arg(keyColumn),
                            {Trim(key), monthNumber, Trim(year)});
    QList<StoredPlace> rows;
    for (; !rs.eof(); rs.next())
        rows.append({rs.text(0), rs.text(1), rs.text(2)});
    return rows;
}

// The register may have moved to another employee since the month was chosen.
bool showsAnother(const std::optional<Employee>& chosenFor, const RationSplitFields& staff) {
    return chosenFor && (Trim(staff.computerCode()) != chosenFor->computerCode ||
                         Trim(staff.personalNo()) != chosenFor->personalNo);
}

// A complete place row as it is stored.
struct PlaceRow {
    QString place;
    double rate = 0;
    int days = 0;
};

QString typedYear(const QString& year) {
    using Box = RationSplit::Box;
    return QString::number(RationSplit::read(
        Box::Year, 0, [&](const QString& role) { return TypedValue::year(year, role); }));
}

double readRate(const RationSplit& split, int i) {
    return RationSplit::read(RationSplit::Box::Rate, i, [&](const QString& role) {
        return TypedValue::amount(split.row(i).rate, role);
    });
}

int readDays(const RationSplit& split, int i) {
    return RationSplit::read(RationSplit::Box::Days, i, [&](const QString& role) {
        return TypedValue::days(split.row(i).days, role, split.dayLimit());
    });
}

// Why a place cannot be stored beside the rows before it, or empty text.
QString placeRefusal(const QList<PlaceRow>& before, const QString& place) {
    if (place.size() > PlaceLength)
        return QStringLiteral("The place \"%1\" is too long: a place may take at most %2 "
                              "characters.")
            .arg(TypedValue::quoted(place), QString::number(PlaceLength));
    for (const PlaceRow& row : before)
        if (Db::noCaseKey(row.place) == Db::noCaseKey(place))
            return QStringLiteral("The place \"%1\" is given twice: each place may be given "
                                  "once in a month.")
                .arg(place);
    return QString();
}

// The stored record of the employee the register shows: the one record with
// the computer code and personal number in its boxes. Nothing when the boxes
// hold no such pair (a record not stored yet, or numbers changed and not
// stored); the register stores its boxes with its own record then.
struct StaffRecordKey {
    qint64 rowId = 0;
    QString id; // nId as stored
};
std::optional<StaffRecordKey> storedRecord(Db& db, const RationSplitFields& staff) {
    bool codeRead = false;
    bool pfRead = false;
    const double code = Trim(staff.computerCode()).toDouble(&codeRead);
    const double pf = Trim(staff.personalNo()).toDouble(&pfRead);
    if (!codeRead || !pfRead)
        return std::nullopt;
    ResultSet rs = db.query(QStringLiteral("SELECT rowid, nId FROM tbl_StaffInformation "
                                           "WHERE Computer_Code = ? AND nPersonalNumber = ? "
                                           "LIMIT 2"),
                            {code, pf});
    if (rs.eof())
        return std::nullopt;
    StaffRecordKey key{rs.field(0).toLongLong(), rs.text(1)};
    rs.next();
    if (!rs.eof())
        return std::nullopt; // two records: which one the register shows is unknown
    return key;
}

// Writes the rate and days into the employee's stored record, inside the
// caller's transaction; the record written, if any.
std::optional<StaffRecordKey> storeInRecord(Db& db, const RationSplitFields& staff,
                                            const QString& rationAmt,
                                            const std::optional<QString>& rationDays) {
    const std::optional<StaffRecordKey> record = storedRecord(db, staff);
    if (!record)
        return std::nullopt;
    if (rationDays)
        db.execute(QStringLiteral("UPDATE tbl_StaffInformation SET RationAmt = ?, RationDay = ? "
                                  "WHERE rowid = ?"),
                   {rationAmt, *rationDays, record->rowId});
    else
        db.execute(QStringLiteral("UPDATE tbl_StaffInformation SET RationAmt = ? WHERE rowid = ?"),
                   {rationAmt, record->rowId});
    return record;
}

void deleteMonth(Db& db, const QString& computerCode, const QString& monthNumber,
                 const QString& year) {
    db.execute(QStringLiteral("DELETE FROM tbl_RationInformation "
                              "WHERE compcode = ? AND vmonth = ? AND vyear = ?"),
               {Trim(computerCode), monthNumber, Trim(year)});
}

} // namespace

double PlaceList::rateOf(const QString& place) const {
    return rates.value(Db::noCaseKey(place), 0);
}

PlaceList places(Db& db) {
    PlaceList list;
    ResultSet rs = db.query(
        QStringLiteral("SELECT district, rationamt FROM tbl_RationMaster ORDER BY district"));
    for (; !rs.eof(); rs.next()) {
        const QString name = rs.text(0);
        list.names.append(name);
        const QString key = Db::noCaseKey(name);
        if (!list.rates.contains(key))
            list.rates.insert(key, Val(rs.text(1)));
    }
    return list;
}

Office office(Db& db) {
    Office o;
    o.name = GetOfficeName(db).text();
    o.rate = GetRasanScale(db).textNullFails();
    return o;
}

QList<StoredPlace> byComputerCode(Db& db, const QString& computerCode, const QString& monthNumber,
                                  const QString& year) {
    return storedRows(db, QStringLiteral("compcode"), computerCode, monthNumber, year);
}

QList<StoredPlace> byPersonalNumber(Db& db, const QString& personalNumber,
                                    const QString& monthNumber, const QString& year) {
    return storedRows(db, QStringLiteral("pfnumber"), personalNumber, monthNumber, year);
}

void fillRows(RationSplit& split, const QList<StoredPlace>& rows, const PlaceList& places) {
    int k = 0;
    for (const StoredPlace& stored : rows) {
        if (k >= RationSplit::PlaceRows)
            throw ProgramError(9,
                               QStringLiteral("More than three places are stored for this month."));
        split.placeChanged(k, stored.place, places.rateOf(stored.place));
        split.setRate(k, stored.rate);
        split.daysChanged(k, stored.days);
        ++k;
    }
}

bool save(Db& db, const RationSplit& split, const QString& monthName, const QString& year,
          const std::optional<Employee>& chosenFor, RationSplitFields& staff,
          const RationSplit::Inform& inform) {
    // The month list may be typed into: a name it does not hold is no month.
    if (GetMonthNumber(monthName).isEmpty()) {
        inform(QStringLiteral("Specify Month"));
        return false;
    }
    if (year.isEmpty()) {
        inform(QStringLiteral("Please enter year"));
        return false;
    }
    const QString computerCode = staff.computerCode();
    if (computerCode.isEmpty()) {
        inform(QStringLiteral("Please enter computer code in information entry form"));
        return false;
    }
    if (showsAnother(chosenFor, staff)) {
        inform(OtherEmployeeMessage);
        return false;
    }
    const QString yearText = typedYear(year);
    // Every typed value is read and every place checked before anything is
    // stored; the average is worked out first for the same reason.
    QList<PlaceRow> rows;
    for (int i = 0; i < RationSplit::PlaceRows; ++i) {
        const RationSplit::Row& r = split.row(i);
        if (r.place.isEmpty() || r.days.isEmpty() || r.rate.isEmpty())
            continue;
        PlaceRow row{Trim(r.place), readRate(split, i), readDays(split, i)};
        if (const QString refused = placeRefusal(rows, row.place); !refused.isEmpty())
            throw RationSplit::Refused(InputRefused(refused), RationSplit::Box::Place, i);
        rows.append(row);
    }
    // The office row's rate is in the average as well.
    if (!split.row(RationSplit::OfficeRow).days.isEmpty())
        RationSplit::read(RationSplit::Box::Rate, RationSplit::OfficeRow, [&](const QString& role) {
            return TypedValue::amount(split.row(RationSplit::OfficeRow).rate, role,
                                      TypedValue::Empty::Zero);
        });
    const RationSplit::RegisterValues values = split.registerValues();
    const QString monthNumber = GetMonthNumber(monthName);
    const QString pfNumber = NumberText(Val(staff.personalNo()));
    // The employee's record keeps the split's rate and days as its register
    // would store them, together with the split's rows.
    const QString storedRate = NumberTextOf(values.rationAmt);
    std::optional<StaffRecordKey> record;
    {
        Transaction t(db);
        deleteMonth(db, computerCode, monthNumber, yearText);
        for (const PlaceRow& row : rows)
            db.execute(QStringLiteral("INSERT INTO tbl_RationInformation (compcode, place, "
                                      "vmonth, vyear, rationdaily, rationday, pfnumber) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {Trim(computerCode), row.place, monthNumber, yearText, row.rate, row.days,
                        pfNumber});
        record = storeInRecord(db, staff, storedRate, values.rationDays);
        t.commit();
    }
    staff.setRationAmt(values.rationAmt);
    staff.setRationDays(values.rationDays);
    if (record)
        staff.recordStored(record->id, storedRate, values.rationDays);
    return true;
}

QString noSplitMessage(const QString& monthName, const QString& year) {
    return QStringLiteral("No ration split of %1 %2 is stored for this employee: nothing was "
                          "removed, and his ration rate stays as it is.")
        .arg(MonthEngName(monthName), year);
}

bool remove(Db& db, const QString& monthName, const QString& year,
            const std::optional<Employee>& chosenFor, RationSplitFields& staff,
            const RationSplit::Inform& inform) {
    // The month list may be typed into: a name it does not hold is no month.
    if (GetMonthNumber(monthName).isEmpty()) {
        inform(QStringLiteral("Invalid month"));
        return false;
    }
    if (showsAnother(chosenFor, staff)) {
        inform(OtherEmployeeMessage);
        return false;
    }
    const QString yearText = typedYear(year);
    const QString monthNumber = GetMonthNumber(monthName);
    // Without a split of that month there is nothing to undo: the employee's
    // own rate (an arrears rate, a place's) stays.
    if (byComputerCode(db, staff.computerCode(), monthNumber, yearText).isEmpty()) {
        inform(noSplitMessage(monthName, yearText));
        return false;
    }
    // Read before the delete, so an unset office rate leaves the split and
    // the register as they were.
    const QString officeRate = GetRasanScale(db).textNullFails();
    const QString storedRate = NumberTextOf(officeRate);
    std::optional<StaffRecordKey> record;
    {
        Transaction t(db);
        deleteMonth(db, staff.computerCode(), monthNumber, yearText);
        record = storeInRecord(db, staff, storedRate, std::nullopt);
        t.commit();
    }
    staff.setRationAmt(officeRate);
    if (record)
        staff.recordStored(record->id, storedRate, staff.rationDays());
    return true;
}

} // namespace RationSplitStore
