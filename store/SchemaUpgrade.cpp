#include "store/SchemaUpgrade.h"

#include "platform/Db.h"
#include "platform/Settings.h"
#include "store/StoredSettings.h"
#include "store/TaxSettingTable.h"

#include <QStringList>
#include <sqlite3.h>

namespace SchemaUpgrade {

namespace {

// Appended after a column name; text columns made with it compare and sort without regard to case.
const QString T = QStringLiteral(" TEXT COLLATE NOCASE");
const QString N = QStringLiteral(" REAL");

// The %1 appears twice and arg() fills both, so varchar("place", 40) gives "place TEXT COLLATE
// NOCASE CHECK (length(place) <= 40)".
QString varchar(const char* column, int length) {
    return QStringLiteral("%1 TEXT COLLATE NOCASE CHECK (length(%1) <= %2)")
        .arg(QLatin1String(column))
        .arg(length);
}

// Runs statements one by one; a failing one is skipped and the next runs. A
// failing statement undoes only itself, so the whole list can share one
// transaction, which spares a disk sync per statement at every login.
class Steps {
public:
    // If begin() throws, m_open stays false. The statements then run without a transaction of
    // their own, and the destructor leaves committing to whoever holds the connection's
    // transaction.
    explicit Steps(Db& db) : m_db(db) {
        try {
            m_db.begin();
            m_open = true;
        } catch (const Failure&) {
        }
    }

    // Commits only a transaction this object began, so a Steps built inside runLoginLists'
    // transaction does not end it early.
    ~Steps() {
        if (!m_open)
            return;
        try {
            m_db.commit();
        } catch (const Failure&) {
            // Leave no transaction hanging; the next run redoes the list.
            try {
                m_db.rollback();
            } catch (const Failure&) {
            }
        }
    }

    Steps(const Steps&) = delete;
    Steps& operator=(const Steps&) = delete;

    // Returns whether the statement succeeded; no caller in this file reads the result, so every
    // list goes on after a failure.
    bool run(const QString& sql, const QVariantList& params = {}) {
        try {
            m_db.execute(sql, params);
            return true;
        } catch (const Failure&) {
            return false;
        }
    }

    // One ALTER per column; an existing column makes only its own one fail.
    void addColumns(const char* table, std::initializer_list<const char*> columns,
                    const QString& type) {
        // For example, addColumns("t", {"a", "b"}, T) runs "ALTER TABLE t ADD COLUMN a TEXT
        // COLLATE NOCASE" and then the same for b.
        for (const char* c : columns)
            run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2%3")
                    .arg(QLatin1String(table), QLatin1String(c), type));
    }

    // Inserts only when the select on the key returns no row, so a second run leaves an existing
    // row and its edited values as they are. A failure of either the select or the insert is
    // swallowed.
    void insertIfMissing(const QString& select, const QVariant& key, const QString& insert,
                         const QVariantList& values) {
        try {
            if (!m_db.query(select, {key}).eof())
                return;
            m_db.execute(insert, values);
        } catch (const Failure&) {
        }
    }

    // The Failure is swallowed here, so a settings write that cannot be made does not stop the
    // statements after it.
    void setting(StoredSettings::Key key, bool on) {
        try {
            StoredSettings::insertIfMissing(m_db, key, on);
        } catch (const Failure&) {
        }
    }

