/*
 * Runs a Python reader script from the source tree on a written workbook, with the password as a
 * third argument when there is one, and parses the JSON object it prints on standard output.
 */
#include "WorkbookReadBack.h"

#include "TestEnv.h"

#include "platform/NumberText.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>

namespace {
// A fixed interpreter path; canReadXlsx only checks that this file exists.
const QString Python = QStringLiteral("/usr/bin/python3");
}

bool canReadXlsx() {
    return QFile::exists(Python);
}

QJsonObject readXlsxCells(const QString& path, const QString& password) {
    return readXlsx(path, password).value(QStringLiteral("cells")).toObject();
}

QJsonObject readXlsx(const QString& path, const QString& password) {
    QProcess reader;
    QStringList args{sourcePath(QStringLiteral("tests/support/read_xlsx.py")), path};
    if (!password.isEmpty())
        args << password;
    reader.start(Python, args);
    // On a timeout of 60 s or a nonzero exit, the script's error output is warned about and
    // standard output is still parsed. Text that is no JSON object gives an empty object.
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        qWarning() << reader.readAllStandardError();
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}
