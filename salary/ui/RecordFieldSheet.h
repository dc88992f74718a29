#pragma once

#include <QHash>
#include <QString>
#include <functional>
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
        Place place = Place::Left;
        QString label;   // the caption's control name
        QString caption; // as the legacy font draws it
        QString box;     // the box's control name
        bool captionBold = false;
        double captionPoints = 9.75;
        bool boxBold = false;
        double boxPoints = 11.25;
        QString boxFamily = {}; // empty: the FONTASY font

        // A caption of the lblFieldLabel array and its box, in the usual fonts.
        static Field of(Place place, int labelIndex, const QString& caption, const QString& box);
        Field& labelled(const QString& name) {
            label = name;
            return *this;
        }
        // Caption and box bold, at `points` when given.
        Field& bold(double points = 0);
    };
    // A field of the left or the right column.
    static Field left(int labelIndex, const char* caption, const char* box);
    static Field right(int labelIndex, const char* caption, const char* box);
    // The two wide boxes on top: the name in Preeti at `boxPoints` under a bold
    // caption, and the net pay, all bold.
    static Field nameField(double boxPoints);
    static Field netPayField(const QString& caption);
    // The gross pay and total deductions that end the two columns.
    static Field grossField(int labelIndex);
    static Field deductionsField(int labelIndex);

    // A record window: no maximise button, placed where the system puts it.
    static void setUpWindow(QWidget* window, const QString& name, const QString& title);

    // Gives the window a grid layout and lays the fields out in it from row
    // `firstRow` on, in five columns: left caption, left box, a gap, right
    // caption, right box. Rows above are the window's own.
    RecordFieldSheet(QWidget* window, const std::vector<Field>& fields, int firstRow = 0);

    QGridLayout* grid() const { return m_grid; }
    // Adds the print button in the gap under the fields; returns it. Its row is
    // printRow().
    QToolButton* addPrintButton();
    int printRow() const { return m_endRow + 1; }

    // Throws ProgramError for a name the sheet does not hold.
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

    // Receives a record's texts (SalaryRecords::FieldSink).
    std::function<void(const QString&, const QString&)> sink();
    // A bold, underlined caption under the fields (a signature line).
    static QLabel* signature(QWidget* window, const QString& name, const QString& caption);

private:
    QWidget* m_window;
    QGridLayout* m_grid;
    QHash<QString, QLineEdit*> m_boxes;
    QHash<QString, QLabel*> m_labels;
    int m_endRow = 0;
};