    // Builds one UPDATE with a term for each old name, each joined by OR. For example, rename("t",
    // "c", {"a", "b"}, "z") runs "UPDATE t SET c = ? WHERE c = ? OR c = ?" with the values z, a
    // and b, in the order the placeholders appear.
    void rename(const char* table, const char* column, std::initializer_list<const char*> from,
                const char* to) {
        QStringList where;
        QVariantList params{QString::fromLatin1(to)};
        for (const char* f : from) {
            where << QLatin1String(column) + QStringLiteral(" = ?");
            params << QString::fromLatin1(f);
        }
        run(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3")
                .arg(QLatin1String(table), QLatin1String(column),
                     where.join(QStringLiteral(" OR "))),
            params);
    }

private:
    Db& m_db;
    bool m_open = false;
};

// Has no IF NOT EXISTS, so on every later run the CREATE fails and run() skips it.
QString createSql(const char* table, const QStringList& columns) {
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(QLatin1String(table), columns.join(QStringLiteral(", ")));
}

// For example, withType({"x", "y"}, N) gives "x REAL" and "y REAL".
QStringList withType(std::initializer_list<const char*> names, const QString& type) {
    QStringList cols;
    for (const char* n : names)
        cols << QLatin1String(n) + type;
    return cols;
}

// The pay-row table's text columns as first created; the repair makes all but
// the last.
QStringList salaryRecordColumns() {
    // Thirty text columns. RunStaffFormUpgrade adds the last one, kalsanchayakosh, by ALTER when
    // the table was made short.
    return withType(
        {"pfnumber",       "distmonth",   "distyear",     "rank",        "fullname",
         "salaryscale",    "grade",       "pfamt",        "poshak",      "dashain",
         "mahangi",        "sthaniya",    "totalsalary",  "pfthap",      "onepercenttax",
         "fiftpercenttax", "stafftax",    "sportsfund",   "atiriktakar", "nalakoshkatti",
         "pfsapati",       "kalyankista", "brittibikash", "awash",       "bidhut",
         "smarakguthi",    "jammakatti",  "bankipaune",   "dtrange",     "kalsanchayakosh"},
        T);
}

// A month's records are found by their month key: the pay run replaces a
// month, the lookups read one employee's record of a month. Without the index
// each of those reads every month ever stored.
void indexSalaryRecords(Steps& s) {
    // dtrange comes first in the index, so a lookup by month alone can also use it. IF NOT EXISTS
    // makes each later run a no-op.
    s.run(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_SalaryRecord_Month "
                         "ON tbl_SalaryRecord (dtrange, pfnumber)"));
}

QStringList taxDetailColumns() {
    // Names in this set become TEXT and every other name becomes REAL. For example, FullName gets
    // T and Salary gets N.
    const QStringList text{"PFNumber",         "FullName",    "Rank",      "Grade",
                           "SawariSubidhaPer", "TotalAmdani", "BimaAmount"};
    QStringList cols;
    for (const char* n : {"PFNumber",
                          "FullName",
                          "Rank",
                          "Salary",
                          "GrandSalary",
                          "Grade",
                          "GrandGrade",
                          "DashainKharcha",
                          "MahangiBhatta",
                          "SthaniyaBhatta",
                          "KaSamKosh",
                          "KaSamGrand",
                          "BoolSawariSubidha",
                          "SawariSubidha",
                          "SawariSubidhaPer",
                          "SawariSubidhaFinal",
                          "BoolNibashKar",
                          "NibashKar",
                          "NibashKarPer",
                          "NibashKarFinal",
                          "TotalAmdani",
                          "NalaKoshPercentage",
                          "NalaAmt",
                          "NalaGrandAmt",
                          "KasamPercentage",
                          "KasamAmt",
                          "KasamGrandAmt",
                          "BoolBimaAmt",
                          "BimaAmount",
                          "BoolPariwarik",
                          "PariwarikChut",
                          "BoolDurgamChut",
                          "DurChutAmount",
                          "TotalChutAmt",
                          "BoolMahila",
                          "TotalChut",
                          "TotalBanki",
                          "TwoLakhPer",
                          "TwoLakhRl",
                          "TwoLakhAmt",
                          "TwoLakhAnltax",
                          "RemainedPer",
                          "RemainedRl",
                          "RemainedAmt",
                          "RemainedAmtTax",
                          "NetTotalTaxyr",
                          "NetTotalTax"}) {
        const QString name = QLatin1String(n);
        cols << name + (text.contains(name) ? T : N);
    }
    return cols;
}

struct Place {
    const char* district;
    double rate;
};

