#pragma once

// Staff rows and table snapshots for the office settings tests.

#include "TestEnv.h"

#include <QStringList>
#include <QVariant>

namespace OfficeTestRows {

// A staff row with a branch, a day count, ration rate 10 and insurance 100.
inline void addStaff(int id, const QString& dept, const QVariant& days = 30) {
    testDb().execute(
        QStringLiteral("INSERT INTO tbl_StaffInformation (nId, tName, tDept, nDays, "
                       "RationAmt, sarbadhikbimarakam) VALUES (?, ?, ?, ?, '10', '100')"),
        {id, QStringLiteral("gfd"), dept, days});
}

inline QString staffText(int id, const char* column) {
    return testDb()
        .scalar(QStringLiteral("SELECT %1 FROM tbl_StaffInformation WHERE nId=?")
                    .arg(QLatin1String(column)),
                {id})
        .toString();
}

// Every row of a table as text, to compare a table before and after.
inline QStringList rowsOf(const char* table) {
    QStringList rows;
    ResultSet rs = testDb().query(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
    for (; !rs.eof(); rs.next()) {
        QStringList fields;
        for (int i = 0; i < rs.columnCount(); ++i)
            fields << (rs.isNull(i) ? QStringLiteral("<null>") : rs.text(i));
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

// Any update of that staff row fails from now on.
inline void raiseOnStaffRow(int id) {
    testDb().execute(
        QStringLiteral("CREATE TRIGGER stop_here BEFORE UPDATE ON tbl_StaffInformation "
                       "WHEN OLD.nId = %1 BEGIN SELECT RAISE(ABORT, 'forced failure'); END")
            .arg(id));
}

} // namespace OfficeTestRows
