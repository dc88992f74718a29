/*
 * Implements the shared lookups on top of a few private helpers. firstField runs one bound query
 * and returns the named column of the first row: std::nullopt marks no row, and an invalid
 * QVariant marks a Null column. Each public lookup then picks a conversion: lenientNumber,
 * strictNumber, the text helper that routes through LookupValue, or LookupValue itself when a
 * caller must tell Empty from Null. Staff lookups share staffField, and the office record ones
 * share officeText. GetRasanScale's message goes through a process-wide messenger that
 * setLookupMessenger replaces, falling back to qInfo when none is set.
 */
#include "store/Lookups.h"

#include "platform/LegacyText.h"
#include "store/StoredForms.h"
#include "store/StoredSettings.h"

#include <QDebug>
#include <optional>

namespace {

// A function-local static, so the messenger exists before its first use whatever the order of
// static initialisation; it stays empty until setLookupMessenger fills it.
std::function<void(const QString&)>& messenger() {
    static std::function<void(const QString&)> m;
    return m;
}

// An empty std::function tests false, so without an installed messenger the text goes to the Qt
// info log unquoted.
void inform(const QString& message) {
    if (messenger())
        messenger()(message);
    else
        qInfo().noquote() << message;
}

// "lenient number": the leading number of the text; Null gives 0.
double lenientNumber(const QVariant& v) {
    // A Null (invalid QVariant) matches neither type and reads as 0.
    if (v.typeId() == QMetaType::Double)
        return v.toDouble();
    if (v.typeId() == QMetaType::QString)
        return Val(v.toString());
    return 0;
}

// "strict number": the whole text must be a number; Null and empty text fail.
double strictNumber(const QVariant& v) {
    // Null is checked first, so it raises InvalidNull rather than TypeMismatch; a Double passes
    // through, and text must convert whole through CDbl.
    if (!v.isValid())
        LegacyError::raise(LegacyError::InvalidNull);
    if (v.typeId() == QMetaType::Double)
        return v.toDouble();
    if (v.typeId() != QMetaType::QString)
        LegacyError::raise(LegacyError::TypeMismatch);
    return CDbl(v.toString());
}

// Runs a lookup's statement: the named column of the first row, or nothing when
// there is no row. An invalid QVariant is a Null column.
std::optional<QVariant> firstField(Db& db, const QString& sql, const QVariantList& params,
                                   const QString& column) {
    ResultSet rs = db.query(sql, params);
    if (rs.eof())
        return std::nullopt;
    return rs.field(column);
}

QString text(const QVariant& v) {
    return LookupValue::of(v).text();
}

// The flag labels: a ticked flag (its leading number, rounded, not 0) or not.
QString flagLabel(Db& db, const QString& personalNumber, const QString& column, const QString& set,
                  const QString& clear) {
    // Only an exactly empty number skips the query; one made of blanks is trimmed to empty and
    // still queried.
    if (personalNumber.isEmpty())
        return {};
    const auto v = firstField(
        db, QStringLiteral("SELECT %1 FROM tbl_TaxDetail WHERE PFNumber = ?").arg(column),
        {Trim(personalNumber)}, column);
    if (!v)
        return {};
    // Example: a stored 0.4 rounds to 0 and gives the clear label, while 1 or "1x" gives the set
    // label; a Null reads as 0, so it gives clear.
    return Round(lenientNumber(*v)) != 0 ? set : clear;
}

// One column of the office record, unescaped.
LookupValue officeText(Db& db, const QString& column) {
    const auto v =
        firstField(db, QStringLiteral("SELECT %1 FROM tblAccountantInfo").arg(column), {}, column);
    if (!v)
        return LookupValue::empty();
    // text() turns a Null column into empty text before unescaping, and LookupValue::of then wraps
    // a valid QString, so a Null column comes back as the value "" rather than Null.
    return LookupValue::of(FromEscapedText(text(*v)));
}

// One column of the staff row of a personal number, compared as a number.
std::optional<QVariant> staffField(Db& db, const QString& personalNumber, const QString& column) {
    // The personal number is converted with Db::strictNumber before binding, so it compares
    // numerically with npersonalnumber.
    return firstField(
        db,
        QStringLiteral("SELECT %1 FROM tbl_StaffInformation WHERE npersonalnumber = ?").arg(column),
        {Db::strictNumber(personalNumber)}, column);
}

} // namespace

