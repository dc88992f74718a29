#pragma once

#include "platform/Outcome.h"

#include <QList>
#include <QString>
#include <optional>

class Db;

// The office's branches (tbl_Dept). Staff rows name their branch by its
// escaped name, not by id, so a rename carries over into tbl_StaffInformation.
namespace Branches {

struct Branch {
    QString idText; // nDeptId as stored, empty when Null
    QString name;   // unescaped
};
// Every branch, in the order the table holds them.
QList<Branch> list(Db& d);

// The row the user picked in the window's list.
struct Pick {
    qint16 id = 0;
    QString name; // as the list shows it
};

// Asked for a change or delete before a row is picked in the window.
QString noPickMessage();

// A new branch gets the largest id plus 1 (1 in an empty table); a name the
// list holds already (letter case aside) is refused.
Outcome add(Db& d, const QString& typed);
// Renames the picked branch and every staff row that bears its name, together.
Outcome rename(Db& d, const std::optional<Pick>& picked, const QString& typed);
// Staff rows keep the name of a deleted branch.
Outcome remove(Db& d, const std::optional<Pick>& picked, const QString& typed);

} // namespace Branches
