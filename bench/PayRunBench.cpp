// The monthly pay run (compute and store, no window) and the plain insert
// loop it is compared with.
#include "Bench.h"

#include "app/data_store.h"
#include "platform/Db.h"
#include "salary/MonthOptions.h"
#include "salary/PayRun.h"

#include <QVariantList>
#include <cstdio>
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

void payrunStore(Figure& f) {
    buildRegister(f.n);
    f.time(runMonth, f.n >= 10000 ? 3 : 5);
}

// The month's rows, as the pay run stored them, inserted again by the plainest
// loop: one prepared statement, bound and stepped per row, one transaction.
void sqliteBaseline(Figure& f) {
    buildRegister(f.n);
    runMonth();
    Db& d = db();
    std::vector<QVariantList> rows;
    ResultSet rs = d.query(QStringLiteral("SELECT * FROM tbl_SalaryRecord"));
    const int cols = rs.columnCount();
    QStringList names;
    for (int c = 0; c < cols; ++c)
        names << rs.columnName(c);
    for (; !rs.eof(); rs.next()) {
        QVariantList row;
        for (int c = 0; c < cols; ++c)
            row << rs.field(c);
        rows.push_back(row);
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
            for (const QVariantList& row : rows) {
                for (int c = 0; c < cols; ++c) {
                    const QVariant& v = row.at(c);
                    if (!v.isValid()) {
                        sqlite3_bind_null(stmt, c + 1);
                    } else if (v.typeId() == QMetaType::Double) {
                        sqlite3_bind_double(stmt, c + 1, v.toDouble());
                    } else {
                        const QByteArray t = v.toString().toUtf8();
                        sqlite3_bind_text(stmt, c + 1, t.constData(), int(t.size()),
                                          SQLITE_TRANSIENT);
                    }
                }
                sqlite3_step(stmt);
                sqlite3_reset(stmt);
            }
            sqlite3_finalize(stmt);
            sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        },
        f.n >= 10000 ? 3 : 5, [&] { d.execute(QStringLiteral("DELETE FROM tbl_SalaryRecord")); });
}

} // namespace Bench