void setLookupMessenger(std::function<void(const QString&)> m) {
    messenger() = std::move(m);
}

std::optional<QString> GetDefaultYear(Db& db) {
    return StoredSettings::defaultYear(db);
}

qint16 GetThirtyDaysRule(Db& db) {
    const auto rule = StoredSettings::read(db, StoredSettings::Key::ThirtyDaysRule);
    if (!rule)
        return 0;
    // A yes/no flag reads as true (-1) or false (0); the square makes true 1.
    const qint16 flag = GetCheckValue(rule->flag) != 0 ? -1 : 0;
    // Example: a set flag gives (-1)*(-1) = 1, and a clear one gives 0*0 = 0.
    return static_cast<qint16>(flag * flag);
}

double GetRahatAmount(Db& db, const QString& rank) {
    // SELECT * is enough because firstField picks donationamt by name; the value then goes through
    // CInt, so Null or an out-of-range value raises.
    const auto v = firstField(db, QStringLiteral("SELECT * FROM tbl_RahatMaster WHERE rank = ?"),
                              {rank}, QStringLiteral("donationamt"));
    if (!v)
        return 0;
    return CInt(*v);
}

QString GetPanNo(Db& db, const QString& personalNumber) {
    const auto v = staffField(db, personalNumber, QStringLiteral("tPanNo"));
    return v ? LookupValue::of(*v).textNullFails() : QString();
}

QString GetSanketNo(Db& db, const QString& personalNumber) {
    const auto v = staffField(db, personalNumber, QStringLiteral("tSanketNo"));
    return v ? LookupValue::of(*v).textNullFails() : QString();
}

double GetSalaryScale(Db& db, const QString& post) {
    // Only this post lookup escapes; GetGradeScale and GetEngPostName bind the trimmed post as it
    // is.
    const auto v = firstField(db,
                              QStringLiteral("SELECT nSalaryScale FROM tbl_SalaryScale "
                                             "WHERE tPost = ?"),
                              {ToEscapedText(post)}, QStringLiteral("nSalaryScale"));
    return v ? strictNumber(*v) : 0;
}

QString GetCoupleLabel(Db& db, const QString& personalNumber) {
    return flagLabel(db, personalNumber, QStringLiteral("isCouple"), QStringLiteral("bDktL"),
                     QStringLiteral("Psn"));
}

QString GetGenderLabel(Db& db, const QString& personalNumber) {
    return flagLabel(db, personalNumber, QStringLiteral("BoolMahila"), QStringLiteral("dlxnf"),
                     QStringLiteral("k'?if"));
}

LookupValue GetAccountantPost(Db& db) {
    return officeText(db, QStringLiteral("tPostName"));
}
LookupValue GetAccountantName(Db& db) {
    return officeText(db, QStringLiteral("tAccountantName"));
}
LookupValue GetOfficeName(Db& db) {
    return officeText(db, QStringLiteral("tOfficeName"));
}
LookupValue GetOfficeAddress(Db& db) {
    return officeText(db, QStringLiteral("tAddress"));
}

LookupValue GetRasanScale(Db& db, Told told) {
    const auto v = firstField(db, QStringLiteral("SELECT tRasanScale FROM tblAccountantInfo"), {},
                              QStringLiteral("tRasanScale"));
    if (!v)
        return LookupValue::empty();
    // Null is tested on the raw QVariant before any text conversion, so unlike in officeText it
    // stays Null here.
    if (!v->isValid()) {
        if (told == Told::Yes)
            inform(QStringLiteral("Fix Rasan Scale. Tools->Options->Accountant Information"));
        return LookupValue::null();
    }
    return LookupValue::of(*v);
}

