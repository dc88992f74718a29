/*
 * Reads tbl_StaffInformation rows into StaffRecord fields named by the TM_STAFF_FIELDS list.
 * selectSql asks only for the listed columns the table actually has. Columns is built once from
 * the query's result and maps each field to its column index, deciding whether it is checked as a
 * number and whether only its Val is kept. read then fills each field of each row through
 * readValue or readField, refusing an infinite or NaN number. StoredText keeps a number and writes
 * its text only when asked.
 */
#include "salary/StaffRecord.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include <QStringList>

namespace {

// Expanded from the same list as the record's members, so index i names the same field here, in
// Columns and in read.
const char* const kFieldNames[] = {
#define TM_STAFF_NAME(name) #name,
    TM_STAFF_FIELDS(TM_STAFF_NAME)
#undef TM_STAFF_NAME
};

// The fields the pay row reads only as numbers (their Val and whether they
// are Null), never as text.
const char* const kValueFields[] = {"nNaLaPercentage",
                                    "nKasamSapati",
                                    "nKalyanKista",
                                    "nBrittiBikash",
                                    "nAwash",
                                    "nBidhut",
                                    "nOnePercentTax",
                                    "nFifteenPercentTax",
                                    "nSthaniyaBhatta",
                                    "chutrasan",
                                    "nTFPercentTax",
                                    "nSawariNibash",
                                    "nContribution",
                                    "tSpecialKalyanLoan",
                                    "skaj",
                                    "RationAmt",
                                    "RationDay",
                                    "BimaNo",
                                    "atiriktadays",
                                    "homeloankista",
                                    "nDays"};

// Columns named here are never checked as numbers, so a non-finite value in them is kept as read.
const char* const kTextFields[] = {"tName",       "tPost",    "tDept",        "dStartDate",
                                   "tLaganiKosh", "tEngName", "tBankAccount", "tdarbandi"};

// No amount, count or switch can be worked out from an infinity or a NaN;
// left to Val, either would read as 0 and the row would go on without a word.
// The reads below look for one only where it can be (a number that is not
// finite, a text), as part of the read: the run reads every field of every
// employee.
[[noreturn]] void refuseNonFinite(const ResultSet& rs, int index) {
    const std::optional<ResultSet::NonFinite> v = rs.nonFinite(index);
    // A NaN is raised as a type mismatch; an infinity, or a value nonFinite cannot describe, as an
    // overflow.
    LegacyError::raise(v && v->nan ? LegacyError::TypeMismatch : LegacyError::Overflow);
}

void readValue(const ResultSet& rs, int index, bool number, StoredText& field) {
    bool nonFinite = false;
    // A missing column (index below 0) or a Null value resets the field; otherwise only the value
    // Val would read is kept, never the text.
    if (const std::optional<double> v = index < 0 ? std::nullopt : rs.valOf(index, nonFinite)) {
        // Fields that are not checked as numbers keep even a non-finite value.
        if (nonFinite && number) [[unlikely]]
            refuseNonFinite(rs, index);
        field.setValue(*v);
    } else {
        field.reset();
    }
}

void readField(const ResultSet& rs, int index, bool number, StoredText& field) {
    if (index < 0) {
        field.reset();
        return;
    }
    double value = 0;
    // readInto writes a text value straight into the field's own storage, so no second copy is
    // made.
    switch (rs.readInto(index, value, field.textStorage())) {
    case ResultSet::Kind::Null:
        field.reset();
        break;
    case ResultSet::Kind::Number:
        if (number && !std::isfinite(value)) [[unlikely]]
            refuseNonFinite(rs, index);
        // The double is kept, and its text is written only if operator* is called.
        field.setNumber(value);
        break;
    case ResultSet::Kind::Text: {
        bool nan = false;
        if (number && SpellsNonFinite(field.textStorage(), nan)) [[unlikely]]
            refuseNonFinite(rs, index);
        // The text is already in storage from readInto, so only the kind and the written mark
        // change.
        field.setWrittenText();
        break;
    }
    }
}

} // namespace

const QString& StoredText::operator*() const {
    // Written at most once per stored number; setNumber and setValue clear the mark so the next
    // call writes it again.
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
    // Null reads 0, text goes through Val, a column number goes through ValOfNumber, and a Value
    // already holds what Val read, so it is returned as is.
    switch (m_kind) {
    case Kind::Null:
        return 0.0;
    case Kind::Text:
        return Val(m_text);
    case Kind::Number:
        return ValOfNumber(m_number);
    case Kind::Value:
        break;
    }
    return m_number;
}

void StoredText::setNumber(double value) {
    m_kind = Kind::Number;
    m_number = value;
    m_textWritten = false;
}

void StoredText::setValue(double valOfText) {
    m_kind = Kind::Value;
    m_number = valOfText;
    m_textWritten = false;
}

void StoredText::setWrittenText() {
    m_kind = Kind::Text;
    m_textWritten = true;
}

bool StaffRecord::isTextField(const QString& column) {
    // Column names match kTextFields in any case.
    return std::any_of(std::begin(kTextFields), std::end(kTextFields), [&](const char* name) {
        return column.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    });
}

QString StaffRecord::selectSql(Db& db) {
    // LIMIT 0 fetches no rows but still gives the column names.
    const ResultSet table = db.query(QStringLiteral("SELECT * FROM tbl_StaffInformation LIMIT 0"));
    QStringList fields;
    for (const char* name : kFieldNames)
        if (table.columnIndex(QLatin1String(name)) >= 0)
            fields << QLatin1String(name);
    // When none of the listed names exists, every column is selected instead.
    if (fields.isEmpty())
        fields << QStringLiteral("*");
    return QStringLiteral("SELECT %1 FROM tbl_StaffInformation")
        .arg(fields.join(QLatin1String(", ")));
}

StaffRecord::Columns::Columns(const ResultSet& rs) {
    for (int i = 0; i < FieldCount; ++i) {
        // Below 0 when the query lacks the column, which makes read reset that field on every row.
        m_index[i] = rs.columnIndex(QLatin1String(kFieldNames[i]));
        m_valueOnly[i] =
            std::any_of(std::begin(kValueFields), std::end(kValueFields),
                        [&](const char* name) { return std::strcmp(name, kFieldNames[i]) == 0; });
        // A column is checked as a number only when it exists and is not one of kTextFields.
        m_number[i] = m_index[i] >= 0 && !isTextField(QLatin1String(kFieldNames[i]));
    }
}

void StaffRecord::Columns::read(const ResultSet& rs, StaffRecord& record) const {
    // i follows the macro's field order, the same order the constructor used for its arrays.
    int i = 0;
#define TM_STAFF_READ(name)                                                                        \
    if (m_valueOnly[i])                                                                            \
        readValue(rs, m_index[i], m_number[i], record.name);                                       \
    else                                                                                           \
        readField(rs, m_index[i], m_number[i], record.name);                                       \
    ++i;
    TM_STAFF_FIELDS(TM_STAFF_READ)
#undef TM_STAFF_READ
}
