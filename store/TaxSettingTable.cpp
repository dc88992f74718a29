#include "store/TaxSettingTable.h"

#include "platform/Db.h"

#include <QStringList>

namespace TaxSettingTable {

void create(Db& db) {
    QStringList names;
    QVariantList values;
    for (const Column& c : Columns) {
        names << QLatin1String(c.name);
        values << c.defaultValue;
    }
    // Table and row together or neither: a half-made table without its row
    // would make every later computation run without slabs.
    Transaction t(db);
    db.execute(QStringLiteral("CREATE TABLE tbl_TaxSetting (%1)")
                   .arg(names.join(QStringLiteral(" REAL, ")) + QStringLiteral(" REAL")));
    db.insertRow(QStringLiteral("tbl_TaxSetting"), names, values);
    t.commit();
}

bool ensure(Db& db) {
    if (db.tableExists(QStringLiteral("tbl_TaxSetting")))
        return false;
    create(db);
    return true;
}

} // namespace TaxSettingTable
