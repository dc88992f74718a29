#pragma once

#include "platform/Paths.h"

#include <QTemporaryDir>

// While it lives, the program's templates folder is an empty folder of the
// test's own, so that a test can make a template missing or give the program
// templates of its own without touching the build's.
class ProgramTemplates {
public:
    ProgramTemplates() { Paths::setTemplatesDir(m_dir.path()); }
    ~ProgramTemplates() { Paths::setTemplatesDir(QString()); }
    ProgramTemplates(const ProgramTemplates&) = delete;
    ProgramTemplates& operator=(const ProgramTemplates&) = delete;

    QString dir() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
