#pragma once

#include "TestEnv.h"
#include "tests/staff/RecordingOpener.h"

#include "platform/TemplateWorkbook.h"

#include <QStringList>

// A fresh database at the current schema whose workbooks are written to an
// exports folder of its own and handed to a recording opener instead of the
// spreadsheet program. Fixtures of export tests build on it.
struct ExportFixture {
    TestEnv env;
    RecordingOpener opener;
    QStringList reports;

    ExportFixture();
    ~ExportFixture();
    ExportFixture(const ExportFixture&) = delete;
    ExportFixture& operator=(const ExportFixture&) = delete;

    // Keeps the description of what a workbook run reports in reports.
    TemplateWorkbook::FailureReport recorder();
};
