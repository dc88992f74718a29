#pragma once

#include "platform/WorkbookOpener.h"

#include <QStringList>

// Stands for the spreadsheet program: records every workbook handed to it, and
// answers result (whether the program opened it).
class RecordingOpener : public WorkbookOpener {
public:
    bool open(const QString& path) override {
        opened << path;
        return result;
    }
    QStringList opened;
    bool result = true;
};
