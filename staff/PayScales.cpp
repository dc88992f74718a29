#include "staff/PayScales.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"

#include "platform/ProgramError.h"
#include "platform/TypedValue.h"
#include "staff/StaffRecalc.h"
#include "store/Lookups.h"
#include <QHash>
#include <QVariant>
#include <cmath>
#include <utility>

namespace PayScales {

namespace {

// A stored number as the arithmetic needs it: Null and text that is no number
// fail, as they did when the old engine handed them over.
double storedNumber(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        LegacyError::raise(LegacyError::InvalidNull);
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong ||
        v.typeId() == QMetaType::Int)
        return v.toDouble();
    return CDbl(v.toString());
}

} // namespace

QString noRowChangedMessage() {
    return QStringLiteral("Nothing was changed: the chosen post is no longer stored as listed.");
}

QList<ScaleRow> salaryScales(Db& db) {
    QList<ScaleRow> rows;
    for (ResultSet rs = db.query(QStringLiteral("SELECT * FROM tbl_SalaryScale")); !rs.eof();
         rs.next()) {
        const QString key = rs.text(QStringLiteral("tPost"));
        rows.append({key, FromEscapedText(key), rs.text(QStringLiteral("nSalaryScale"))});
    }
    return rows;
}

int changeSalaryScale(Db& db, const QString& key, const QString& scaleText) {
    const double scale = CDbl(Trim(scaleText));
    return db.execute(QStringLiteral("UPDATE tbl_SalaryScale SET nSalaryScale = ? WHERE tPost = ?"),
                      {scale, key});
}

void shiftAllScales(Db& db, Way way, Direction direction, const QString& byText) {
    const double by = Val(byText);
    QList<std::pair<QVariant, QVariant>> rows; // nId, nSalaryScale
    {
        ResultSet rs = db.query(QStringLiteral("SELECT nId, nSalaryScale FROM tbl_SalaryScale"));
        for (; !rs.eof(); rs.next())
            rows.append({rs.field(0), rs.field(1)});
    }
    Transaction t(db);
    for (const auto& [id, stored] : rows) {
        const double scale = storedNumber(stored);
        const double delta = way == Way::Percentage ? by * scale / 100 : by;
        const double result = direction == Direction::Raise ? scale + delta : scale - delta;
        db.execute(QStringLiteral("UPDATE tbl_SalaryScale SET nSalaryScale = ? WHERE nId = ?"),
                   {result, id});
    }
    t.commit();
}

bool synchroniseStaffSalaries(Db& db) {
    QHash<QString, double> scaleOf; // by the trimmed post of the scale row
    bool anyRow = false;
    {
        ResultSet rs = db.query(QStringLiteral("SELECT * FROM tbl_SalaryScale"));
        for (; !rs.eof(); rs.next()) {
            anyRow = true;
            scaleOf.insert(Trim(rs.text(QStringLiteral("tPost"))),
                           storedNumber(rs.field(QStringLiteral("nSalaryScale"))));
        }
    }
    if (!anyRow)
        return false;
    const bool thirtyDayRule = GetThirtyDaysRule(db) == 1;
    QList<std::pair<QVariant, QVariant>> salaries; // nId, nSalaryScale
    {
        ResultSet rs =
            db.query(QStringLiteral("SELECT nId, tPost, nDays FROM tbl_StaffInformation"));
        for (; !rs.eof(); rs.next()) {
            const auto scale = scaleOf.constFind(rs.text(1));
            if (!rs.field(1).isValid() || scale == scaleOf.constEnd())
                continue;
            const QString days = StaffRecalc::daysOrFullMonth(Trim(rs.text(2)));
            salaries.append(
                {rs.field(0), days == QLatin1String("30")
                                  ? *scale
                                  : Val(StaffRecalc::scaleForDays(days, *scale, thirtyDayRule))});
        }
    }
    Transaction t(db);
    for (const auto& [id, salary] : salaries)
        db.execute(QStringLiteral("UPDATE tbl_StaffInformation SET nSalaryScale = ? WHERE nId = ?"),
                   {salary, id});
    t.commit();
    return true;
}

QList<GradeRow> gradeRates(Db& db) {
    QList<GradeRow> rows;
    ResultSet rs = db.query(QStringLiteral("SELECT * FROM tbl_gradeScale"));
    // The step count is added by the staff register's first opening; until then
    // a new installation shows the rates without it rather than failing.
    const int maxColumn = rs.columnIndex(QStringLiteral("nGradeMax"));
    for (; !rs.eof(); rs.next())
        rows.append({rs.text(QStringLiteral("tPost")), rs.text(QStringLiteral("nGradeScale")),
                     maxColumn < 0 ? QString() : rs.text(maxColumn)});
    return rows;
}

int changeGradeRate(Db& db, const QString& post, const QString& rateText,
                    const QString& maxStepsText) {
    const double rate = CDbl(Trim(rateText));
    const double maxSteps = CDbl(Trim(maxStepsText));
    return db.execute(QStringLiteral("UPDATE tbl_GradeScale SET nGradeScale = ?, nGradeMax = ? "
                                     "WHERE tPost = ?"),
                      {rate, maxSteps, post});
}

QList<ReliefRow> reliefAmounts(Db& db) {
    QList<ReliefRow> rows;
    for (ResultSet rs = db.query(QStringLiteral("SELECT * FROM tbl_RahatMaster")); !rs.eof();
         rs.next())
        rows.append({rs.text(QStringLiteral("rank")), rs.text(QStringLiteral("donationamt"))});
    return rows;
}

namespace {
const QString ReliefRule = QStringLiteral("The relief amount must be a number from 0 to 32767");
}

bool isUsableReliefAmount(double amount) {
    return amount >= 0 && amount <= 32767;
}

QString reliefRangeMessage() {
    return ReliefRule + QLatin1Char('.');
}

double typedReliefAmount(const QString& typed) {
    double amount = -1;
    try {
        amount = TypedValue::amount(typed, QStringLiteral("the relief amount"));
    } catch (const InputRefused&) {
        // Told below with the relief's own range.
    }
    if (isUsableReliefAmount(amount))
        return amount;
    if (typed.trimmed().isEmpty())
        throw InputRefused(ReliefRule + QStringLiteral("; the box is empty."));
    throw InputRefused(ReliefRule + QStringLiteral(": \"") + TypedValue::quoted(typed) +
                       QStringLiteral("\"."));
}

int changeReliefAmount(Db& db, const QString& rank, double amount) {
    if (!isUsableReliefAmount(amount))
        throw ProgramError(reliefRangeMessage());
    return db.execute(QStringLiteral("UPDATE tbl_RahatMaster SET donationamt = ? WHERE rank = ?"),
                      {amount == 0 ? 0.0 : amount, rank}); // no "-0" stored
}

} // namespace PayScales
