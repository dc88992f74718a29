#pragma once

#include "platform/TemplateWorkbook.h"

#include <QString>

// What the schedules share: the refusal without a month and the writing of
// single cells.
namespace ScheduleCommon {

// The refusal of a fetch or export that needs a month and has none.
inline const QString NoMonthMessage = QStringLiteral("Please enter valid month");

// Writes the text into a cell; false once the export has ended.
bool put(TemplateWorkbook& run, const CellRef& at, const QString& text);
// Sets a cell's font name; false once the export has ended.
bool font(TemplateWorkbook& run, const CellRef& at, const QString& name);
bool frame(TemplateWorkbook& run, const CellRef& at);

} // namespace ScheduleCommon
