#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class FlexGrid;
class TextTable;
class QComboBox;
class QLabel;
class QListWidget;
class QWidget;

// Text in the legacy Devanagari fonts is stored as the single-byte codes those
// fonts draw. It reaches the screen only through these functions, so that how
// it is drawn (the font, or a conversion for display) can change in one place.
namespace LegacyFont {

QString preeti();  // "Preeti"
QString fontasy(); // "FONTASY_ HIMALI_ TT"

QFont font(const QString& family, double points, bool bold = false);
// The text as drawn for its stored form; the stored form for now.
QString displayText(const QString& stored);

// A label caption: "&&" shows as one "&" and a lone "&" marks an access key,
// so it is not shown.
QString labelCaption(const QString& caption);
void setLabel(QLabel* label, const QString& caption, const QString& family, double points,
              bool bold = false);
// Stored text (a name, a computed figure) on a label: shown as it is, since
// "&" is a letter of the legacy fonts and no access key.
void setDataLabel(QLabel* label, const QString& text, const QString& family, double points,
                  bool bold = false);
// Buttons, check and option boxes, frames, and controls with a "Caption" or
// "text" property.
void setCaption(QWidget* control, const QString& caption, const QString& family, double points,
                bool bold = false);
// The same for a control laid out in a Designer form, with the caption the
// form gives it.
void setDesignedCaption(QWidget* control, const QString& family, double points, bool bold = false);
// Lists draw all their items in one font.
void setListFont(QWidget* list, const QString& family, double points, bool bold = false);
void addItem(QComboBox* list, const QString& text);
void addItem(QListWidget* list, const QString& text);
void setCell(FlexGrid* grid, int row, int col, const QString& text, const QString& family,
             double points, bool bold = false);
// A cell in the grid's own (legacy) font.
void setCellText(FlexGrid* grid, int row, int col, const QString& text);
// The cells from (row, 0) on, from a table of stored texts (FlexGrid::setTexts).
void setCellTexts(FlexGrid* grid, int row, const TextTable& table);

// Makes the font files of `dir` (preeti.ttf, FONTASY.TTF; any letter case)
// usable in this process. Returns the families they hold; files already
// loaded are not loaded twice.
QStringList loadFontFiles(const QString& dir);

} // namespace LegacyFont
