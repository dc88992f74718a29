/*
 * Hands a file URL to a launcher, the desktop's by default or one injected through the
 * constructor, and reports a refusal as an information box instead of an error.
 */
#include "platform/ui/DesktopWorkbookOpener.h"

#include "platform/ui/Prompts.h"

#include <QDesktopServices>

DesktopWorkbookOpener::DesktopWorkbookOpener()
    : m_launch([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {}

DesktopWorkbookOpener::DesktopWorkbookOpener(Launch launch) : m_launch(std::move(launch)) {}

bool DesktopWorkbookOpener::open(const QString& path) {
    if (m_launch(QUrl::fromLocalFile(path)))
        return true;
    prompts().message(notOpenedText(path), Prompts::Icon::Information);
    return false;
}
