#pragma once

#include <QString>
#include <QVariant>

// The result of the lookups that keep the old Variant's three cases apart:
//   Empty - the lookup found no row (callers read it as empty text);
//   Null  - the row was found but its column holds no value;
//   value - the stored value (text, or a number when the column holds one).
// ResultSet reports a Null field as an invalid QVariant; here Null is a case of
// its own, so no caller can mistake a missing row for a missing value.
class LookupValue {
public:
    enum class Kind { Empty, Null, Value };

    LookupValue() = default; // Empty
    static LookupValue empty() { return {}; }
    static LookupValue null();
    // An invalid QVariant (a Null field) gives Null.
    static LookupValue of(const QVariant& value);

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Kind::Empty; }
    bool isNull() const { return m_kind == Kind::Null; }
    bool hasValue() const { return m_kind == Kind::Value; }

    // The stored value; an invalid QVariant for Empty and Null.
    const QVariant& value() const { return m_value; }
    // Empty and Null read as empty text, as the old text join did; a number
    // reads as its plain number text.
    QString text() const;
    // For callers that, like the old assignment to a text variable, must fail
    // on Null: throws ProgramError "Invalid use of Null". Empty reads as "".
    QString textNullFails() const;

    bool operator==(const LookupValue& other) const = default;

private:
    Kind m_kind = Kind::Empty;
    QVariant m_value;
};
