#include "office/Branches.h"

#include "platform/LegacyText.h"
#include "platform/ui/DataStore.h"

namespace Branches {

namespace {
const QString EnterName = QStringLiteral("Please enter unit name");
} // namespace

QString noPickMessage() {
    return QStringLiteral("Please select a branch from the list");
}

QList<Branch> list() {
    QList<Branch> out;
    ResultSet rs = db().query(QStringLiteral("SELECT nDeptId, tDept FROM tbl_Dept"));
    for (; !rs.eof(); rs.next())
        out.push_back({rs.text(0), FromEscapedText(rs.text(1))});
    return out;
}

Outcome add(const QString& typed) {
    if (typed.isEmpty())
        return {false, QStringLiteral("Please enter Department name")};
    const QString name = ToEscapedText(typed);
    Transaction t(db());
    if (db().scalar(QStringLiteral("SELECT count(*) FROM tbl_Dept WHERE tDept=?"), {name}).toInt() >
        0)
        return {false, QStringLiteral("Already entered")};
    const QVariant last = db().scalar(QStringLiteral("SELECT MAX(nDeptId)+1 FROM tbl_Dept"));
    const qint16 id = last.isValid() ? CInt(last) : qint16(1);
    db().execute(QStringLiteral("INSERT INTO tbl_Dept (nDeptId, tDept) VALUES (?, ?)"), {id, name});
    t.commit();
    return {true, QStringLiteral("Department Name Inserted Successfully")};
}

Outcome rename(const std::optional<Pick>& picked, const QString& typed) {
    if (typed.isEmpty())
        return {false, EnterName};
    if (!picked)
        return {false, noPickMessage(), true};
    const QString name = ToEscapedText(typed);
    Transaction t(db());
    db().execute(QStringLiteral("UPDATE tbl_Dept SET tDept=? WHERE nDeptId=?"), {name, picked->id});
    db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET tDept=? WHERE tDept=?"),
                 {name, ToEscapedText(picked->name)});
    t.commit();
    return {true, QStringLiteral("Department Name Updated Successfully")};
}

Outcome remove(const std::optional<Pick>& picked, const QString& typed) {
    if (typed.isEmpty())
        return {false, EnterName};
    if (!picked)
        return {false, noPickMessage(), true};
    db().execute(QStringLiteral("DELETE FROM tbl_Dept WHERE nDeptId=?"), {picked->id});
    return {true, QStringLiteral("Department Name Deleted Successfully")};
}

} // namespace Branches