// Seed rows for tbl_RationMaster, each one a district key with its rate.
const Place kPlaces[] = {
    {"NILAMBAN", 0},
    {"DHANUSHA", 161},
    {"MAHOTTARI", 175},
    {"RUPANDEHI", 157},
    {"BAGLUNG", 202},
    {"SYANGJA", 172},
    {"LAMJUNG", 188},
    {"SINDHUPALANCHOK", 187},
    {"JHAPA", 157},
    {"PANCHATHAR", 189},
    {"ILAM", 168},
    {"TAPLEJUNG", 233},
    {"BAJHANGA", 190},
    {"DANG", 178},
    {"BHOJPUR", 213},
    {"MORANG", 157},
    {"SHANKHUWASABHA", 233},
    {"MUSTANG", 268},
    {"LALITPUR", 175},
    {"DHANKUTA", 168},
    {"SUNSARI", 157},
    {"MANANG", 306},
    {"TEHRATHUM", 189},
    {"KHOTANG", 213},
    {"SIRAHA", 157},
    {"SOLUKHUMBU", 233},
    {"UDAYPUR", 168},
    {"SAPTARI", 157},
    {"OKHALDHUNGA", 213},
    {"DHADING", 185},
    {"RAMECHAP", 169},
    {"SARLAHI", 167},
    {"DOLAKHA", 190},
    {"KABHREPALANCHOK", 193},
    {"BHAKTAPUR", 175},
    {"KATHMANDU", 175},
    {"NUWAKOT", 185},
    {"RASHUWA", 192},
    {"MAKAWANPUR", 163},
    {"RAUTAHAT", 173},
    {"BARA", 166},
    {"PARSA", 170},
    {"CHITWAN", 161},
    {"GORKHA", 171},
    {"TANAHUN", 160},
    {"KASKI", 174},
    {"MYAGDI", 187},
    {"PARBAT", 198},
    {"GULMI", 181},
    {"PALPA", 168},
    {"NAWALPARASI", 160},
    {"KAPILBASTHU", 159},
    {"ARGHAKHANCHI", 162},
    {"PYUTHAN", 210},
    {"ROLPA", 210},
    {"RUKUM", 271},
    {"SALYAN", 210},
    {"BANKE", 163},
    {"BARDIYA", 163},
    {"SHURKHET", 178},
    {"DAILEKHA", 210},
    {"JAJARKOT", 271},
    {"DOLPA", 455},
    {"JUMLA", 263},
    {"KALIKOT", 271},
    {"MUGU", 278},
    {"HUMLA", 600},
    {"BAJURA", 247},
    {"AACHHAM", 225},
    {"DOTI", 166},
    {"KAILALI", 158},
    {"KANCHANPUR", 166},
    {"DADELDHURA", 218},
    {"BAITADI", 228},
    {"DARCHULA", 265},
    {"SINDHULI", 158},
    {"LYANGTHAPU,PACHTHAR", 255},
    {"OLANGCHUNGOLA,TAPLEJUNG", 266},
    {"GHUNSA,TAPLEJUNG", 451},
    {"HATIYAGOLA,SANKHUWASABHA", 336},
    {"KIMATHANKA,SANKHUWASABHA", 423},
    {"LUKLA,SOLUKHUMBU", 327},
    {"NAMCHE,SOLUKHUMBU", 376},
    {"TIMUR,RASUWA", 210},
    {"DOLAKHA,DURGAM", 251},
    {"DHADING,MATHILLO BHEG", 463},
    {"GORKHA,MATHILLO BHEG", 344},
    {"BAGLUNG, MATHILLO BHEG", 260},
    {"MUSTANG, MATHILLO BHEG", 286},
    {"HUMLA, MATHILLO BHEG", 751},
    {"DOLPA, MATHILLO BHEG", 511},
    {"MUGU, MATHILLO BHEG", 333},
    {"DARCHULA KHA", 317},
    {"BAJHANG KA", 403},
    {"UN Kaj", 0},
    {"ADHYAN KAJ", 0},
};
// Fails the build if a row is added or dropped without changing this count.
static_assert(std::size(kPlaces) == 96);

