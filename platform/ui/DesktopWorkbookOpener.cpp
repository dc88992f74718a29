#include "platform/ui/DesktopWorkbookOpener.h"

#include <QDesktopServices>
#include <QUrl>

bool DesktopWorkbookOpener::open(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
