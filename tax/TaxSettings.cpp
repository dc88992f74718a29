#include "tax/TaxSettings.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"

#include <QStringList>

namespace TaxSettings {

Texts load(Db& db) {
    Texts texts;
    for (int i = 0; i < TaxSettingTable::ColumnCount; ++i)
        texts[i] = NumberText(TaxSettingTable::Columns[i].defaultValue);
    if (!db.tableExists(QStringLiteral("tbl_TaxSetting")))
        return texts;
    ResultSet rs = db.query(QStringLiteral("SELECT * FROM tbl_TaxSetting"));
    if (rs.eof())
        return texts;
    for (int i = 0; i < TaxSettingTable::ColumnCount; ++i)
        texts[i] = rs.text(QLatin1String(TaxSettingTable::Columns[i].name));
    return texts;
}

void save(Db& db, const Texts& boxes) {
    if (!db.tableExists(QStringLiteral("tbl_TaxSetting")))
        TaxSettingTable::create(db);
    QStringList names;
    QVariantList values;
    for (int i = 0; i < TaxSettingTable::ColumnCount; ++i) {
        names << QLatin1String(TaxSettingTable::Columns[i].name);
        values << Val(boxes[i]);
    }
    // A refused insert keeps the slabs that were there.
    Transaction t(db);
    db.execute(QStringLiteral("DELETE FROM tbl_TaxSetting"));
    db.insertRow(QStringLiteral("tbl_TaxSetting"), names, values);
    t.commit();
}

QString savedMessage() {
    return QStringLiteral("Tax Setting Updated Successfully");
}

} // namespace TaxSettings
