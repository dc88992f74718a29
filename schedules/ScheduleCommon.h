#pragma once

#include "platform/TemplateWorkbook.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

class Db;

// What the schedules share: the default year of their year boxes, the English
// post names and the reading back of a written cell.
namespace ScheduleCommon {

// The refusal of a fetch or export that needs a month and has none.
inline const QString NoMonthMessage = QStringLiteral("Please enter valid month");

// The English name of each post (tbl_PostNames), read once per post for a
// whole list.
class EngPostNames {
public:
    explicit EngPostNames(Db& db) : m_db(db) {}
    QString of(const QString& post);

private:
    Db& m_db;
    QHash<QString, QString> m_names;
};

// Writes the text into a cell; false once the export has ended.
bool put(TemplateWorkbook& run, const CellRef& at, const QString& text);
// Sets a cell's font name; false once the export has ended.
bool font(TemplateWorkbook& run, const CellRef& at, const QString& name);
bool frame(TemplateWorkbook& run, const CellRef& at);

} // namespace ScheduleCommon
