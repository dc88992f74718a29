/*
 * Reads and rewrites the salary-scale, grade-rate and relief tables, and carries scale changes
 * into each staff record. synchroniseStaffSalaries works out every new pay before it opens its
 * Transaction, so a bad scale raises before any write. shiftAllScales converts each stored scale
 * inside its Transaction, so a failure there never reaches the commit. The single-row changes
 * convert the typed text before updating. They return the number of rows the update touched, and a
 * result of 0 is what noRowChangedMessage describes.
 */
#include "staff/PayScales.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"

#include "platform/ProgramError.h"
#include "platform/TypedValue.h"
#include "staff/StaffRecalc.h"
#include "staff/StaffStore.h"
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
    // Null or a missing field raises InvalidNull instead of reading as 0.
    if (!v.isValid() || v.isNull())
        LegacyError::raise(LegacyError::InvalidNull);
    // Numeric variants convert directly. Anything else goes through CDbl on its text, which the
    // header relies on to fail for text that is no number.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong ||
        v.typeId() == QMetaType::Int)
        return v.toDouble();
    return CDbl(v.toString());
}

// The same for a scale read as text, where Null reads as empty text.
double strictNumber(const QString& text) {
    // Empty text, which is how a Null scale reads, fails the same way.
    if (text.isEmpty())
        LegacyError::raise(LegacyError::InvalidNull);
    return CDbl(text);
}

} // namespace

QString noRowChangedMessage() {
    return QStringLiteral("Nothing was changed: the chosen post is no longer stored as listed.");
}

QList<ScaleRow> salaryScales(Db& db) {
    QList<ScaleRow> rows;
    for (ResultSet rs = db.query(QStringLiteral("SELECT * FROM tbl_SalaryScale")); !rs.eof();
         rs.next()) {
        // The key stays escaped so the update's WHERE matches the stored value. Only the shown
        // post is turned back from its escaped form.
        const QString key = rs.text(QStringLiteral("tPost"));
        rows.append({key, FromEscapedText(key), rs.text(QStringLiteral("nSalaryScale"))});
    }
    return rows;
}

int changeSalaryScale(Db& db, const QString& key, const QString& scaleText) {
    // The text is converted before the update runs, so text that fails conversion changes nothing.
    const double scale = CDbl(Trim(scaleText));
    return db.execute(QStringLiteral("UPDATE tbl_SalaryScale SET nSalaryScale = ? WHERE tPost = ?"),
                      {scale, key});
}

void shiftAllScales(Db& db, Way way, Direction direction, const QString& byText) {
    // Val takes the leading number, so "10%" gives 10, and text with no leading number gives 0,
    // leaving every scale unchanged.
    const double by = Val(byText);
    QList<std::pair<QVariant, QVariant>> rows; // nId, nSalaryScale
    {
        // The rows are read in full, and the result set is released at the end of the block,
        // before the transaction opens and the same table is updated.
        ResultSet rs = db.query(QStringLiteral("SELECT nId, nSalaryScale FROM tbl_SalaryScale"));
        for (; !rs.eof(); rs.next())
            rows.append({rs.field(0), rs.field(1)});
    }
    Transaction t(db);
    for (const auto& [id, stored] : rows) {
        const double scale = storedNumber(stored);
        // Example: a scale of 20000 with Percentage 10 and Raise gives 20000 + 2000 = 22000. With
        // Amount 10 and Lower it gives 19990.
        const double delta = way == Way::Percentage ? by * scale / 100 : by;
        const double result = direction == Direction::Raise ? scale + delta : scale - delta;
        db.execute(QStringLiteral("UPDATE tbl_SalaryScale SET nSalaryScale = ? WHERE nId = ?"),
                   {result, id});
    }
    t.commit();
}

