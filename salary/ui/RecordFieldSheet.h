#pragma once

#include <QHash>
#include <QString>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

// The captioned, locked boxes of a record form (the receipt and the month
// detail): wide boxes across the top, then a left and a right column, each box
// with its caption to its left. Captions and boxes are in the legacy fonts.
class RecordFieldSheet {
public:
    enum class Place { Top, Left, Right };
    struct Field {
        Place place;
        QString label;   // the caption's control name
        QString caption; // as the legacy font draws it
        QString box;     // the box's control name
        bool captionBold = false;
        double captionPoints = 9.75;
        bool boxBold = false;
        double boxPoints = 11.25;
        QString boxFamily = {}; // empty: the FONTASY font
    };

    // Lays the fields out in `grid` from row `firstRow` on, in five columns:
    // left caption, left box, a gap, right caption, right box.
    RecordFieldSheet(QWidget* window, QGridLayout* grid, int firstRow,
                     const std::vector<Field>& fields);

    // Throws DbError for a name the sheet does not hold.
    QLineEdit* box(const QString& name) const;
    QLabel* label(const QString& name) const;
    // The first grid row below the fields.
    int endRow() const { return m_endRow; }
    // The column between the left and the right boxes, and the two halves.
    static constexpr int GapColumn = 2;
    static constexpr int LeftColumn = 0;
    static constexpr int RightColumn = 3;
    static constexpr int HalfSpan = 2;

    void set(const QString& box, const QString& text);
    void clear();

    // The picture button that prints the form.
    static QToolButton* printButton(QWidget* window);
    // A bold, underlined caption under the fields (a signature line).
    static QLabel* signature(QWidget* window, const QString& name, const QString& caption);

private:
    QHash<QString, QLineEdit*> m_boxes;
    QHash<QString, QLabel*> m_labels;
    int m_endRow = 0;
};