struct Relief {
    const char* rank;
    double amount;
};

const Relief kRelief[] = {
    {"vf=d=lg=", 20565}, {"vf=c=d=lg=", 20565}, {"vf=gf=d=lg=", 17280}, {"vf=j=p=", 16050},
    {"vf=p=", 9820},     {"vf=gf=p=", 9120},    {"vf=lg=", 8130},       {"vf=gf=lg=", 3130},
    {"vf=;=lg=", 2950},  {"vf=x=", 1467},       {"vf=h", 1377},         {"vf=sf=;=", 865},
    {";o;", 835},        {"vtdjg", 1377},
};
static_assert(std::size(kRelief) == 14);

// Each post's values go into three tables: post and id into tbl_PostNames, salary into
// tbl_SalaryScale, and grade and gradeMax into tbl_GradeScale.
struct NewPost {
    const char* post;
    int id;
    const char* titleKey; // English title from the settings, when set
    const char* engName;
    double salary;
    double grade;
    double gradeMax;
};

// Only the first three entries have a settings key. The others always use engName as it is written
// here.
const NewPost kNewPosts[] = {
    {"vf=j=gf=lg", 15, EngTitle15, "Rank 15", 28200, 940, 15},
    {"vf=j=x", 16, EngTitle16, "Rank 16", 22010, 734, 15},
    {"vf=;=x", 17, EngTitle17, "Rank 17", 20680, 689, 15},
    {"vf=sf=;= 1", 18, nullptr, "ZUV 1", 19480, 649, 20},
    {"vf=sf=;= 2", 19, nullptr, "ZUV 2", 19480, 649, 20},
    {"vf=sf=;= 3", 20, nullptr, "ZUV 3", 19480, 649, 20},
    {"vf=sf=;= 4", 21, nullptr, "ZUV 4", 19480, 649, 20},
    {"vf=sf=;= 5", 22, nullptr, "ZUV 5", 19480, 649, 20},
};

// The three renames of old post names, in the order each table gets them.
void renamePosts(Steps& s, const char* table, const char* column, bool scaleOrder) {
    // The callers pass true for the two scale tables and false for the staff and post-name tables.
    if (scaleOrder) {
        s.rename(table, column, {"vf=k", "vf=k="}, "vf=sf=;=");
        s.rename(table, column, {"vf=h="}, "vf=h");
        s.rename(table, column, {"vf=sf=;"}, "vf=sf=;=");
    } else {
        s.rename(table, column, {"vf=k", "vf=k="}, "vf=sf=;=");
        s.rename(table, column, {"vf=sf=;"}, "vf=sf=;=");
        s.rename(table, column, {"vf=h="}, "vf=h");
    }
}

// The old engine needed a reconnect to let go of open result sets before
// changing tables; resetting them does the same without dropping the connection.
void releaseOpenStatements(Db& db) {
    // Passing nullptr first returns the connection's first statement, and each call after that
    // returns the next one. Only statements partway through a result are reset; none is finalized,
    // so their owners can still run them again.
    sqlite3_stmt* stmt = nullptr;
    while ((stmt = sqlite3_next_stmt(db.handle(), stmt)) != nullptr)
        if (sqlite3_stmt_busy(stmt))
            sqlite3_reset(stmt);
}

// The data corrections of the login's lists, which run at every login, not
// only once: users' edits of these values are overwritten again.
void deleteDeputedIn(Steps& s) {
    // skaj is a text column, so the match is against the string '2'.
    s.run(QStringLiteral("DELETE FROM tbl_StaffInformation WHERE skaj = '2'"));
}

