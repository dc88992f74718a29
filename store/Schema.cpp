/*
 * Creates the program's shipped database. createShipped makes every table and index inside one
 * transaction, then fills the required settings rows and the twelve shipped posts, committing only
 * after all of it succeeded. Column definitions are built by joining a name with one of the type
 * words, and createTable assembles them into CREATE TABLE statements. makeShippedDatabase creates
 * a new database file with a password and runs createShipped on it.
 */
#include "store/Schema.h"

#include "platform/Db.h"
#include "store/StoredSettings.h"

#include <QStringList>

namespace Schema {

namespace {

// Column type words. Text compares without case, as the old engine did.
const QString T = QStringLiteral(" TEXT COLLATE NOCASE");
const QString N = QStringLiteral(" REAL");
// yes/no and check flags: the old engine never left them without a value.
const QString FLAG = QStringLiteral(" INTEGER DEFAULT 0");
// Like FLAG, it defaults to 0 when an insert leaves the column out, but it stores REAL.
const QString CHECK = QStringLiteral(" REAL DEFAULT 0");
// Row id assigned by the database and never reused, as the old counter.
const QString COUNTER = QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");

// Plain concatenation: column("nId", N) gives "nId REAL".
QString column(const char* name, const QString& type) {
    return QLatin1String(name) + type;
}

// Example: a table t with columns {"a REAL", "b TEXT COLLATE NOCASE"} gives CREATE TABLE t (a
// REAL, b TEXT COLLATE NOCASE).
void createTable(Db& db, const char* table, const QStringList& columns) {
    db.execute(QStringLiteral("CREATE TABLE %1 (%2)")
                   .arg(QLatin1String(table), columns.join(QStringLiteral(", "))));
}

// Readers take SELECT * of this table by position, so the order is fixed; the
// two reserved columns keep positions 10 and 13 and are never named elsewhere.
QStringList staffColumns() {
    // Positions count from 0 with nId, so tReserved10 sits at index 10 and tReserved13 at 13; a
    // column inserted before them shifts every later reader.
    return {column("nId", N),
            column("nPersonalNumber", N),
            column("tName", T),
            column("tPost", T),
            column("dStartDate", T),
            column("nSalaryScale", N),
            column("tLaganiKosh", T),
            column("nParishramikKar", N),
            column("nOldGrade", N),
            column("nNewGrade", N),
            column("tReserved10", T),
            column("tNaLaNo", T),
            column("tDept", T),
            column("tReserved13", T),
            column("nNaLaPercentage", N),
            column("nOrder", N),
            column("nKasamSapati", N),
            column("tEngName", T),
            column("nDays", N),
            column("nKalyanKista", N),
            column("nBrittiBikash", N),
            column("nAwash", N),
            column("nBidhut", N),
            column("nOnePercentTax", N),
            column("nFifteenPercentTax", N),
            column("nInsurancePremium", N),
            column("tBankAccount", T),
            column("nSthaniyaBhatta", N),
            column("tdarbandi", T),
            column("nPost", N)};
}

// Fifteen check columns, each REAL and defaulting to 0, in the order listed.
QStringList printColumns() {
    QStringList cols;
    for (const char* name :
         {"KasamSapati", "SportsKosh", "MahangiBhatta", "AtiriktaKar", "KarmachariKar",
          "PoshakBhatta", "DashainKharcha", "BrittiBikash", "KalyanKista", "Awash", "Bidhut",
          "EkPratiKar", "SthaniyaBhatta", "KalyanKosh", "nNirbrittibharan"})
        cols << column(name, CHECK);
    return cols;
}

// One shipped post: its stored name, English name, salary scale and grade rate, written to
// tbl_PostNames, tbl_SalaryScale and tbl_GradeScale by insertRequiredRows.
struct ShippedPost {
    const char* post;
    const char* engName;
    double salary;
    double grade;
};

// The office's posts as first installed; grade rows 1 to 12 carry the ids that
// the staff register's upgrade gives their largest grade counts. Each grade rate
// is a thirtieth of the salary, and none equals the post's outdated rate.
const ShippedPost kPosts[] = {
    {"vf=d=lg=", "Rank 1", 46900, 1563},    {"vf=c=d=lg=", "Rank 2", 44770, 1492},
    {"vf=gf=d=lg=", "Rank 3", 42660, 1422}, {"vf=j=p=", "Rank 4", 39140, 1305},
    {"vf=p=", "Rank 5", 36610, 1220},       {"vf=gf=p=", "Rank 6", 34090, 1136},
    {"vf=lg=", "Rank 7", 31570, 1052},      {"vf=gf=lg=", "Rank 8", 27130, 904},
    {"vf=;=lg=", "Rank 9", 24690, 823},     {"vf=x=", "Rank 10", 21330, 711},
    {"vf=h", "Rank 11", 19480, 649},        {"vf=sf=;=", "Rank 12", 18330, 611},
};

// Writes the settings rows and, for each shipped post, one row in each of the three post tables,
// all sharing the same id.
void insertRequiredRows(Db& db) {
    using K = StoredSettings::Key;
    // MahangiBhatta gets no text argument, unlike the three others that pass "0" or empty text;
    // what each stores is decided in StoredSettings.
    StoredSettings::insert(db, K::MahangiBhatta, false);
    StoredSettings::insert(db, K::SportsPer, false, QStringLiteral("0"));
    StoredSettings::insert(db, K::VoucherNo, false, QString());
    StoredSettings::insert(db, K::BankCode, false, QString());

    // The id is counted from 1 in array order, so Rank 1 gets id 1 and Rank 12 gets id 12,
    // matching the grade-row ids the comment above relies on.
    int id = 0;
    for (const ShippedPost& p : kPosts) {
        ++id;
        const QString post = QString::fromLatin1(p.post);
        db.execute(QStringLiteral("INSERT INTO tbl_PostNames (tPostName, nPostId, tEngPostName) "
                                  "VALUES (?, ?, ?)"),
                   {post, id, QString::fromLatin1(p.engName)});
        // The id is given explicitly even though nId is an AUTOINCREMENT key, so the salary and
        // grade rows carry the same id as the post's nPostId.
        db.execute(QStringLiteral("INSERT INTO tbl_SalaryScale (nId, tPost, nSalaryScale) "
                                  "VALUES (?, ?, ?)"),
                   {id, post, p.salary});
        db.execute(QStringLiteral("INSERT INTO tbl_GradeScale (nId, tPost, nGradeScale) "
                                  "VALUES (?, ?, ?)"),
                   {id, post, p.grade});
    }
}

} // namespace

void createShipped(Db& db) {
    // Everything is created and filled under one transaction; commit runs only after
    // insertRequiredRows returns, so a throw part-way leaves nothing committed.
    Transaction t(db);
    createTable(db, "tbl_StaffInformation", staffColumns());
    db.execute(
        QStringLiteral("CREATE INDEX idx_StaffInformation_nId ON tbl_StaffInformation (nId)"));
    db.execute(QStringLiteral(
        "CREATE INDEX idx_StaffInformation_Order ON tbl_StaffInformation (nOrder, nId)"));
    createTable(db, "tbl_DefaultValue",
                {column("SIRSHAK", T), column("DEFAULTVALUE", FLAG), column("MANVALUE", T)});
    createTable(db, "tbl_DefaultYear", {column("YEARVALUE", T)});
    createTable(db, "tbl_MahangiBhatta", {column("MahangiBhatta", N)});
    createTable(db, "tbl_DefaultPrint", printColumns());
    createTable(db, "tblAccountantInfo",
                {column("tAccountantName", T), column("tPostName", T), column("tOfficeName", T),
                 column("tAddress", T), column("tEngOfficeName", T), column("tEngAddress", T),
                 column("tOfficeCode", T)});
    createTable(db, "tbl_PostNames",
                {column("tPostName", T), column("nPostId", N), column("tEngPostName", T)});
    createTable(db, "tbl_SalaryScale",
                {column("nId", COUNTER), column("tPost", T), column("nSalaryScale", N)});
    createTable(db, "tbl_GradeScale",
                {column("nId", COUNTER), column("tPost", T), column("nGradeScale", N)});
    createTable(db, "tbl_Dept", {column("nDeptId", N), column("tDept", T)});
    createTable(db, "tbl_User", {column("UserName", T), column("UserPassword", T)});
    createTable(db, "tbl_PageSumNumber", {column("tFlag", T), column("nPageNo", N)});
    insertRequiredRows(db);
    t.commit();
}

// Db::create makes the file with the password; the returned Db is destroyed at the end of this
// call, after createShipped has committed.
void makeShippedDatabase(const QString& path, const QString& password) {
    auto db = Db::create(path, password);
    createShipped(*db);
}

} // namespace Schema
