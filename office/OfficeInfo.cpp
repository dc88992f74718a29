#include "office/OfficeInfo.h"

#include "platform/Db.h"
#include "platform/DbError.h"
#include "platform/LegacyText.h"
#include "store/SchemaUpgrade.h"
#include "store/StoredForms.h"
#include "store/StoredSettings.h"

#include <QList>
#include <QVariant>
#include <optional>
#include <utility>

namespace OfficeInfo {

Identity identity(Db& d) {
    Identity id;
    ResultSet rs = d.query(
        QStringLiteral("SELECT tOfficeCode,tEngOfficeName,tOfficeName FROM tblAccountantInfo"));
    if (!rs.eof()) {
        id.officeCode = rs.text(QStringLiteral("tOfficeCode"));
        id.engOfficeName = rs.text(QStringLiteral("tEngOfficeName"));
    }
    return id;
}

Record load(Db& d) {
    Record r;
    try {
        ResultSet rs = d.query(QStringLiteral(
            "SELECT tAccountantName,tPostName,tOfficeName,tAddress,tEngOfficeName,tEngAddress,"
            "tOfficeCode,tEmail,tContactNo,tRasanScale,bimaamt,tBimaBankDetail,tIncharge,"
            "tSabadhikBimaCode,tInchargeDarja FROM tblAccountantInfo"));
        if (!rs.eof()) {
            r.accountantName = FromEscapedText(rs.text(0));
            r.accountantPost = FromEscapedText(rs.text(1));
            r.officeName = FromEscapedText(rs.text(2));
            r.officeAddress = FromEscapedText(rs.text(3));
            r.engOfficeName = rs.text(4);
            r.engOfficeAddress = rs.text(5);
            r.officeCode = rs.text(6);
            r.email = rs.text(7);
            r.contactNo = rs.text(8);
            r.rationScale = rs.text(9);
            r.bimaAmount = rs.text(10);
            r.bimaBankDetail = FromEscapedText(rs.text(11));
            r.incharge = FromEscapedText(rs.text(12));
            r.sabadhikBimaCode = rs.text(13);
            r.inchargeDarja = rs.text(14);
        }
    } catch (const Failure& e) {
        // An older file lacks the columns added below: empty boxes this time.
        // Any other failure would show an empty record that a save then
        // writes over the stored one.
        if (!DbError::isNumbered(e, DbError::BadStatement))
            throw;
    }
    try {
        if (const auto amount = StoredSettings::dearnessAllowanceText(d))
            r.mahangiBhatta = *amount;
    } catch (const Failure& e) {
        if (!DbError::isNumbered(e, DbError::NoSuchTable))
            throw;
    }
    SchemaUpgrade::RunOfficeFormUpgrade(d);
    return r;
}

namespace {

// The office's ration rate and insurance amount as stored: nothing without a
// record, or for a column holding Null.
struct StoredAmounts {
    std::optional<QString> rationScale;
    std::optional<QString> bimaAmount;
};

StoredAmounts storedAmounts(Db& d) {
    StoredAmounts a;
    ResultSet rs = d.query(QStringLiteral("SELECT tRasanScale, bimaamt FROM tblAccountantInfo"));
    if (!rs.eof()) {
        a.rationScale = rs.textOrNull(0);
        a.bimaAmount = rs.textOrNull(1);
    }
    return a;
}

// An amount typed differs from the stored one when none is stored or its
// number is another.
bool differs(const std::optional<QString>& stored, const QString& typed) {
    return !stored || Val(*stored) != Val(typed);
}

// The staff records grouped by their daily ration rate, the arrears tick and
// the deputation flag, each group with the number of records in it.
struct RateGroup {
    QVariant rate; // RationAmt as stored; Null when none is
    QVariant arrears;
    QVariant deputation;
    int records = 0;
};

QList<RateGroup> staffRates(Db& d) {
    QList<RateGroup> groups;
    ResultSet rs = d.query(QStringLiteral("SELECT RationAmt, chutrasan, skaj, count(*) FROM "
                                          "tbl_StaffInformation GROUP BY RationAmt, chutrasan, "
                                          "skaj"));
    const auto stored = [&rs](int i) { return rs.isNull(i) ? QVariant() : rs.field(i); };
    for (; !rs.eof(); rs.next())
        groups.append({rs.isNull(0) ? QVariant() : QVariant(rs.text(0)), stored(1), stored(2),
                       rs.field(3).toInt()});
    return groups;
}

// A record follows the office while its rate is the office's (no rate stored
// for the office reads as 0, as a record's empty rate does). A record of
// neither arrears nor deputation that holds no rate follows it too: the pay
// gives it the office's rate whatever it holds. An arrears or deputation
// record's rate of 0 is its own: arrears pay the stored rate, and the
// deputation's payment sheet shows it.
bool followsOffice(const RateGroup& group, const std::optional<QString>& officeRate) {
    const double rate = Val(group.rate.toString());
    if (rate == Val(officeRate.value_or(QString())))
        return true;
    const bool arrears = !group.arrears.isNull() && Val(group.arrears.toString()) == 1;
    const bool deputed = group.deputation.isNull() || CInt(Val(group.deputation.toString())) == 1;
    return rate == 0 && !arrears && !deputed;
}

RationRates plan(Db& d, const StoredAmounts& stored, const Record& typed) {
    RationRates r;
    r.earlier = stored.rationScale.value_or(QString());
    r.typed = NumberTextOf(typed.rationScale);
    r.changes = differs(stored.rationScale, typed.rationScale);
    if (!r.changes)
        return r;
    for (const RateGroup& group : staffRates(d))
        (followsOffice(group, stored.rationScale) ? r.following : r.own) += group.records;
    return r;
}

} // namespace

RationRates rationRates(Db& d, const Record& typed) {
    return plan(d, storedAmounts(d), typed);
}

QString ownRatesQuestion(const RationRates& r) {
    const auto records = [](int n) {
        return n == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(n);
    };
    const QString earlier = r.earlier.isEmpty() ? QStringLiteral("none") : r.earlier;
    return QStringLiteral("The office's daily ration rate changes from %1 to %2.\n"
                          "Staff records paid the office's rate (holding the earlier rate, or "
                          "none), which take the new one: %3.\n"
                          "Staff records holding a rate of their own (a ration split's average, a "
                          "deputation place's rate, an arrears rate): %4.\n\n"
                          "Give the new rate to those %4 as well? Yes changes %5, No changes %6 "
                          "and keeps the others' own rates, Cancel saves nothing.")
        .arg(earlier, r.typed, QString::number(r.following), QString::number(r.own),
             records(r.following + r.own), records(r.following));
}

Outcome save(Db& d, const Record& typed, OwnRates own) {
    if (typed.accountantName.isEmpty())
        return {false, QStringLiteral("Please enter name")};
    const QString rationScale = NumberTextOf(typed.rationScale);
    const QString bimaAmount = NumberTextOf(typed.bimaAmount);
    const double mahangiBhatta = Val(typed.mahangiBhatta);

    Transaction t(d);
    // What the staff records held is judged against the record being replaced.
    const StoredAmounts before = storedAmounts(d);
    d.execute(QStringLiteral("DELETE FROM tblAccountantInfo"));
    d.execute(QStringLiteral(
                  "INSERT INTO tblAccountantInfo (tAccountantName,tPostName,tOfficeName,tAddress,"
                  "tEngOfficeName,tEngAddress,tOfficeCode,tEmail,tContactNo,tRasanScale,bimaamt,"
                  "tBimaBankDetail,tIncharge,tSabadhikBimaCode,tInchargeDarja) "
                  "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
              {ToEscapedText(typed.accountantName), ToEscapedText(typed.accountantPost),
               ToEscapedText(typed.officeName), ToEscapedText(typed.officeAddress),
               Trim(typed.engOfficeName), Trim(typed.engOfficeAddress), Trim(typed.officeCode),
               Trim(typed.email), Trim(typed.contactNo), rationScale, bimaAmount,
               ToEscapedText(typed.bimaBankDetail), ToEscapedText(typed.incharge),
               Trim(typed.sabadhikBimaCode), Trim(typed.inchargeDarja)});
    if (differs(before.rationScale, typed.rationScale)) {
        for (const RateGroup& group : staffRates(d)) {
            if (own == OwnRates::Keep && !followsOffice(group, before.rationScale))
                continue;
            d.execute(QStringLiteral("UPDATE tbl_StaffInformation SET RationAmt=? WHERE RationAmt "
                                     "IS ? AND chutrasan IS ? AND skaj IS ?"),
                      {rationScale, group.rate, group.arrears, group.deputation});
        }
    }
    if (differs(before.bimaAmount, typed.bimaAmount))
        d.execute(
            QStringLiteral("UPDATE tbl_StaffInformation SET sarbadhikbimarakam=? WHERE nDays>15"),
            {bimaAmount});
    StoredSettings::storeDearnessAllowance(d, mahangiBhatta);
    t.commit();
    return {true, QStringLiteral("Saved successfully")};
}

} // namespace OfficeInfo