// Fixed largest grade counts.
void resetGradeMax(Steps& s) {
    // Pairs of grade-scale id and largest grade count. For example, the row with nId 12 gets
    // nGradeMax 20, and rows 2 and 1 get 0.
    const std::pair<int, int> gradeMax[] = {{12, 20}, {11, 15}, {10, 15}, {9, 15}, {8, 15}, {7, 15},
                                            {6, 8},   {5, 7},   {4, 6},   {3, 4},  {2, 0},  {1, 0}};
    for (const auto& [id, max] : gradeMax)
        s.run(QStringLiteral("UPDATE tbl_gradeScale SET nGradeMax = ? WHERE nId = ?"), {max, id});
}

void raiseRelief(Steps& s) {
    // Changes only rows still at 835, so a value a user has set to anything else is kept. Running
    // it again changes nothing.
    s.run(QStringLiteral("UPDATE tbl_RahatMaster SET donationamt = 865 WHERE donationamt = 835"));
}

// The login's lists as a whole, recorded in the file once they have run; a
// new step added to them raises it, so that every database runs them again once.
constexpr int kLoginUpgradeLevel = 1;

// corrections chooses whether a file that has already recorded the lists gets the data corrections
// again.
void runLoginLists(Db& db, bool corrections) {
    // One transaction, taken before anything is read: its start is the one
    // wait for another program's lock, which is then thrown to the login.
    db.begin();
    try {
        // The level is read inside the transaction, so a second program that waited on the lock
        // finds it already raised and skips the lists.
        if (AppliedLoginUpgrade(db) < kLoginUpgradeLevel) {
            try {
                // Each group has its own try. A Failure in one group skips only the rest of that
                // group: for example, a Failure in the staff list also skips the office and
                // insurance lists.
                RunMainWindowUpgrade(db);
            } catch (const Failure&) {
            }
            try {
                RunStaffFormUpgrade(db);
                RunOfficeFormUpgrade(db);
                RunInsuranceListUpgrade(db);
            } catch (const Failure&) {
            }
            // The calculator's first press and the tax report find the slabs in place.
            try {
                TaxSettingTable::ensure(db);
            } catch (const Failure&) {
            }
            // The new posts' grade rows wait for the column the staff
            // register's list adds after them: a second pass puts them in.
            try {
                // In the first pass the grade-scale inserts for the new posts can fail because
                // nGradeMax is not there yet. RunStaffFormUpgrade adds that column, so this pass
                // inserts the rows.
                RunMainWindowUpgrade(db);
            } catch (const Failure&) {
            }
            // This line is not inside a try. If it fails, the catch below rolls back every list,
            // and the next login runs them all again.
            db.execute(QStringLiteral("PRAGMA user_version = %1").arg(kLoginUpgradeLevel));
        } else if (corrections) {
            // Built while runLoginLists' transaction is open, so its statements share that
            // transaction.
            Steps s(db);
            deleteDeputedIn(s);
            resetGradeMax(s);
            raiseRelief(s);
        }
        db.commit();
    } catch (...) {
        try {
            db.rollback();
        } catch (const Failure&) {
        }
        throw;
    }
}

} // namespace

