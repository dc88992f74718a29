#pragma once

#include "platform/TemplateWorkbook.h" // cellText: a filled workbook's cell as text

#include <QJsonObject>
#include <QString>

// A written workbook read back by openpyxl (tests/support/read_xlsx.py), opened
// with the password when one is given. A failed read is warned about and gives
// an empty object, so the checks on it fail.
QJsonObject readXlsx(const QString& path, const QString& password = {});
// Its "cells": each written cell by its address.
QJsonObject readXlsxCells(const QString& path, const QString& password = {});

// Whether the reader can run here (the system's python3 with openpyxl).
bool canReadXlsx();
#define SKIP_WITHOUT_XLSX_READER()                                                                 \
    do {                                                                                           \
        if (!canReadXlsx())                                                                        \
            QSKIP("python3 with openpyxl is needed to read the workbook back");                    \
    } while (false)
