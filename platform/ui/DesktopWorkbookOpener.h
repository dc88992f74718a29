#pragma once

#include "platform/WorkbookOpener.h"

// Opens a workbook with the desktop's default program for its type.
class DesktopWorkbookOpener : public WorkbookOpener {
public:
    bool open(const QString& path) override;
};
