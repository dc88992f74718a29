/*
 * Reads and writes the page-subtotal row counts kept in tbl_PageSumNumber, where tFlag holds the
 * list key of each row. Save, update and remove first check that the count box is not empty.
 * Update and remove also need a count picked from the grid. Those two then act on every row of the
 * key that holds the picked count.
 */
#include "office/PageSums.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/TypedValue.h"

namespace PageSums {

namespace {

const QString Done = QStringLiteral("Successfully set");

Outcome enterCount() {
    return {false, QStringLiteral("Please enter row no to sum up")};
}

// A blank-only box passes the empty test and is refused here, with any other
// text that is no row number.
int count(const QString& typed) {
    return TypedValue::count(typed, QStringLiteral("the row number"), 1);
}

} // namespace

QString noPickMessage() {
    return QStringLiteral("Please select a row number from the list");
}

// Null counts are skipped. Each other count is taken through Val from its text.
QList<double> pageNumbers(Db& db, const QString& key) {
    QList<double> out;
    ResultSet rs = db.query(QStringLiteral("SELECT nPageNo FROM tbl_PageSumNumber WHERE tFlag=? "
                                           "ORDER BY nPageNo"),
                            {key});
    for (; !rs.eof(); rs.next())
        if (!rs.isNull(0))
            out << Val(rs.text(0));
    return out;
}

// Unlike pageNumbers, this query has no ORDER BY and keeps Null counts. tFlag is selected, but
// only column 1 is read.
QStringList list(Db& d, const QString& key) {
    QStringList out;
    ResultSet rs = d.query(
        QStringLiteral("SELECT tFlag, nPageNo FROM tbl_PageSumNumber WHERE tFlag=?"), {key});
    for (; !rs.eof(); rs.next())
        out << rs.text(1);
    return out;
}

Outcome save(Db& d, const QString& key, const QString& typed) {
    if (typed.isEmpty())
        return enterCount();
    d.execute(QStringLiteral("INSERT INTO tbl_PageSumNumber (tFlag, nPageNo) VALUES (?, ?)"),
              {key, count(typed)});
    return {true, Done};
}

Outcome update(Db& d, const QString& key, std::optional<qint16> picked, const QString& typed) {
    if (typed.isEmpty())
        return enterCount();
    if (!picked)
        return {false, noPickMessage(), true};
    // count(typed) runs only after the pick check, so an update with no pick reports the missing
    // pick even when the typed text is no number.
    d.execute(QStringLiteral("UPDATE tbl_PageSumNumber SET nPageNo=? WHERE tFlag=? AND nPageNo=?"),
              {count(typed), key, *picked});
    return {true, Done};
}

Outcome remove(Db& d, const QString& key, std::optional<qint16> picked, const QString& typed) {
    if (typed.isEmpty())
        return enterCount();
    if (!picked)
        return {false, noPickMessage(), true};
    // The typed text is not parsed here, and the rows removed are those of the picked count. For
    // example, with 25 picked and 30 typed, the rows holding 25 are deleted.
    d.execute(QStringLiteral("DELETE FROM tbl_PageSumNumber WHERE tFlag=? AND nPageNo=?"),
              {key, *picked});
    return {true, Done};
}

} // namespace PageSums
