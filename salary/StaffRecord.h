#pragma once

#include <QString>
#include <array>
#include <optional>

class Db;
class ResultSet;

// A stored value as the pay run reads it: no value for Null, otherwise the
// field's text (numbers as their plain number text). A number keeps its value
// and writes its text only when asked: most are only read back as numbers.
class StoredText {
public:
    StoredText() = default;
    StoredText(const QString& text) : m_kind(Kind::Text), m_text(text) {}

    explicit operator bool() const { return m_kind != Kind::Null; }
    bool has_value() const { return m_kind != Kind::Null; }
    const QString& operator*() const;
    const QString* operator->() const { return &**this; }
    QString value_or(const QString& other) const { return has_value() ? **this : other; }

    // Val of the text; Null reads as 0.
    double val() const;
    // A stored number, read as itself (not a value read by setValue).
    bool isNumber() const { return m_kind == Kind::Number; }
    double number() const { return m_number; } // the stored number itself, when isNumber()

    void reset() { m_kind = Kind::Null; }
    void setNumber(double value);
    // A field read for Val of its text alone: its text is not kept, and
    // reads as the plain text of that value.
    void setValue(double valOfText);
    // The text's storage, to be written in place; setWrittenText() then
    // makes the value that text.
    QString& textStorage() { return m_text; }
    void setWrittenText();

private:
    enum class Kind : unsigned char { Null, Text, Number, Value };
    Kind m_kind = Kind::Null;
    mutable bool m_textWritten = true;
    double m_number = 0;
    mutable QString m_text;
};

// The fields of one tbl_StaffInformation row that the pay row reads by name.
#define TM_STAFF_FIELDS(X)                                                                         \
    X(nId)                                                                                         \
    X(nPersonalNumber)                                                                             \
    X(tName)                                                                                       \
    X(tPost)                                                                                       \
    X(tDept)                                                                                       \
    X(dStartDate)                                                                                  \
    X(nSalaryScale)                                                                                \
    X(tLaganiKosh)                                                                                 \
    X(nOldGrade)                                                                                   \
    X(nNewGrade)                                                                                   \
    X(nNaLaPercentage)                                                                             \
    X(nKasamSapati)                                                                                \
    X(tEngName)                                                                                    \
    X(nKalyanKista)                                                                                \
    X(nBrittiBikash)                                                                               \
    X(nAwash)                                                                                      \
    X(nBidhut)                                                                                     \
    X(nOnePercentTax)                                                                              \
    X(nFifteenPercentTax)                                                                          \
    X(tBankAccount)                                                                                \
    X(nSthaniyaBhatta)                                                                             \
    X(tdarbandi)                                                                                   \
    X(sarbadhikbimarakam)                                                                          \
    X(chutrasan)                                                                                   \
    X(nTFPercentTax)                                                                               \
    X(nNirbrittibharan)                                                                            \
    X(nSawariNibash)                                                                               \
    X(nContribution)                                                                               \
    X(tSpecialKalyanLoan)                                                                          \
    X(skaj)                                                                                        \
    X(RationAmt)                                                                                   \
    X(RationDay)                                                                                   \
    X(BimaNo)                                                                                      \
    X(atiriktadays)                                                                                \
    X(homeloankista)                                                                               \
    X(nDays)

struct StaffRecord {
#define TM_STAFF_MEMBER(name) StoredText name;
    TM_STAFF_FIELDS(TM_STAFF_MEMBER)
#undef TM_STAFF_MEMBER
#define TM_STAFF_COUNT(name) +1
    static constexpr int FieldCount = 0 TM_STAFF_FIELDS(TM_STAFF_COUNT);
#undef TM_STAFF_COUNT

    // Whether the column is one of the fields above that hold a text the pay
    // row never reads as a number (a name, a post, a date, an account).
    static bool isTextField(const QString& column);

    // "SELECT <the fields above> FROM tbl_StaffInformation", leaving out a
    // field that the table lacks (an upgrade that never ran): the register's
    // other columns are neither copied nor sorted.
    static QString selectSql(Db& db);

    // Where each field sits in a result, found once per query. A field that
    // the table lacks reads as Null. The fields the pay row only reads as
    // numbers (amounts, days, switches) are read by their value alone.
    class Columns {
    public:
        explicit Columns(const ResultSet& rs);
        // Reads the current row into a record kept from row to row, using
        // the storage of its texts again. A number field holding an infinity
        // throws ProgramError (Overflow), one holding a NaN Type mismatch, as
        // a text past what a number can hold does.
        void read(const ResultSet& rs, StaffRecord& record) const;

    private:
        std::array<int, FieldCount> m_index{};
        std::array<bool, FieldCount> m_valueOnly{};
        std::array<bool, FieldCount> m_number{};
    };
};
