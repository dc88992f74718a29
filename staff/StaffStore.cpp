#include "staff/StaffStore.h"

#include "platform/Db.h"
#include "platform/DbError.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"

#include "platform/ProgramError.h"
#include "staff/StaffRecalc.h"
#include "staff/StaffRegister.h"

#include <QStringList>
#include <cmath>

namespace StaffStore {

namespace {

QString fieldText(const QVariant& v) {
    if (!v.isValid())
        return {};
    if (v.typeId() == QMetaType::Double)
        return NumberText(v.toDouble());
    return v.toString();
}

std::optional<QStringList> unescapedList(Db& db, const QString& sql) {
    ResultSet rs = db.query(sql);
    if (rs.eof())
        return std::nullopt;
    QStringList list;
    for (; !rs.eof(); rs.next())
        list << FromEscapedText(rs.text(0));
    return list;
}

// The days a part kept without them is for: the record's where they give
// it, else the fewest that do (a year's at most); nothing where none does.
std::optional<int> daysGiving(double month, double part, std::optional<int> recordDays) {
    const double target = StaffRecalc::cents(part);
    if (recordDays && StaffRecalc::taxForDays(month, *recordDays) == target)
        return recordDays;
    for (int days = 0; days <= 366; ++days)
        if (StaffRecalc::taxForDays(month, days) == target)
            return days;
    return std::nullopt;
}

} // namespace

double nextStaffId(Db& db) {
    try {
        const QString next = Trim(
            fieldText(db.scalar(QStringLiteral("SELECT MAX(nId) + 1 FROM tbl_StaffInformation"))));
        return next.isEmpty() ? 1 : Val(next);
    } catch (const Failure& e) {
        // A 1 from a file that cannot be read would be an id already stored.
        if (DbError::isUnreadable(e))
            throw;
        return 1;
    }
}

QString nextOrderText(Db& db) {
    const QVariant next =
        db.scalar(QStringLiteral("SELECT MAX(nOrder) + 5 FROM tbl_StaffInformation"));
    return next.isValid() ? fieldText(next) : QStringLiteral("1");
}

// A post is found as the old engine found text, without letter case and
// blanks around it, and a post listed twice gives its first row.
PostScale postScale(Db& db, const QString& post) {
    ResultSet rs = db.query(QStringLiteral("SELECT nSalaryScale FROM tbl_SalaryScale WHERE "
                                           "TRIM(tPost) = ? COLLATE NOCASE ORDER BY nId LIMIT 1"),
                            {ToEscapedText(post)});
    PostScale scale;
    if (rs.eof())
        return scale;
    scale.found = true;
    scale.text = rs.text(0);
    scale.value = Val(scale.text);
    return scale;
}

std::optional<QString> gradeRate(Db& db, const QString& post) {
    ResultSet rs = db.query(QStringLiteral("SELECT nGradeScale FROM tbl_GradeScale WHERE "
                                           "TRIM(tPost) = ? COLLATE NOCASE ORDER BY nId LIMIT 1"),
                            {Trim(post)});
    if (rs.eof() || rs.isNull(0))
        return std::nullopt;
    return rs.text(0);
}

QString insurancePremium(Db& db, double id) {
    return fieldText(db.scalar(
        QStringLiteral("SELECT nInsurancePremium FROM tbl_StaffInformation WHERE nId = ?"), {id}));
}

std::array<std::optional<TaxMonth>, 3> taxMonths(Db& db, double id) {
    std::array<std::optional<TaxMonth>, 3> months;
    QStringList columns{QStringLiteral("nDays")};
    for (const StaffRegister::TaxPartColumns& c : StaffRegister::TaxColumns)
        columns << QLatin1String(c.part) << QLatin1String(c.month) << QLatin1String(c.days)
                << QLatin1String(c.ownDays);
    std::optional<ResultSet> rs;
    try {
        rs.emplace(db.query(QStringLiteral("SELECT %1 FROM tbl_StaffInformation WHERE nId = ?")
                                .arg(columns.join(", ")),
                            {id}));
    } catch (const DbError& e) {
        // A file the register has not brought up to date keeps none.
        if (DbError::isNumbered(e, DbError::BadStatement))
            return months;
        throw;
    }
    if (rs->eof())
        return months;
    const std::optional<int> recordDays = StaffRecalc::daysOf(rs->text(0));
    // Days an earlier version kept beside every part without saying whose:
    // it kept the record's days of then beside each part not on days of its
    // own, a part without tax among them. Where the parts without tax stand
    // beside the same days, those are the record's days of then, and every
    // other part's days are its own. Else, none of them the record's days
    // now, days beside two or more parts are the record's days of then,
    // changed since, and days standing alone are the part's own.
    const auto keptDays = [&rs](int i) { return Val(rs->text(3 + 4 * i)); };
    const auto untaxed = [&rs](int i) {
        const int at = 1 + 4 * i;
        return Val(rs->text(at)) == 0 && (rs->isNull(at + 1) || Val(rs->text(at + 1)) == 0);
    };
    bool besideEach = true;
    bool flagless = true;
    bool recordsNow = false;
    std::optional<double> untaxedDays;
    bool untaxedAgree = true;
    for (int i = 0; i < 3; ++i) {
        besideEach = besideEach && !rs->isNull(3 + 4 * i);
        flagless = flagless && rs->isNull(4 + 4 * i);
        recordsNow = recordsNow || (recordDays && keptDays(i) == *recordDays);
        if (untaxed(i)) {
            untaxedAgree = untaxedAgree && (!untaxedDays || *untaxedDays == keptDays(i));
            untaxedDays = keptDays(i);
        }
    }
    const bool byUntaxed = besideEach && flagless && untaxedDays && untaxedAgree;
    const bool grouped = besideEach && !byUntaxed && !recordsNow;
    std::array<bool, 3> recordsOfThen{};
    for (int i = 0; i < 3; ++i) {
        if (byUntaxed)
            recordsOfThen[size_t(i)] = keptDays(i) == *untaxedDays;
        else if (grouped)
            for (int j = 0; j < 3; ++j)
                if (j != i && keptDays(j) == keptDays(i))
                    recordsOfThen[size_t(i)] = true;
    }
    for (int i = 0; i < 3; ++i) {
        const int at = 1 + 4 * i;
        if (rs->isNull(at + 1))
            continue;
        const double part = Val(rs->text(at));
        TaxMonth m{Val(rs->text(at + 1)), 0, Val(rs->text(at + 3)) == 1};
        if (!rs->isNull(at + 2)) {
            const double days = Val(rs->text(at + 2));
            if (days < 0 || days != std::floor(days))
                continue;
            m.days = int(days);
            // Whose they are not said: the part's own where they are not the
            // record's.
            if (rs->isNull(at + 3))
                m.ownDays = byUntaxed ? !recordsOfThen[size_t(i)]
                                      : recordDays != m.days && !recordsOfThen[size_t(i)];
        } else if (const std::optional<int> days = daysGiving(m.month, part, recordDays)) {
            m.days = *days;
        } else {
            continue;
        }
        if (StaffRecalc::taxForDays(m.month, m.days) == StaffRecalc::cents(part))
            months[i] = m;
    }
    return months;
}

std::optional<std::array<double, 3>> savedTaxParts(Db& db, const QString& personalNumber) {
    try {
        ResultSet rs =
            db.query(QStringLiteral("SELECT TwoLakhAnltax, RemainedAmtTax, SpecialAmtTax FROM "
                                    "tbl_TaxDetail WHERE PFNumber = ?"),
                     {Trim(personalNumber)});
        if (rs.eof())
            return std::nullopt;
        return std::array<double, 3>{Val(rs.text(0)), Val(rs.text(1)), Val(rs.text(2))};
    } catch (const DbError& e) {
        // An older file without the table or its columns has none to go by.
        if (DbError::isNumbered(e, DbError::NoSuchTable) ||
            DbError::isNumbered(e, DbError::BadStatement))
            return std::nullopt;
        throw;
    }
}

bool postExists(Db& db, const QString& typedPost) {
    return !db.query(QStringLiteral("SELECT tPostName FROM tbl_PostNames WHERE tPostName = ?"),
                     {typedPost})
                .eof();
}

bool branchExists(Db& db, const QString& typedBranch) {
    return !db.query(QStringLiteral("SELECT tDept FROM tbl_Dept WHERE tDept = ?"),
                     {ToEscapedText(typedBranch)})
                .eof();
}

std::optional<Holder> keyHolder(Db& db, const QString& column, const QVariant& key,
                                const QString& engName) {
    static const QStringList keyColumns = {QStringLiteral("nPersonalNumber"),
                                           QStringLiteral("Computer_Code"),
                                           QStringLiteral("tSanketNo")};
    if (!keyColumns.contains(column))
        throw ProgramError(QStringLiteral("Not a key column: ") + column);
    ResultSet rs = db.query(QStringLiteral("SELECT tName, tEngName FROM tbl_StaffInformation "
                                           "WHERE %1 = ? AND tEngName <> ?")
                                .arg(column),
                            {key, engName});
    if (rs.eof())
        return std::nullopt;
    return Holder{FromEscapedText(rs.text(0)), Trim(rs.text(1))};
}

std::optional<QStringList> branchList(Db& db) {
    return unescapedList(db, QStringLiteral("SELECT tDept FROM tbl_Dept"));
}

std::optional<QStringList> postList(Db& db) {
    return unescapedList(db, QStringLiteral("SELECT DISTINCT(tPost) FROM tbl_SalaryScale"));
}

QStringList placeList(Db& db) {
    QStringList places;
    ResultSet rs = db.query(
        QStringLiteral("SELECT district, rationamt FROM tbl_RationMaster ORDER BY district"));
    for (; !rs.eof(); rs.next())
        places << rs.text(0);
    return places;
}

void insert(Db& db, const StaffRowValues& record) {
    QStringList names;
    QVariantList values;
    for (const StaffRowValues::Column& c : record.columns()) {
        names << c.name;
        values << c.value;
    }
    Transaction t(db);
    db.insertRow(QStringLiteral("tbl_StaffInformation"), names, values);
    t.commit();
}

int update(Db& db, double id, const StaffRowValues& record) {
    QStringList sets;
    QVariantList values;
    for (const StaffRowValues::Column& c : record.columns()) {
        sets << c.name + QStringLiteral(" = ?");
        values << c.value;
    }
    values << id;
    Transaction t(db);
    const int changed =
        db.execute(QStringLiteral("UPDATE tbl_StaffInformation SET %1 WHERE nId = ?")
                       .arg(sets.join(QLatin1Char(','))),
                   values);
    t.commit();
    return changed;
}

int remove(Db& db, double id) {
    Transaction t(db);
    const int changed =
        db.execute(QStringLiteral("DELETE FROM tbl_StaffInformation WHERE nId = ?"), {id});
    t.commit();
    return changed;
}

void setOrders(Db& db, const QVector<OrderCell>& rows) {
    Transaction t(db);
    PreparedStatement update(
        db, QStringLiteral("UPDATE tbl_StaffInformation SET nOrder = ? WHERE nId = ?"));
    for (const OrderCell& row : rows)
        update.run({Val(Trim(row.order)), Db::strictNumber(Trim(row.id))});
    t.commit();
}

Office office(Db& db) {
    ResultSet rs =
        db.query(QStringLiteral("SELECT tOfficeCode, tEngOfficeName FROM tblAccountantInfo"));
    if (rs.eof())
        return {};
    return {rs.text(0), rs.text(1)};
}

} // namespace StaffStore
