/*
 * Each helper wraps one workbook call in run.step, so its result is exactly what step returns; a
 * caller can test it to stop writing once the export has ended.
 */
#include "schedules/ScheduleCommon.h"

namespace ScheduleCommon {

bool put(TemplateWorkbook& run, const CellRef& at, const QString& text) {
    return run.step([&](Workbook& b) { b.PutCell(at, text); });
}

bool font(TemplateWorkbook& run, const CellRef& at, const QString& name) {
    return run.step([&](Workbook& b) { b.SetCellFont(at, FontAttribute::Name, name); });
}

bool frame(TemplateWorkbook& run, const CellRef& at) {
    return run.step([&](Workbook& b) { b.FrameCell(at); });
}

} // namespace ScheduleCommon
