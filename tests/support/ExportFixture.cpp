/*
 * Builds the export test environment on construction and gathers run failure descriptions through
 * recorder.
 */
#include "ExportFixture.h"

#include "platform/DbError.h"
#include "platform/Settings.h"

#include <QDir>

ExportFixture::ExportFixture() {
    env.upgradeAll();
    Settings::setValue(Settings::ExportsFolder, QDir(env.dir()).filePath("exports"));
    WorkbookOpener::setCurrent(&opener);
}

ExportFixture::~ExportFixture() {
    // Clears the current opener so the registration does not outlive opener.
    WorkbookOpener::setCurrent(nullptr);
}

TemplateWorkbook::FailureReport ExportFixture::recorder() {
    return [this](const Failure& e) { reports << e.description(); };
}
