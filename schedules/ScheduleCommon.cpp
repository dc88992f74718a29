#include "schedules/ScheduleCommon.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "store/Lookups.h"

namespace ScheduleCommon {

QString EngPostNames::of(const QString& post) {
    const auto it = m_names.constFind(post);
    if (it != m_names.constEnd())
        return *it;
    const QString name = GetEngPostName(m_db, post);
    m_names.insert(post, name);
    return name;
}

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