int AppliedLoginUpgrade(Db& db) {
    // SQLite keeps user_version in the file header, and a file that never set it reads 0.
    return db.scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

void RunLoginUpgrade(Db& db) {
    runLoginLists(db, true);
}

void RunPendingLoginUpgrade(Db& db) {
    // Checked here without the lock so that an already upgraded file takes no transaction.
    // runLoginLists checks again under the lock.
    if (AppliedLoginUpgrade(db) < kLoginUpgradeLevel)
        runLoginLists(db, false);
}

void RunMainWindowUpgrade(Db& db) {
    Steps s(db);
    for (const NewPost& p : kNewPosts) {
        const QString post = QString::fromLatin1(p.post);
        // A post with a settings key uses the title stored under that key, or engName when the key
        // is not set.
        const QString engName = p.titleKey
                                    ? Settings::value(p.titleKey, QString::fromLatin1(p.engName))
                                    : QString::fromLatin1(p.engName);
        // Each of the three tables is checked on its own, so a post missing from only one table is
        // added only there.
        s.insertIfMissing(
            QStringLiteral("SELECT tPostName FROM tbl_PostNames WHERE tPostName = ?"), post,
            QStringLiteral(
                "INSERT INTO tbl_PostNames (tPostName, nPostId, tEngPostName) VALUES (?, ?, ?)"),
            {post, p.id, engName});
        s.insertIfMissing(
            QStringLiteral("SELECT tPost FROM tbl_SalaryScale WHERE tPost = ?"), post,
            QStringLiteral("INSERT INTO tbl_SalaryScale (tPost, nSalaryScale) VALUES (?, ?)"),
            {post, p.salary});
        s.insertIfMissing(QStringLiteral("SELECT tPost FROM tbl_GradeScale WHERE tPost = ?"), post,
                          QStringLiteral("INSERT INTO tbl_GradeScale (tPost, nGradeScale, "
                                         "nGradeMax) VALUES (?, ?, ?)"),
                          {post, p.grade, p.gradeMax});
    }

    // Renames run after the inserts and on every load, turning any old post names that remain into
    // the current ones.
    renamePosts(s, "tbl_SalaryScale", "tPost", true);
    renamePosts(s, "tbl_GradeScale", "tPost", true);
    renamePosts(s, "tbl_StaffInformation", "tPost", false);
    renamePosts(s, "tbl_PostNames", "tPostName", false);
    s.rename("tbl_TaxDetail", "Rank", {"vf=h="}, "vf=h");

    s.addColumns("tblAccountantInfo", {"bimaamt"}, T);
    s.addColumns("tbl_StaffInformation", {"officialno", "sarbadhikbimarakam"}, T);
    s.addColumns("tbl_StaffInformation", {"chutrasan"}, N);

    // The seed rows stay out on later runs through the declared key, so rates
    // the user has changed are kept.
    s.run(createSql("tbl_RationMaster",
                    {varchar("district", 100) + QStringLiteral(" NOT NULL"),
                     varchar("districtnep", 100), QStringLiteral("rationamt REAL"),
                     QStringLiteral("PRIMARY KEY (district)")}));
    // On a later run each insert fails on the district primary key, so rates the user has changed
    // stay as they are.
    for (const Place& p : kPlaces)
        s.run(QStringLiteral("INSERT INTO tbl_RationMaster (district, rationamt) VALUES (?, ?)"),
              {QString::fromLatin1(p.district), p.rate});

    // The composite key allows one row per company code, month, year and place.
    s.run(createSql("tbl_RationInformation",
                    {varchar("compcode", 10) + QStringLiteral(" NOT NULL"),
                     varchar("place", 40) + QStringLiteral(" NOT NULL"), varchar("vmonth", 5),
                     varchar("vyear", 5), QStringLiteral("rationdaily REAL"),
                     QStringLiteral("rationday REAL"), varchar("pfnumber", 10),
                     QStringLiteral("PRIMARY KEY (compcode, vmonth, vyear, place)")}));

    // The older pay sheet's page totals, read back by column position.
    s.run(createSql("tbl_SumTotalData",
                    QStringList{QStringLiteral("tJammaText") + T} +
                        withType({"nSalaryScale", "nOldGrade", "nNewGrade", "nPfund", "nFestExp",
                                  "nIncExp", "nTotSalExp", "nProvAddition", "nParishramikKar",
                                  "nKarmachariKar", "nSportsKosh", "nAtiriktaKar", "nNaLaKosh",
                                  "nTotalKatti", "nSumPfSapati", "nRemainining"},
                                 N)));

    deleteDeputedIn(s);
    s.setting(StoredSettings::Key::ThirtyDaysRule, true);
    indexSalaryRecords(s);
}

void RunStaffFormDefaults(Db& db) {
    Steps s(db);
    // Any BimaNo longer than two characters becomes '0'. For example, '12345' becomes '0' and '12'
    // is kept.
    s.run(QStringLiteral("UPDATE tbl_StaffInformation SET BimaNo = '0' WHERE length(BimaNo) > 2"));
    s.setting(StoredSettings::Key::ThirtyDaysRule, true);
    s.setting(StoredSettings::Key::Nirbrittibharan, false);
}

void RunStaffFormUpgrade(Db& db) {
    // Must come before the ALTERs below, which an active read on the connection could block.
    releaseOpenStatements(db);
    Steps s(db);
    s.addColumns("tbl_StaffInformation", {"tPanaNo", "tKaiphiyat"}, T);
    s.addColumns("tbl_StaffInformation", {"Computer_Code"}, N);
    s.addColumns("tbl_StaffInformation", {"tPanNo", "nTFPercentTax"}, T);
    s.addColumns("tbl_StaffInformation", {"nNirbrittibharan"}, N);
    s.addColumns("tbl_StaffInformation", {"JoinDate"}, T);
    s.addColumns("tbl_StaffInformation", {"nSawariNibash"}, N);

    // Makes all thirty columns when the table is missing. The next line then completes a table
    // made by the repair, which stops at twenty-nine.
    s.run(createSql("tbl_SalaryRecord", salaryRecordColumns()));
    s.addColumns("tbl_SalaryRecord", {"kalsanchayakosh"}, T);
    s.addColumns("tbl_SalaryRecord",
                 {"bisheshrin", "rationamt", "rationday", "donationamt", "prabidhikgrade",
                  "homeloan", "protsahanbhatta"},
                 N);
    indexSalaryRecords(s);

    // SQLite fills existing rows with a new column's DEFAULT, so every existing record gets
    // nContribution 1.
    s.addColumns("tbl_StaffInformation", {"nContribution"}, N + QStringLiteral(" DEFAULT 1"));
    s.addColumns("tbl_StaffInformation",
                 {"tKalyanRinBookNo", "tSpecialKalyanRinBookNo", "tSpecialKalyanLoan", "skaj",
                  "RationAmt", "RationDay", "BimaNo"},
                 T);
    s.addColumns("tbl_StaffInformation", {"nBima"}, N + QStringLiteral(" DEFAULT 1"));
    s.addColumns("tbl_StaffInformation", {"atiriktadays"}, N + QStringLiteral(" DEFAULT 0"));

    s.run(createSql("tbl_TaxDetail", taxDetailColumns()));
    s.addColumns("tbl_TaxDetail",
                 {"SpecialPer", "SpecialRl", "SpecialAmt", "SpecialAmtTax", "firstlevel",
                  "secondlevel", "thirdlevel", "secondlevelrange", "rationenable", "rationamt",
                  "bimaamt"},
                 N);
    // Existing tax rows get 365 in rationdays when the column is added.
    s.addColumns("tbl_TaxDetail", {"rationdays"}, N + QStringLiteral(" DEFAULT 365"));
    s.addColumns(
        "tbl_TaxDetail",
        {"donationenable", "donationamt", "SantatiSichya", "KarGananaNagarne", "AtiriktaBhatta"},
        N);

    s.addColumns("tbl_StaffInformation", {"tSanketNo"}, T);
    s.addColumns("tbl_StaffInformation", {"gradecount"}, N);
    s.addColumns("tbl_SalaryRecord", {"bima"}, N);
    s.addColumns("tbl_GradeScale", {"nGradeMax"}, N);

    // Must follow the addition of nGradeMax above; on a file without that column every one of
    // these updates would fail.
    resetGradeMax(s);

    s.addColumns("tblAccountantInfo", {"tRasanScale"}, T);

    s.run(createSql("tbl_RahatMaster",
                    {varchar("rank", 30) + QStringLiteral(" NOT NULL"),
                     QStringLiteral("donationamt REAL"), QStringLiteral("PRIMARY KEY (rank)")}));
    // Once a rank exists, its insert fails on the primary key, so amounts the user has edited are
    // kept.
    for (const Relief& r : kRelief)
        s.run(QStringLiteral("INSERT INTO tbl_RahatMaster VALUES (?, ?)"),
              {QString::fromLatin1(r.rank), r.amount});
    // Comes after the seed, so the seeded 835 row is raised to 865 in the same run.
    raiseRelief(s);

    s.addColumns("tbl_TaxDetail", {"isCouple", "BoolMahila"}, N);
    s.addColumns("tbl_StaffInformation", {"homeloankista"}, N);
    s.addColumns("tbl_StaffInformation", {"homeloanbookno"}, T);
    // Beside each tax part, the full month it is worked out from and its days.
    s.addColumns("tbl_StaffInformation",
                 {"nOnePercentTaxMonth", "nOnePercentTaxDays", "nFifteenPercentTaxMonth",
                  "nFifteenPercentTaxDays", "nTFPercentTaxMonth", "nTFPercentTaxDays"},
                 N);
    // And whether those days are the part's own (1) or the record's: the
    // record's days may change later without the part.
    s.addColumns("tbl_StaffInformation",
                 {"nOnePercentTaxOwnDays", "nFifteenPercentTaxOwnDays", "nTFPercentTaxOwnDays"}, N);
    // Records are found by nId one at a time (change, delete, the order of thousands).
    s.run(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_StaffInformation_nId "
                         "ON tbl_StaffInformation (nId)"));
    // The pay sheet, the register and the schedules read it in this order:
    // without the index every one of them sorts the whole register first.
    s.run(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_StaffInformation_Order "
                         "ON tbl_StaffInformation (nOrder, nId)"));
}

