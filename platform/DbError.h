#pragma once

#include <QString>
#include <stdexcept>

// The one error type of the core. Windows show numberedText(); the schema
// repairs key on number(), which carries the old engine's numbers for the two
// failures they test for. code() is the failure's stable number: SQLite's
// extended result code for a database failure, one of WorkbookCode for a
// workbook failure (listed in templates/README.md), 0 where none was given.
class DbError : public std::runtime_error {
public:
    static constexpr long NoSuchTable = -2147217865;
    static constexpr long BadStatement = -2147217900; // missing column, syntax
    static constexpr long General = -2147467259;

    DbError(long number, const QString& description, int code = 0)
        : std::runtime_error(description.toStdString()), m_number(number),
          m_description(description), m_code(code) {}

    long number() const { return m_number; }
    const QString& description() const { return m_description; }
    int code() const { return m_code; }
    // The text every message box shows for a failure: the description, then
    // " (error N)" when the failure has a number, so a user can quote it.
    QString numberedText() const {
        if (m_code == 0)
            return m_description;
        return m_description + QStringLiteral(" (error %1)").arg(m_code);
    }

private:
    long m_number;
    QString m_description;
    int m_code;
};
