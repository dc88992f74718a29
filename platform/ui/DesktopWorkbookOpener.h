#pragma once

#include "platform/WorkbookOpener.h"

#include <QUrl>
#include <functional>

// Opens a workbook with the desktop's default program for its type. When none
// opens it, an information box says where the workbook was saved: it was
// written, so the export did not fail.
class DesktopWorkbookOpener : public WorkbookOpener {
public:
    // How a file is handed to the desktop; true when a program took it.
    using Launch = std::function<bool(const QUrl&)>;

    DesktopWorkbookOpener();
    explicit DesktopWorkbookOpener(Launch launch);

    bool open(const QString& path) override;

private:
    Launch m_launch;
};
