// The monthly pay run (compute and store, no window) and the plain insert
// loop it is compared with.
#include "Bench.h"

#include "platform/Db.h"
#include "platform/ui/DataStore.h"
#include "salary/MonthOptions.h"
#include "salary/PayRun.h"
#include "salary/StaffRecord.h"

#include <QElapsedTimer>
#include <algorithm>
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
    const PayRun::Result r = PayRun::run(db(), benchMonth());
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

// The month stored into a database that already holds the register's records
// of the 60 months before it, as an office has after five years: the month's
// delete must find its own records among them without reading the others.
void payrunHistory(Figure& f) {
    constexpr int months = 60;
    buildRegister(f.n);
    Db& d = db();
    const QString key = PayRun::run(db(), benchMonth()).monthKey;
    {
        QStringList names;
        {
            ResultSet cols = d.query(QStringLiteral("SELECT * FROM tbl_SalaryRecord LIMIT 0"));
            for (int c = 0; c < cols.columnCount(); ++c)
                names << cols.columnName(c);
        }
        Transaction t(d);
        int year = 2081;
        int month = 3;
        for (int m = 0; m < months; ++m) {
            if (--month == 0) {
                month = 12;
                --year;
            }
            const QString number = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
            const QString past = QString::number(year) + number;
            // The month's own columns take the past month; the rest are copied.
            QStringList values;
            for (const QString& name : names)
                values << (name == QLatin1String("distmonth") ||
                                   name == QLatin1String("distyear") ||
                                   name == QLatin1String("dtrange")
                               ? QStringLiteral("?")
                               : name);
            d.execute(QStringLiteral("INSERT INTO tbl_SalaryRecord (%1) SELECT %2 FROM "
                                     "tbl_SalaryRecord WHERE dtrange = ?")
                          .arg(names.join(QLatin1Char(',')), values.join(QLatin1Char(','))),
                      {number, QString::number(year), past, key});
        }
        t.commit();
    }
    f.extra = QStringLiteral(" months=%1").arg(months);
    f.time(runMonth, payRunRuns(f.n), [&] {
        d.execute(QStringLiteral("DELETE FROM tbl_SalaryRecord WHERE dtrange = ?"), {key});
    });
}

namespace {

// The month's rows, as the pay run stored them, ready to be inserted again by
// the plainest loop: one prepared statement, bound and stepped per row, one
// transaction. The values are made ready for SQLite beforehand (numbers as
// doubles, text as UTF-8 that stays in place while it is bound), so the loop
// does nothing but bind and step.
class BaselineRows {
public:
    BaselineRows() {
        ResultSet rs = db().query(QStringLiteral("SELECT * FROM tbl_SalaryRecord"));
        m_columns = rs.columnCount();
        QStringList names;
        QStringList marks;
        for (int c = 0; c < m_columns; ++c) {
            names << rs.columnName(c);
            marks << QStringLiteral("?");
        }
        for (; !rs.eof(); rs.next()) {
            std::vector<Value> row(m_columns);
            for (int c = 0; c < m_columns; ++c) {
                const QVariant v = rs.field(c);
                if (v.typeId() == QMetaType::Double)
                    row[c] = {SQLITE_FLOAT, v.toDouble(), {}};
                else if (v.isValid())
                    row[c] = {SQLITE_TEXT, 0, v.toString().toUtf8()};
            }
            m_rows.push_back(std::move(row));
        }
        m_sql = QStringLiteral("INSERT INTO tbl_SalaryRecord (%1) VALUES (%2)")
                    .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
                    .toUtf8();
    }

    void insertAll() const {
        sqlite3* h = db().handle();
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(h, m_sql.constData(), -1, &stmt, nullptr);
        for (const std::vector<Value>& row : m_rows) {
            for (int c = 0; c < m_columns; ++c) {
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
    }

private:
    struct Value {
        int type = SQLITE_NULL;
        double number = 0;
        QByteArray text;
    };
    int m_columns = 0;
    std::vector<std::vector<Value>> m_rows;
    QByteArray m_sql;
};

// Reads the register with the pay run's own query and looks at every field
// of every row as its stored type, as any reader of the rows must; nothing
// is made of the values.
void readRegister() {
    sqlite3* h = db().handle();
    const QByteArray sql =
        (StaffRecord::selectSql(db()) + QLatin1String(" ORDER BY nOrder, nId")).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(h, sql.constData(), -1, &stmt, nullptr);
    const int columns = sqlite3_column_count(stmt);
    double sum = 0;
    qsizetype bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                sum += sqlite3_column_double(stmt, c);
                break;
            case SQLITE_TEXT:
                bytes += sqlite3_column_bytes(stmt, c) + (sqlite3_column_text(stmt, c) != nullptr);
                break;
            default:
                break;
            }
        }
    }
    sqlite3_finalize(stmt);
    if (sum < 0 || bytes < 0) // keeps the reads from being optimised away
        std::fprintf(stderr, "impossible register\n");
}

double msOf(const std::function<void()>& body) {
    QElapsedTimer timer;
    timer.start();
    body();
    return timer.nsecsElapsed() / 1e6;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

void sqliteBaseline(Figure& f) {
    buildRegister(f.n);
    runMonth();
    const BaselineRows rows;
    f.time([&] { rows.insertAll(); }, payRunRuns(f.n), forgetStoredMonths);
}

namespace {

// The pay run and another body in turns, each after the month's records were
// emptied: the two runs of a pair lie close together in time, so other work
// on the machine slows both alike, and the median of the pairs' ratios stays
// steady where separate figures would not. The line gets the other's median
// as <name>_ms= and the ratio.
void inTurns(Figure& f, const QString& name, const std::function<void()>& other) {
    other(); // warmed up, as the other figures are
    std::vector<double> runs;
    std::vector<double> others;
    std::vector<double> ratios;
    for (int i = 0; i < payRunRuns(f.n); ++i) {
        forgetStoredMonths();
        runs.push_back(msOf(runMonth));
        forgetStoredMonths();
        others.push_back(msOf(other));
        ratios.push_back(runs.back() / others.back());
    }
    f.ms = median(runs);
    f.extra = QStringLiteral(" %1_ms=%2 ratio=%3")
                  .arg(name)
                  .arg(median(others), 0, 'f', 1)
                  .arg(median(ratios), 0, 'f', 2);
}

} // namespace

// The pay run against the baseline, in turns.
void payrunRatio(Figure& f) {
    buildRegister(f.n);
    runMonth();
    const BaselineRows rows;
    inTurns(f, QStringLiteral("baseline"), [&] { rows.insertAll(); });
}

// The pay run against its storage floor, in turns: the register read with
// the run's own query, every field looked at, and the month's rows inserted
// as the baseline inserts them, in one transaction. What the ratio keeps
// above 1 is the run's own work on each row.
void payrunFloor(Figure& f) {
    buildRegister(f.n);
    runMonth();
    const BaselineRows rows;
    inTurns(f, QStringLiteral("floor"), [&] {
        readRegister();
        rows.insertAll();
    });
}

} // namespace Bench
