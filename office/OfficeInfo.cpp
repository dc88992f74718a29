#include "office/OfficeInfo.h"

#include "platform/Db.h"
#include "platform/DbError.h"
#include "platform/LegacyText.h"
#include "store/SchemaUpgrade.h"
#include "store/StoredForms.h"
#include "store/StoredSettings.h"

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

Outcome save(Db& d, const Record& typed) {
    if (typed.accountantName.isEmpty())
        return {false, QStringLiteral("Please enter name")};
    const QString rationScale = NumberTextOf(typed.rationScale);
    const QString bimaAmount = NumberTextOf(typed.bimaAmount);
    const double mahangiBhatta = Val(typed.mahangiBhatta);

    Transaction t(d);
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
    d.execute(QStringLiteral("UPDATE tbl_StaffInformation SET RationAmt=?"), {rationScale});
    d.execute(QStringLiteral("UPDATE tbl_StaffInformation SET sarbadhikbimarakam=? WHERE nDays>15"),
              {bimaAmount});
    StoredSettings::storeDearnessAllowance(d, mahangiBhatta);
    t.commit();
    return {true, QStringLiteral("Saved successfully")};
}

} // namespace OfficeInfo
