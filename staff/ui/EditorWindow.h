#pragma once

#include "platform/ui/FormControls.h"
#include "platform/ui/WindowRegistry.h"

#include <QString>

class Failure;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// What the small windows around the staff register share: their frame, their
// messages and their fresh start after a change.
namespace EditorWindow {

// A window of its own without a maximise button.
void setWindowFrame(QWidget* window, const QString& caption);

// Controls named as the window's code knows them, with legacy-font text.
using FormControls::box;
using FormControls::button;
using FormControls::label;

void information(const QString& text);
void failure(const Failure& e);

// An editor whose change succeeded closes and is shown again, so the new
// instance reads its table afresh and starts with empty boxes.
template <class T> void reopen() {
    WindowRegistry::unload<T>();
    WindowRegistry::show<T>();
}

} // namespace EditorWindow
