#pragma once

#include <QDate>
#include <QString>

// The texts of the date converter window: Gregorian dates are read and shown
// as month/day/year (M/d/yyyy), the form the window's label names; Bikram
// Sambat dates go to the converter as typed.
namespace DateConvertText {

// A Gregorian date typed as month/day/year (surrounding blanks ignored).
// Throws ProgramError with a description for anything else.
QDate readAdDate(const QString& text);
QString adDateText(const QDate& date);

// The Bikram Sambat date of the three boxes: each trimmed, joined with "/",
// nothing padded ("2080/1/15").
QString bsDateText(const QString& year, const QString& month, const QString& day);

// The Gregorian date of the three boxes, in the window's form. Throws ProgramError
// when the converter refuses the date.
QString bsToAdText(const QString& year, const QString& month, const QString& day);

// The year, month and day parts of a Gregorian date typed in the window's form,
// as the converter gives them: "2080", "01", "15".
struct BsParts {
    QString year, month, day;
};
BsParts adToBsParts(const QString& adText);

} // namespace DateConvertText
