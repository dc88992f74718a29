// The monthly pay run (compute and store, no window) and the plain insert
// loop it is compared with.
#include "Bench.h"

#include "app/data_store.h"
#include "platform/Db.h"
#include "salary/MonthOptions.h"
#include "salary/PayRun.h"

#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace Bench {

MonthOptions benchMonth() {
    MonthOptions o;
    o.txt_Year = QStringLiteral("2081");
    o.cmbEngMonth = QStringLiteral("c;f/");
    o.txtRationDays = QStringLiteral("31");
    o.txtDarbandiRasan = QStringLiteral("74.7");
    o.chkMahangiBhatta = true;
    o.txtMahangiBhatta = QStringLiteral("2000");
    o.chkSportsKar = true;
    o.txtSportsPer = QStringLiteral("10");
    o.chkKalyanSanchayaKosh = true;
    o.chkPrintEkPratiKar = true;
    o.chkNirbrittibharan = true;
    o.chkPrintSthaniyaBhatta = true;
    return o;
}

namespace {

void runMonth() {
    const PayRun::Result r = PayRun::run(benchMonth());
    if (!r.storeError.isEmpty()) {
        std::fprintf(stderr, "pay run not stored: %s\n", qPrintable(r.storeError));
        std::exit(1);
    }
}

} // namespace

void forgetStoredMonths() {
    db().execute(QStringLiteral("DELETE FROM tbl_SalaryRecord"));
}

// A month stored for the first time: the same rows the baseline inserts.
void payrunStore(Figure& f) {
    buildRegister(f.n);
    f.time(runMonth, payRunRuns(f.n), forgetStoredMonths);
}

// The same month run again: its stored records are replaced.
void payrunRerun(Figure& f) {
    buildRegister(f.n);
    f.time(runMonth, payRunRuns(f.n));
}

// The month's rows, as the pay run stored them, inserted again by the plainest
// loop: one prepared statement, bound and stepped per row, one transaction.
// The values are made ready for SQLite before timing (numbers as doubles,
// text as UTF-8 that stays in place while it is bound), so the loop does
// nothing but bind and step.
void sqliteBaseline(Figure& f) {
    buildRegister(f.n);
    runMonth();
    Db& d = db();
    struct Value {
        int type = SQLITE_NULL;
        double number = 0;
        QByteArray text;
    };
    std::vector<std::vector<Value>> rows;
    ResultSet rs = d.query(QStringLiteral("SELECT * FROM tbl_SalaryRecord"));
    const int cols = rs.columnCount();
    QStringList names;
    for (int c = 0; c < cols; ++c)
        names << rs.columnName(c);
    for (; !rs.eof(); rs.next()) {
        std::vector<Value> row(cols);
        for (int c = 0; c < cols; ++c) {
            const QVariant v = rs.field(c);
            if (v.typeId() == QMetaType::Double)
                row[c] = {SQLITE_FLOAT, v.toDouble(), {}};
            else if (v.isValid())
                row[c] = {SQLITE_TEXT, 0, v.toString().toUtf8()};
        }
        rows.push_back(std::move(row));
    }
    rs.close();
    QStringList marks;
    for (int c = 0; c < cols; ++c)
        marks << QStringLiteral("?");
    const QByteArray sql = QStringLiteral("INSERT INTO tbl_SalaryRecord (%1) VALUES (%2)")
                               .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
                               .toUtf8();
    sqlite3* h = d.handle();
    f.time(
        [&] {
            sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(h, sql.constData(), -1, &stmt, nullptr);
            for (const std::vector<Value>& row : rows) {
                for (int c = 0; c < cols; ++c) {
                    const Value& v = row[c];
                    if (v.type == SQLITE_FLOAT)
                        sqlite3_bind_double(stmt, c + 1, v.number);
                    else if (v.type == SQLITE_TEXT)
                        sqlite3_bind_text(stmt, c + 1, v.text.constData(), int(v.text.size()),
                                          SQLITE_STATIC);
                    else
                        sqlite3_bind_null(stmt, c + 1);
                }
                if (sqlite3_step(stmt) != SQLITE_DONE) {
                    std::fprintf(stderr, "baseline insert failed: %s\n", sqlite3_errmsg(h));
                    std::exit(1);
                }
                sqlite3_reset(stmt);
            }
            sqlite3_finalize(stmt);
            sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        },
        payRunRuns(f.n), forgetStoredMonths);
}

} // namespace Bench
