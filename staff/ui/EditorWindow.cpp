/*
 * Small helpers that give the staff editor windows one shared frame and send their messages and
 * failures through the common prompts and failure display.
 */
#include "staff/ui/EditorWindow.h"

#include "platform/Failure.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"

#include <QWidget>

namespace EditorWindow {

void setWindowFrame(QWidget* window, const QString& caption) {
    // CustomizeWindowHint makes Qt use just the hints listed, so leaving out the maximise hint
    // leaves only the minimise and close buttons.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint);
    window->setWindowTitle(caption);
}

void information(const QString& text) {
    prompts().message(text, Prompts::Icon::Information);
}

void failure(const Failure& e) {
    showFailure(e);
}

} // namespace EditorWindow
