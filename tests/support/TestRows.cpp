#include "TestRows.h"
#include "TestEnv.h"

#include "platform/Db.h"
#include "store/StoredForms.h"

#include <QStringList>

void insertRow(const QString& table, const QVariantMap& fields) {
    testDb().insertRow(table, fields.keys(), fields.values());
}

void insertStaffRow(int id, const QString& post, const QString& branch,
                    const QVariantMap& changes) {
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
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        row.insert(it.key(), it.value());
    insertRow(QStringLiteral("tbl_StaffInformation"), row);
}
