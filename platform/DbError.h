#pragma once

#include <QString>
#include <stdexcept>

// The one error type of the core. Windows show description(); the schema repairs
// key on number(), which carries the old engine's numbers for the two failures
// they test for.
class DbError : public std::runtime_error {
public:
    static constexpr long NoSuchTable = -2147217865;
    static constexpr long BadStatement = -2147217900; // missing column, syntax
    static constexpr long General = -2147467259;

    DbError(long number, const QString& description)
        : std::runtime_error(description.toStdString()), m_number(number),
          m_description(description) {}

    long number() const { return m_number; }
    const QString& description() const { return m_description; }

private:
    long m_number;
    QString m_description;
};
