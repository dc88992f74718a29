#pragma once

#include "platform/Outcome.h"
#include "platform/ui/WindowRegistry.h"

#include <QRect>
#include <QString>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class XPButton;

// The one way the windows laid out in code build their named controls (Designer
// forms set their legacy-font captions through LegacyFont), and run their
// settings commands.
namespace FormControls {

// Controls placed at a rectangle in pixels, as the shell's windows lay them out.
QGroupBox* frame(QWidget* parent, const char* name, const QString& caption, const QRect& at);
// Right-aligned by the box it names; a caption too wide grows to the left.
QLabel* label(QWidget* parent, const char* name, const QString& caption, const QRect& at);
QLineEdit* box(QWidget* parent, const char* name, const QRect& at, bool masked);
// In "MS Sans Serif" 8.25 and the system's button-text colour.
XPButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& at,
                 bool bold = false);

// Controls in the legacy font "FONTASY_ HIMALI_ TT" at `points`, sized by the
// window's layout.
QLabel* label(QWidget* parent, const char* name, const QString& caption, double points);
QLineEdit* box(QWidget* parent, const char* name, double points);
QPushButton* button(QWidget* parent, const char* name, const QString& caption, double points);

// Names a control (objectName) and sets its position and size in twips.
void placeWidget(QWidget* control, const char* name, int left, int top, int width, int height);
template <class W>
W* place(W* control, const char* name, int left, int top, int width, int height) {
    placeWidget(control, name, left, top, width, height);
    return control;
}

// A button with a caption in the legacy font "FONTASY_ HIMALI_ TT", bold.
XPButton* legacyButton(QWidget* parent, const char* name, const QString& caption, double points);
// The same, never smaller than its design size in twips nor than its caption.
XPButton* legacyButton(QWidget* parent, const char* name, const QString& caption, double points,
                       int widthTwips, int heightTwips);

// Runs a settings command and shows what it says, or the description of its
// failure in a plain box. True when it changed the stored data.
bool run(const std::function<Outcome()>& command);

// The same; a command that changed the stored data ends with window W unloaded
// and shown again, so that its load shows the data as they now are.
template <class W> void runAndReload(const std::function<Outcome()>& command) {
    if (!run(command))
        return;
    WindowRegistry::unload<W>();
    WindowRegistry::show<W>();
}

} // namespace FormControls
