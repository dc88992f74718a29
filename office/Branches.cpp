/*
 * Reads, adds, renames and deletes tbl_Dept rows, and each change returns an Outcome whose text
 * the window shows. Names are escaped before they are written or compared and unescaped when
 * listed. Adding and renaming run inside a Transaction that commits only when every step gets
 * through.
 */
#include "office/Branches.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"

namespace Branches {

namespace {
const QString EnterName = QStringLiteral("Please enter unit name");
} // namespace

QString noPickMessage() {
    return QStringLiteral("Please select a branch from the list");
}

QList<Branch> list(Db& d) {
    QList<Branch> out;
    ResultSet rs = d.query(QStringLiteral("SELECT nDeptId, tDept FROM tbl_Dept"));
    for (; !rs.eof(); rs.next())
        out.push_back({rs.text(0), FromEscapedText(rs.text(1))});
    return out;
}

Outcome add(Db& d, const QString& typed) {
    if (typed.isEmpty())
        return {false, QStringLiteral("Please enter Department name")};
    // The duplicate check compares the escaped form, because that is what the table stores.
    const QString name = ToEscapedText(typed);
    Transaction t(d);
    if (d.scalar(QStringLiteral("SELECT count(*) FROM tbl_Dept WHERE tDept=?"), {name}).toInt() > 0)
        return {false, QStringLiteral("Already entered")};
    const QVariant last = d.scalar(QStringLiteral("SELECT MAX(nDeptId)+1 FROM tbl_Dept"));
    // An invalid result gives id 1; otherwise the id is the largest plus one, so ids 1, 2 and 5
    // give 6.
    const qint16 id = last.isValid() ? CInt(last) : qint16(1);
    d.execute(QStringLiteral("INSERT INTO tbl_Dept (nDeptId, tDept) VALUES (?, ?)"), {id, name});
    t.commit();
    return {true, QStringLiteral("Department Name Inserted Successfully")};
}

Outcome rename(Db& d, const std::optional<Pick>& picked, const QString& typed) {
    if (typed.isEmpty())
        return {false, EnterName};
    if (!picked)
        return {false, noPickMessage(), true};
    const QString name = ToEscapedText(typed);
    Transaction t(d);
    d.execute(QStringLiteral("UPDATE tbl_Dept SET tDept=? WHERE nDeptId=?"), {name, picked->id});
    // Staff rows are found by the old name, escaped in the same way as it is stored.
    d.execute(QStringLiteral("UPDATE tbl_StaffInformation SET tDept=? WHERE tDept=?"),
              {name, ToEscapedText(picked->name)});
    t.commit();
    return {true, QStringLiteral("Department Name Updated Successfully")};
}

Outcome remove(Db& d, const std::optional<Pick>& picked, const QString& typed) {
    if (typed.isEmpty())
        return {false, EnterName};
    if (!picked)
        return {false, noPickMessage(), true};
    // This runs without a transaction and leaves staff rows untouched.
    d.execute(QStringLiteral("DELETE FROM tbl_Dept WHERE nDeptId=?"), {picked->id});
    return {true, QStringLiteral("Department Name Deleted Successfully")};
}

} // namespace Branches
