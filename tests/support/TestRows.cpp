/*
 * Inserts rows into the current test database through testDb(). There is a plain column-by-value
 * insert, and two staff-row builders that start from a full set of default columns and let the
 * caller's map replace any of them. insertRegisterRecord also fills, for each entry of
 * StaffRegister::TaxColumns, the month, days and own-days columns kept beside a tax part, unless
 * the caller gave them.
 */
#include "TestRows.h"
#include "TestEnv.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "staff/StaffRecalc.h"
#include "staff/StaffRegister.h"
#include "store/StoredForms.h"

#include <QStringList>

void insertRow(const QString& table, const QVariantMap& fields) {
    // keys() and values() of one QVariantMap both come in ascending key order, so each value lines
    // up with its column.
    testDb().insertRow(table, fields.keys(), fields.values());
}

void insertStaffRow(int id, const QString& post, const QString& branch,
                    const QVariantMap& changes) {
    // Per-id defaults keep rows of different ids apart: personal number 1000 + id and order id x
    // 5, so id 7 gets 1007 and 35.
    QVariantMap row = {{"nId", id},
                       {"nPersonalNumber", 1000 + id},
                       {"tName", QStringLiteral("gfd %1").arg(id)},
                       {"tPost", post},
                       {"tDept", branch},
                       {"nOrder", id * 5},
                       {"nSalaryScale", 20680},
                       {"nOldGrade", 0},
                       {"nNewGrade", 1378},
                       {"nDays", 30},
                       {"sarbadhikbimarakam", "200"},
                       {"BimaNo", "10"},
                       {"skaj", "0"},
                       {"RationDay", "30"},
                       {"nKasamSapati", 1000},
                       {"nFifteenPercentTax", 250},
                       {"tLaganiKosh", KatneWord::Member},
                       {"nNaLaPercentage", 10}};
    // insert replaces a default of the same key, so a change overrides that column rather than
    // adding a second one.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        row.insert(it.key(), it.value());
    insertRow(QStringLiteral("tbl_StaffInformation"), row);
}

void insertRegisterRecord(int id, const QString& post, const QString& branch,
                          const QVariantMap& changes) {
    // The defaults of a full register record. Personal number 2000 + id and computer code 7000 +
    // id, so id 3 gets 2003 and 7003. Text columns such as BimaNo and RationAmt are stored as
    // strings, as the register keeps them.
    QVariantMap fields{{"nId", id},
                       {"nOrder", id * 5},
                       {"tName", QStringLiteral("gfd%1").arg(id)},
                       {"tEngName", QStringLiteral("Name%1").arg(id)},
                       {"nPersonalNumber", 2000 + id},
                       {"Computer_Code", 7000 + id},
                       {"tSanketNo", QStringLiteral("S-%1").arg(id)},
                       {"tPost", post},
                       {"tDept", branch},
                       {"dStartDate", "2075.04.01"},
                       {"JoinDate", "2070.01.15"},
                       {"nSalaryScale", 30000.0},
                       {"nOldGrade", 0.0},
                       {"nNewGrade", 2000.0},
                       {"gradecount", 2.0},
                       {"tLaganiKosh", KatneWord::NotMember},
                       {"nNaLaPercentage", 0.0},
                       {"tNaLaNo", ""},
                       {"nParishramikKar", 0.0},
                       {"nKasamSapati", 0.0},
                       {"nInsurancePremium", 0.0},
                       {"nDays", 30.0},
                       {"nKalyanKista", 0.0},
                       {"nBrittiBikash", 0.0},
                       {"nAwash", 0.0},
                       {"nBidhut", 0.0},
                       {"nOnePercentTax", 0.0},
                       {"nFifteenPercentTax", 0.0},
                       {"nTFPercentTax", "0"},
                       {"tBankAccount", QStringLiteral("AC-%1").arg(id)},
                       {"nSthaniyaBhatta", 0.0},
                       {"tKaiphiyat", ""},
                       {"tPanNo", ""},
                       {"tPanaNo", ""},
                       {"skaj", KajFlag::OwnOffice},
                       {"tdarbandi", ""},
                       {"RationAmt", "150"},
                       {"RationDay", "0"},
                       {"chutrasan", 0.0},
                       {"tKalyanRinBookNo", ""},
                       {"tSpecialKalyanLoan", "0"},
                       {"tSpecialKalyanRinBookNo", "0"},
                       {"BimaNo", "0"},
                       {"officialno", ""},
                       {"sarbadhikbimarakam", "200"},
                       {"atiriktadays", 0.0},
                       {"nNirbrittibharan", 0.0},
                       {"homeloankista", 0.0},
                       {"homeloanbookno", "0"}};
    // Changes are applied before the tax columns are derived, so a changed nDays or tax part feeds
    // the derived months below.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        fields[it.key()] = it.value();
    // Each tax part beside the month it stands for at the record's days, as
    // the register keeps it (those days, the record's); a month, days or
    // flag given (Null too) stand.
    const double days = fields.value(QStringLiteral("nDays")).toDouble();
    for (const StaffRegister::TaxPartColumns& c : StaffRegister::TaxColumns) {
        // Each part is read through Val on its text, so a part given as a number and one given as
        // a string are read the same way.
        const double part = Val(fields.value(QLatin1String(c.part)).toString());
        // The month comes from the part and the days cut to a whole number, so 15.5 days counts as
        // 15.
        if (!fields.contains(QLatin1String(c.month)))
            fields[QLatin1String(c.month)] = StaffRecalc::taxMonthFor(part, int(days));
        if (!fields.contains(QLatin1String(c.days)))
            fields[QLatin1String(c.days)] = days;
        // With no own days given, the record counts none of its own.
        if (!fields.contains(QLatin1String(c.ownDays)))
            fields[QLatin1String(c.ownDays)] = 0.0;
    }
    // Defaults, changes and derived columns all go into one insert.
    insertRow(QStringLiteral("tbl_StaffInformation"), fields);
}
