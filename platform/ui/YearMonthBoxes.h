#pragma once

#include <QString>
#include <optional>

class QBoxLayout;
class QComboBox;
class QLineEdit;
class QWidget;

// The year box and the month list of the list windows: a Bikram Sambat year
// of at most four characters in the legacy font, bold, and the twelve month
// names in calendar order with none chosen. A handler reads them here, at the
// moment it uses them.
class YearMonthBoxes {
public:
    struct Design {
        QString yearName = QStringLiteral("txt_Year");
        QString monthName = QStringLiteral("cmbEngMonth");
        QString year;            // the year box's text until the load replaces it
        bool typedMonth = false; // a month may be typed as well as picked
        bool tipColour = false;  // both on the system's tooltip background
        // The year box's width in twips; never so narrow that four digits
        // are cut. A stretching box may grow with its layout.
        int yearTwips = 0;
        bool yearStretches = false;
        int monthTwips = 0; // the month list's least width
    };

    YearMonthBoxes(QWidget* parent, const Design& design);
    // The two boxes of a Designer form, set up the same way.
    YearMonthBoxes(QLineEdit* year, QComboBox* month, const Design& design);

    QLineEdit* yearBox() const { return m_year; }
    QComboBox* monthList() const { return m_month; }
    // The year box, then the month list.
    void addTo(QBoxLayout* row) const;

    // The stored default year, when there is one, replaces the year's text.
    void showYear(const std::optional<QString>& stored) const;

    // The year box as a year of the calendar; a refusal is told and throws
    // InputRefused.
    int year() const;
    // For a window whose sheet prints no year: an empty box is no year, and
    // anything typed is read as year() reads it, so junk is still refused.
    std::optional<int> yearIfTyped() const;
    // The month as the list shows it, typed or picked; empty when none.
    QString monthText() const;

private:
    QLineEdit* m_year;
    QComboBox* m_month;
};
