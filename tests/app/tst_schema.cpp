#include "TestEnv.h"

#include "app/Schema.h"
#include "app/data_store.h"
#include "platform/Db.h"

#include <QtTest>

namespace {

QStringList columnsOf(const QString& table) {
    ResultSet rs =
        db().query(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" LIMIT 0"));
    QStringList names;
    for (int i = 0; i < rs.columnCount(); ++i)
        names << rs.columnName(i);
    return names;
}

int count(const QString& sql, const QVariantList& params = {}) {
    return db().scalar(sql, params).toInt();
}

} // namespace

class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void shippedTablesAndColumns_data();
    void shippedTablesAndColumns();
    void staffBaseColumnsKeepTheirPositions();
    void requiredRows();
    void shippedTablesDeclareNoKeys();
};

void TestSchema::shippedTablesAndColumns_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("named settings")
        << "tbl_DefaultValue" << QStringList{"SIRSHAK", "DEFAULTVALUE", "MANVALUE"};
    QTest::newRow("year") << "tbl_DefaultYear" << QStringList{"YEARVALUE"};
    QTest::newRow("dearness") << "tbl_MahangiBhatta" << QStringList{"MahangiBhatta"};
    QTest::newRow("print options")
        << "tbl_DefaultPrint"
        << QStringList{"KasamSapati",    "SportsKosh",   "MahangiBhatta",   "AtiriktaKar",
                       "KarmachariKar",  "PoshakBhatta", "DashainKharcha",  "BrittiBikash",
                       "KalyanKista",    "Awash",        "Bidhut",          "EkPratiKar",
                       "SthaniyaBhatta", "KalyanKosh",   "nNirbrittibharan"};
    QTest::newRow("office") << "tblAccountantInfo"
                            << QStringList{"tAccountantName", "tPostName",      "tOfficeName",
                                           "tAddress",        "tEngOfficeName", "tEngAddress",
                                           "tOfficeCode"};
    QTest::newRow("posts") << "tbl_PostNames"
                           << QStringList{"tPostName", "nPostId", "tEngPostName"};
    QTest::newRow("salary scale") << "tbl_SalaryScale"
                                  << QStringList{"nId", "tPost", "nSalaryScale"};
    QTest::newRow("grade scale") << "tbl_GradeScale" << QStringList{"nId", "tPost", "nGradeScale"};
    QTest::newRow("branches") << "tbl_Dept" << QStringList{"nDeptId", "tDept"};
    QTest::newRow("users") << "tbl_User" << QStringList{"UserName", "UserPassword"};
    QTest::newRow("page sums") << "tbl_PageSumNumber" << QStringList{"tFlag", "nPageNo"};
}

void TestSchema::shippedTablesAndColumns() {
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    TestEnv env;
    QCOMPARE(columnsOf(table), columns);
}

void TestSchema::staffBaseColumnsKeepTheirPositions() {
    TestEnv env;
    const QStringList cols = columnsOf(QStringLiteral("tbl_StaffInformation"));
    QCOMPARE(cols.size(), 30);
    QCOMPARE(cols.at(0), QStringLiteral("nId"));
    QCOMPARE(cols.at(2), QStringLiteral("tName"));
    QCOMPARE(cols.at(9), QStringLiteral("nNewGrade"));
    QCOMPARE(cols.at(11), QStringLiteral("tNaLaNo"));
    QCOMPARE(cols.at(12), QStringLiteral("tDept"));
    QCOMPARE(cols.at(14), QStringLiteral("nNaLaPercentage"));
    QCOMPARE(cols.at(17), QStringLiteral("tEngName"));
    QCOMPARE(cols.at(26), QStringLiteral("tBankAccount"));
    QCOMPARE(cols.at(27), QStringLiteral("nSthaniyaBhatta"));
    QCOMPARE(cols.at(28), QStringLiteral("tdarbandi"));
    QCOMPARE(cols.at(29), QStringLiteral("nPost"));
    // The two reserved columns take rows that leave them empty.
    db().execute(QStringLiteral("INSERT INTO tbl_StaffInformation (nId, tName) VALUES (1, 'x')"));
    ResultSet rs = db().query(QStringLiteral("SELECT * FROM tbl_StaffInformation"));
    QVERIFY(rs.isNull(10));
    QVERIFY(rs.isNull(13));
}

void TestSchema::requiredRows() {
    TestEnv env;
    for (const char* key : {"MAHANGIBHATTA", "SPORTSPER", "VOUCHERNO", "BANKCODE"})
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_DefaultValue WHERE SIRSHAK=?"),
                       {QString::fromLatin1(key)}),
                 1);
    QCOMPARE(
        count(QStringLiteral("SELECT count(*) FROM tbl_GradeScale WHERE nId BETWEEN 1 AND 12")),
        12);
    // Every grade row names a post that has a name and a salary scale, with a
    // rate the main window's grade check accepts.
    QCOMPARE(count(QStringLiteral(
                 "SELECT count(*) FROM tbl_GradeScale g WHERE nGradeScale > 0 "
                 "AND EXISTS (SELECT 1 FROM tbl_PostNames p WHERE p.tPostName = g.tPost) "
                 "AND EXISTS (SELECT 1 FROM tbl_SalaryScale s WHERE s.tPost = g.tPost "
                 "AND s.nSalaryScale > 0)")),
             12);
    // A print-options row inserted with fewer columns leaves the others unticked, not Null.
    db().execute(QStringLiteral("INSERT INTO tbl_DefaultPrint (KasamSapati) VALUES (1)"));
    QCOMPARE(db().scalar(QStringLiteral("SELECT nNirbrittibharan FROM tbl_DefaultPrint")).toInt(),
             0);
    db().execute(QStringLiteral("INSERT INTO tbl_DefaultValue (SIRSHAK) VALUES ('KHALICOUNT')"));
    QCOMPARE(
        db().scalar(QStringLiteral(
                        "SELECT DEFAULTVALUE FROM tbl_DefaultValue WHERE SIRSHAK='KHALICOUNT'"))
            .toInt(),
        0);
}

void TestSchema::shippedTablesDeclareNoKeys() {
    TestEnv env;
    // Duplicates rest on the writers' checks, so the tables themselves accept them.
    for (int i = 0; i < 2; ++i) {
        db().execute(QStringLiteral("INSERT INTO tbl_PageSumNumber VALUES ('PF', 20)"));
        db().execute(QStringLiteral("INSERT INTO tbl_StaffInformation (nId) VALUES (7)"));
        db().execute(QStringLiteral("INSERT INTO tbl_User VALUES ('a', 'b')"));
    }
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_PageSumNumber")), 2);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_StaffInformation")), 2);
    // The scale tables number new rows themselves.
    db().execute(
        QStringLiteral("INSERT INTO tbl_SalaryScale (tPost, nSalaryScale) VALUES ('q', 1)"));
    QCOMPARE(count(QStringLiteral("SELECT nId FROM tbl_SalaryScale WHERE tPost='q'")), 13);
}

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
