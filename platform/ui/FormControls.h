#pragma once

#include "platform/Outcome.h"
#include "platform/ui/WindowRegistry.h"

#include <QString>
#include <functional>

class QWidget;
class XPButton;

// Building blocks of the office settings windows, which are laid out in code
// at the positions of their layouts (twips).
namespace FormControls {

// Names a control (objectName) and sets its position and size in twips.
void placeWidget(QWidget* control, const char* name, int left, int top, int width, int height);
template <class W>
W* place(W* control, const char* name, int left, int top, int width, int height) {
    placeWidget(control, name, left, top, width, height);
    return control;
}

// A button with a caption in the legacy font "FONTASY_ HIMALI_ TT", bold.
XPButton* legacyButton(QWidget* parent, const char* name, const QString& caption, double points);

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
