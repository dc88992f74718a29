#pragma once

#include "platform/ui/WindowRegistry.h"

#include <QString>
#include <QStringList>

class DbError;
class FlexGrid;
class QWidget;

// What the small editor windows of the pay tables share: their frame, their
// list grid, their messages and their fresh start after a change.
namespace EditorWindow {

// A window of its own without a maximise button.
void setWindowFrame(QWidget* window, const QString& caption);

// A list grid with its header row and an empty data row, in the legacy font;
// column 0 (the serial number) is 675 twips wide, column 1 (the post) fits
// a post name.
void setUpList(FlexGrid* grid, const QStringList& headers);
// Row `row` of the list: its serial number, then the texts.
void setListRow(FlexGrid* grid, int row, const QStringList& texts);

void information(const QString& text);
void failure(const DbError& e);

// An editor whose change succeeded closes and is shown again, so the new
// instance reads its table afresh and starts with empty boxes.
template <class T> void reopen() {
    WindowRegistry::unload<T>();
    WindowRegistry::show<T>();
}

} // namespace EditorWindow