QString GetDistrictNep(Db& db, const QString& place) {
    if (place.isEmpty())
        return {};
    // The try spans both the query and FromEscapedText, so a failure in either gives empty text.
    try {
        const auto v = firstField(
            db, QStringLiteral("SELECT districtnep FROM tbl_RationMaster WHERE district = ?"),
            {place}, QStringLiteral("districtnep"));
        return v ? FromEscapedText(text(*v)) : QString();
    } catch (const std::exception&) {
        return {};
    }
}

double GetRationAmount(Db& db, const QString& place) {
    const auto v =
        firstField(db, QStringLiteral("SELECT rationamt FROM tbl_RationMaster WHERE district = ?"),
                   {place}, QStringLiteral("rationamt"));
    return v ? lenientNumber(*v) : 0;
}

QString FindSalaryRecord(Db& db, const QString& personalNumber, const QString& monthKey) {
    ResultSet rs = db.query(
        QStringLiteral("SELECT * FROM tbl_SalaryRecord WHERE dtrange = ? AND pfnumber = ?"),
        {Trim(monthKey), Trim(personalNumber)});
    // SELECT * makes column 0 the table's first column; eof means the month was not stored.
    return rs.eof() ? QString() : rs.text(0);
}

QString GetDarbandi(Db& db, const QString& personalNumber) {
    const auto v = staffField(db, personalNumber, QStringLiteral("tdarbandi"));
    return v ? text(*v) : QString();
}

QString GetRationInformation(Db& db, const QString& personalNumber, const QString& month,
                             const QString& year, QString* placesOut) {
    QString ownPlaces;
    // places binds either to the caller's string or to a local, so the loop below is written once
    // for both cases.
    QString& places = placesOut ? *placesOut : ownPlaces;
    places.clear();
    ResultSet rs = db.query(QStringLiteral("SELECT vmonth, vyear, place FROM tbl_RationInformation "
                                           "WHERE pfnumber = ? AND vmonth = ? AND vyear = ?"),
                            {Trim(personalNumber), Trim(month), Trim(year)});
    if (rs.eof())
        return {};
    // Read before the loop, which moves the cursor past the first row.
    const QString result = rs.text(QStringLiteral("vmonth"));
    // The last row read comes first; every entry, the first row's too, ends in a comma.
    for (; !rs.eof(); rs.next())
        places = rs.text(QStringLiteral("place")) + QLatin1Char(',') + places;
    return result;
}

qint16 GetSkaj(Db& db, const QString& personalNumber) {
    const auto v = staffField(db, personalNumber, QStringLiteral("skaj"));
    // lenientNumber then CInt: Null gives 0, and a stored 2.5 rounds half to even to 2.
    return v ? CInt(lenientNumber(*v)) : 0;
}

double GetBimaAmount(Db& db) {
    const auto v = firstField(db, QStringLiteral("SELECT bimaamt FROM tblAccountantInfo"), {},
                              QStringLiteral("bimaamt"));
    return v ? lenientNumber(*v) : 0;
}

double GetMahangiBhatta(Db& db) {
    const LookupValue v = StoredSettings::dearnessAllowance(db);
    // Only Empty short-circuits to 0; a Null value reaches strictNumber and raises InvalidNull.
    return v.isEmpty() ? 0 : strictNumber(v.value());
}

QString GetEngPostName(Db& db, const QString& post) {
    const auto v =
        firstField(db, QStringLiteral("SELECT tEngPostName FROM tbl_PostNames WHERE tPostName = ?"),
                   {Trim(post)}, QStringLiteral("tEngPostName"));
    return v ? FromEscapedText(text(*v)) : QString();
}

double GetGradeScale(Db& db, const QString& post) {
    // An exactly empty post skips the query; a post of blanks is trimmed to empty and still
    // queried.
    if (post.isEmpty())
        return 0;
    const auto v =
        firstField(db, QStringLiteral("SELECT nGradeScale FROM tbl_GradeScale WHERE tPost = ?"),
                   {Trim(post)}, QStringLiteral("nGradeScale"));
    return v ? strictNumber(*v) : 0;
}
