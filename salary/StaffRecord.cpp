#include "salary/StaffRecord.h"

#include "platform/Db.h"

#include <QStringList>

namespace {

const char* const kFieldNames[] = {
#define TM_STAFF_NAME(name) #name,
    TM_STAFF_FIELDS(TM_STAFF_NAME)
#undef TM_STAFF_NAME
};

void readField(const ResultSet& rs, int index, StoredText& field) {
    if (!field)
        field.emplace();
    if (index < 0 || !rs.textInto(index, *field))
        field.reset();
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

void StaffRecord::Columns::read(const ResultSet& rs, StaffRecord& record) const {
    int i = 0;
#define TM_STAFF_READ(name) readField(rs, m_index[i++], record.name);
    TM_STAFF_FIELDS(TM_STAFF_READ)
#undef TM_STAFF_READ
}
