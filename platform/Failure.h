#pragma once

#include <QString>
#include <stdexcept>

// What every failure the windows show has in common. The database's failures
// are DbError, the program's own (a workbook, a calendar date, a value the old
// runtime refused, a box that does not exist) ProgramError; a window catches
// Failure and shows numberedText(). code() is the failure's stable number:
// SQLite's extended result code for a database failure, one of WorkbookCode for
// a workbook failure (listed in templates/README.md), 0 where none was given.
// number() carries the old runtime's error number where one is tested for.
class Failure : public std::runtime_error {
public:
    static constexpr long General = -2147467259;

    Failure(long number, const QString& description, int code = 0)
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
