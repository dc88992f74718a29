#include "salary/StaffRecord.h"

#include "platform/Db.h"

#include <QStringList>

namespace {

const char* const kFieldNames[] = {
#define TM_STAFF_NAME(name) #name,
    TM_STAFF_FIELDS(TM_STAFF_NAME)
#undef TM_STAFF_NAME
};

StoredText storedText(const ResultSet& rs, int index) {
    if (index < 0)
        return std::nullopt;
    return rs.textOrNull(index);
}

} // namespace

QString StaffRecord::selectSql(Db& db) {
    const ResultSet table = db.query(QStringLiteral("SELECT * FROM tbl_StaffInformation LIMIT 0"));
    QStringList fields;
    for (const char* name : kFieldNames)
        if (table.columnIndex(QLatin1String(name)) >= 0)
            fields << QLatin1String(name);
    if (fields.isEmpty())
        fields << QStringLiteral("*");
    return QStringLiteral("SELECT %1 FROM tbl_StaffInformation")
        .arg(fields.join(QLatin1String(", ")));
}

StaffRecord::Columns::Columns(const ResultSet& rs) {
    for (int i = 0; i < FieldCount; ++i)
        m_index[i] = rs.columnIndex(QLatin1String(kFieldNames[i]));
}

StaffRecord StaffRecord::Columns::read(const ResultSet& rs) const {
    StaffRecord r;
    int i = 0;
#define TM_STAFF_READ(name) r.name = storedText(rs, m_index[i++]);
    TM_STAFF_FIELDS(TM_STAFF_READ)
#undef TM_STAFF_READ
    return r;
}
