// The staff register's order command on a register of n employees: every
// employee gets a new order number in one change.
#include "Bench.h"

#include "platform/Db.h"
#include "platform/ui/DataStore.h"
#include "staff/StaffStore.h"

namespace Bench {

void staffReorder(Figure& f) {
    buildRegister(f.n);
    QVector<StaffStore::OrderCell> rows;
    {
        ResultSet rs = db().query(QStringLiteral("SELECT nId FROM tbl_StaffInformation"));
        for (; !rs.eof(); rs.next())
            rows.push_back({QString(), rs.text(0)});
    }
    // Turned round each run, so every run changes every row.
    bool reversed = false;
    f.time([&] { StaffStore::setOrders(db(), rows); }, 5,
           [&] {
               reversed = !reversed;
               for (qsizetype i = 0; i < rows.size(); ++i)
                   rows[i].order = QString::number(reversed ? rows.size() - i : i + 1);
           });
}

} // namespace Bench