void RunOfficeFormUpgrade(Db& db) {
    Steps s(db);
    // The form's save writes these too, whichever window an office opens first.
    s.addColumns("tblAccountantInfo", {"tRasanScale", "bimaamt"}, T);
    s.addColumns("tbl_StaffInformation", {"RationAmt", "sarbadhikbimarakam"}, T);
    // Its save tells the ration rates of arrears and deputation records apart.
    s.addColumns("tbl_StaffInformation", {"chutrasan"}, N);
    s.addColumns("tbl_StaffInformation", {"skaj"}, T);
    s.addColumns("tblAccountantInfo",
                 {"tEmail", "tContactNo", "tBimaBankDetail", "tIncharge", "tInchargeDarja",
                  "tSabadhikBimaCode"},
                 T);
}

void RunInsuranceListUpgrade(Db& db) {
    Steps s(db);
    s.addColumns("tbl_StaffInformation", {"BimaNo"}, T);
    s.addColumns("tbl_StaffInformation", {"nBima"}, N + QStringLiteral(" DEFAULT 1"));
}

bool RepairSalaryRecordTable(Db& db, const Failure& failure) {
    // Any other error number returns false without touching the database, so the caller handles it
    // as its own failure.
    if (!DbError::isNumbered(failure, DbError::NoSuchTable))
        return false;
    Steps s(db);
    // mid(0, 29) leaves out kalsanchayakosh, which RunStaffFormUpgrade adds on the register's next
    // load.
    s.run(createSql("tbl_SalaryRecord", salaryRecordColumns().mid(0, 29)));
    indexSalaryRecords(s);
    return true;
}

bool RepairDeputationColumn(Db& db, const Failure& failure) {
    if (!DbError::isNumbered(failure, DbError::BadStatement))
        return false;
    releaseOpenStatements(db);
    // The temporary Steps is destroyed at the end of this statement, which commits the ALTER
    // before the caller tries its save again.
    Steps(db).addColumns("tbl_StaffInformation", {"skaj"}, T);
    return true;
}

bool CreateTaxSettingTable(Db& db, const Failure& failure) {
    if (!DbError::isNumbered(failure, DbError::NoSuchTable))
        return false;
    try {
        // The function returns true even when ensure() fails, since the Failure is swallowed here.
        TaxSettingTable::ensure(db);
    } catch (const Failure&) {
    }
    return true;
}

} // namespace SchemaUpgrade
