#include "salary/StaffRecord.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"

#include <cmath>

#include <QStringList>

namespace {

const char* const kFieldNames[] = {
#define TM_STAFF_NAME(name) #name,
    TM_STAFF_FIELDS(TM_STAFF_NAME)
#undef TM_STAFF_NAME
};

void readField(const ResultSet& rs, int index, StoredText& field) {
    if (index < 0) {
        field.reset();
        return;
    }
    double number = 0;
    switch (rs.readInto(index, number, field.textStorage())) {
    case ResultSet::Kind::Null:
        field.reset();
        break;
    case ResultSet::Kind::Number:
        field.setNumber(number);
        break;
    case ResultSet::Kind::Text:
        field.setWrittenText();
        break;
    }
}

} // namespace

const QString& StoredText::operator*() const {
    if (!m_textWritten) {
        char text[32];
        const qsizetype size = writeNumberText(m_number, text);
        m_text.resize(size);
        QChar* out = m_text.data();
        for (qsizetype i = 0; i < size; ++i)
            out[i] = QLatin1Char(text[i]);
        m_textWritten = true;
    }
    return m_text;
}

double StoredText::val() const {
    if (m_kind == Kind::Null)
        return 0.0;
    if (m_kind == Kind::Text)
        return Val(m_text);
    return ValOfNumber(m_number);
}

void StoredText::setNumber(double value) {
    m_kind = Kind::Number;
    m_number = value;
    m_textWritten = false;
}

void StoredText::setWrittenText() {
    m_kind = Kind::Text;
    m_textWritten = true;
}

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