bool synchroniseStaffSalaries(Db& db) {
    // An empty scale table returns false before any staff record is read.
    if (db.query(QStringLiteral("SELECT nId FROM tbl_SalaryScale LIMIT 1")).eof())
        return false;
    const bool thirtyDayRule = GetThirtyDaysRule(db) == 1;
    // The scale of each post as the register finds it; a scale that is no
    // number stops the run before anything is written.
    QHash<QString, std::optional<double>> scaleOf;
    // Each post's scale is looked up once and cached. A post with no scale is cached as nothing,
    // so its staff are skipped. A scale that is no number raises from strictNumber.
    auto scaleOfPost = [&](const QString& post) {
        auto it = scaleOf.constFind(post);
        if (it == scaleOf.constEnd()) {
            const StaffStore::PostScale scale = StaffStore::postScale(db, FromEscapedText(post));
            it = scaleOf.insert(post, scale.found ? std::optional<double>(strictNumber(scale.text))
                                                  : std::nullopt);
        }
        return *it;
    };
    struct NewPay {
        QVariant id;
        double salary;
        std::optional<double> retirementFund;
    };
    QList<NewPay> pays;
    {
        ResultSet rs = db.query(QStringLiteral("SELECT nId, tPost, nDays, nSalaryScale, nOldGrade, "
                                               "nNewGrade, nNirbrittibharan "
                                               "FROM tbl_StaffInformation"));
        for (; !rs.eof(); rs.next()) {
            if (!rs.field(1).isValid())
                continue;
            const std::optional<double> scale = scaleOfPost(rs.text(1));
            if (!scale)
                continue;
            // Days that are no whole number get the full scale.
            const int days =
                StaffRecalc::daysOf(Trim(rs.text(2))).value_or(StaffRecalc::FullMonthDays);
            // The new salary comes from the post's scale, the record's days and the thirty-day
            // setting.
            NewPay pay{rs.field(0), StaffRecalc::salaryForDays(*scale, days, thirtyDayRule), {}};
            // A member paying 6 % pays it of the new pay, as the register works it out.
            const double salary = Val(rs.text(3));
            const double technicalGrade = Val(rs.text(4));
            const double grade = Val(rs.text(5));
            const double contribution = Val(rs.text(6));
            // A contribution of 0 is left alone. Only one that isSixPercent judges to be 6 % of
            // the old pay is recomputed from the new salary plus both grades. Any other
            // contribution stays as typed.
            if (contribution != 0 &&
                StaffRecalc::isSixPercent(contribution, salary, technicalGrade, grade))
                pay.retirementFund =
                    StaffRecalc::retirementFund(pay.salary + technicalGrade + grade);
            pays.append(pay);
        }
    }
    Transaction t(db);
    for (const NewPay& pay : pays) {
        // Records without a recomputed contribution update only the salary, so their stored
        // contribution is untouched.
        if (pay.retirementFund)
            db.execute(QStringLiteral("UPDATE tbl_StaffInformation SET nSalaryScale = ?, "
                                      "nNirbrittibharan = ? WHERE nId = ?"),
                       {pay.salary, *pay.retirementFund, pay.id});
        else
            db.execute(
                QStringLiteral("UPDATE tbl_StaffInformation SET nSalaryScale = ? WHERE nId = ?"),
                {pay.salary, pay.id});
    }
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
    // Both texts are converted before the update, so if either fails nothing is written.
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
// Shared by the range message and both refusals, so all three state one range.
const QString ReliefRule = QStringLiteral("The relief amount must be a number from 0 to 32767");
}

bool isUsableReliefAmount(double amount) {
    return amount >= 0 && amount <= 32767;
}

QString reliefRangeMessage() {
    return ReliefRule + QLatin1Char('.');
}

double typedReliefAmount(const QString& typed) {
    // -1 lies outside the range, so a refused parse falls through to the refusal texts below.
    double amount = -1;
    try {
        amount = TypedValue::amount(typed, QStringLiteral("the relief amount"));
    } catch (const InputRefused&) {
        // Told below with the relief's own range.
    }
    // For example, "500" passes, while "40000" and "-1" fall through to a refusal.
    if (isUsableReliefAmount(amount))
        return amount;
    // Blank text gets the empty-box wording, and any other text is quoted back.
    if (typed.trimmed().isEmpty())
        throw InputRefused(ReliefRule + QStringLiteral("; the box is empty."));
    throw InputRefused(ReliefRule + QStringLiteral(": \"") + TypedValue::quoted(typed) +
                       QStringLiteral("\"."));
}

int changeReliefAmount(Db& db, const QString& rank, double amount) {
    // The range is enforced here as well, for amounts that did not come through typedReliefAmount.
    if (!isUsableReliefAmount(amount))
        throw ProgramError(reliefRangeMessage());
    // amount == 0 also holds for -0.0, so a negative zero is stored as 0.
    return db.execute(QStringLiteral("UPDATE tbl_RahatMaster SET donationamt = ? WHERE rank = ?"),
                      {amount == 0 ? 0.0 : amount, rank}); // no "-0" stored
}

} // namespace PayScales
