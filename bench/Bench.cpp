/*
 * Gives each benchmark figure its surroundings and its clock. Env points the data folder at a
 * temporary directory, makes the shipped database there, opens it as the shared connection and
 * runs the upgrade lists on it; its destructor undoes these steps. buildRegister then fills the
 * staff register in one transaction. Figure::time takes the median of several timed runs after an
 * untimed warm-up, and timeExports wraps it so that exports write their files without starting a
 * spreadsheet program.
 */
#include "Bench.h"
#include "platform/Failure.h"
#include "platform/WorkbookOpener.h"
#include <QFile>
#include <cstdio>

#include "platform/Db.h"
#include "platform/PasswordHash.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/ui/DataStore.h"
#include "store/Schema.h"
#include "store/SchemaUpgrade.h"
#include "store/StoredSettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <algorithm>

namespace Bench {

Env::Env() {
    // This is set first, so that Paths::databaseFile, read below, points inside the temporary
    // directory.
    Paths::setDataDir(m_dir.path());
    Settings::reload();
    PasswordHash::setCheap(true);
    Schema::makeShippedDatabase(Paths::databaseFile(), Settings::databasePassword());
    shared().cnDatabase = Db::open(Paths::databaseFile(), Settings::databasePassword());
    // The lists a login and the first opening of the staff register run.
    SchemaUpgrade::RunMainWindowUpgrade(db());
    SchemaUpgrade::RunStaffFormDefaults(db());
    SchemaUpgrade::RunStaffFormUpgrade(db());
    SchemaUpgrade::RunOfficeFormUpgrade(db());
    SchemaUpgrade::RunInsuranceListUpgrade(db());
}

Env::~Env() {
    // A fresh SharedState replaces cnDatabase here, before m_dir is destroyed after this body and
    // removes the folder.
    shared() = SharedState();
    Settings::reload();
    Paths::setDataDir(QString());
}

void buildRegister(int n) {
    Db& d = db();
    Transaction t(d);
    QStringList posts;
    // The posts cycle in nId order: row i takes posts[i % count].
    for (ResultSet rs = d.query(QStringLiteral("SELECT tPost FROM tbl_SalaryScale ORDER BY nId"));
         !rs.eof(); rs.next())
        posts << rs.text(0);
    const QStringList places = {QStringLiteral("KATHMANDU"), QStringLiteral("HUMLA"),
                                QStringLiteral("JUMLA"), QStringLiteral("DOLPA")};
    const QString member = QStringLiteral(R"(sf^\g])");
    const QString nonMember = QStringLiteral(R"(gsf^\g])");
    const QString insert = QStringLiteral(
        "INSERT INTO tbl_StaffInformation (nId, nPersonalNumber, tName, tPost, dStartDate, "
        "nSalaryScale, tLaganiKosh, nOldGrade, nNewGrade, tDept, nNaLaPercentage, nOrder, "
        "nKasamSapati, tEngName, nDays, nKalyanKista, nBrittiBikash, nAwash, nBidhut, "
        "nOnePercentTax, nFifteenPercentTax, tBankAccount, nSthaniyaBhatta, tdarbandi, "
        "sarbadhikbimarakam, chutrasan, nTFPercentTax, nNirbrittibharan, nContribution, "
        "tSpecialKalyanLoan, skaj, RationAmt, RationDay, BimaNo, atiriktadays, homeloankista) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 1; i <= n; ++i) {
        // As in a real register: a post left blank holds number 0, and now
        // and then two rows on different posts hold the same number.
        const bool vacant = i % 97 == 0;
        const bool sharesNumber = i % 1000 == 502; // neither row on deputation
        const int personalNumber = vacant ? 0 : 100000 + (sharesNumber ? i - 1 : i);
        const bool deputed = i % 20 == 0;
        // For i = 10 the scale is 18000 + 10 * 2500 = 43000, halved to 21500 because i % 10 == 0;
        // the grade is (10 % 9) * 649 = 649.
        const double scale = 18000 + (i % 12) * 2500;
        const double grade = (i % 9) * 649;
        // Values bind in column order, and QVariant() stores NULL. The branch comes from i / 25,
        // so rows 25 to 49 share one; start days cycle from 01 to 28; and the bank account of row
        // 42 is 001200000042.
        d.execute(insert, {i,
                           personalNumber,
                           vacant ? QString() : QStringLiteral("gfd %1").arg(i),
                           posts.at(i % posts.size()),
                           QStringLiteral("2070.04.%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                           i % 10 == 0 ? scale / 2 : scale,
                           i % 3 ? member : nonMember,
                           i % 5 == 0 ? 0.0 : 400.0,
                           grade,
                           QStringLiteral("zfvf %1").arg(i / 25),
                           i % 3 ? 10.0 : 0.0,
                           i * 5.0,
                           i % 7 == 0 ? 1500.0 : QVariant(),
                           QStringLiteral("Employee %1").arg(i),
                           i % 10 == 0 ? 15.0 : 30.0,
                           i % 4 == 0 ? 800.0 : QVariant(),
                           0.0,
                           0.0,
                           0.0,
                           scale / 100,
                           i % 6 == 0 ? 350.0 : 0.0,
                           QStringLiteral("0012%1").arg(i, 8, 10, QLatin1Char('0')),
                           i % 8 == 0 ? 500.0 : QVariant(),
                           deputed ? places.at(i % places.size()) : QString(),
                           QStringLiteral("200"),
                           0,
                           QVariant(),
                           i % 11 == 0 ? 1200.0 : QVariant(),
                           1,
                           QStringLiteral("0"),
                           deputed ? QStringLiteral("1") : QStringLiteral("0"),
                           QStringLiteral("74.7"),
                           i % 15 == 0 ? QStringLiteral("20") : QStringLiteral("31"),
                           QStringLiteral("10"),
                           0,
                           i % 4 == 0 ? 300.0 : QVariant()});
    }
    // The accountant row is replaced rather than added to, so the table ends with exactly one row.
    d.execute(QStringLiteral("DELETE FROM tblAccountantInfo"));
    d.execute(QStringLiteral("INSERT INTO tblAccountantInfo (tOfficeCode, tRasanScale, bimaamt) "
                             "VALUES ('27', '74.7', '200')"));
    const auto deposit = StoredSettings::Key::WelfareDeposit;
    // set returns the number of rows it changed; zero means the key has no row yet, so the key is
    // inserted.
    if (StoredSettings::set(d, deposit, true, QStringLiteral("500")) == 0)
        StoredSettings::insert(d, deposit, true, QStringLiteral("500"));
    // All the rows and settings land in this single commit.
    t.commit();
}

void Figure::time(const std::function<void()>& body, int runs,
                  const std::function<void()>& prepare) {
    // Prepare and body run once, untimed, to warm up.
    if (prepare)
        prepare();
    body();
    std::vector<double> samples;
    for (int r = 0; r < runs; ++r) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        body();
        samples.push_back(timer.nsecsElapsed() / 1e6);
    }
    // Once sorted, the middle sample is the median: with 5 runs it is index 2, and with an even
    // count it is the upper of the two middle samples.
    std::sort(samples.begin(), samples.end());
    ms = samples[samples.size() / 2];
}

namespace {

class NoOpener : public WorkbookOpener {
public:
    // Reports success without starting any program.
    bool open(const QString&) override { return true; }
};

} // namespace

// Exiting with 1 ends the process of this figure; the parent run sees the non-zero exit code and
// returns 1.
void exportFailed(const Failure& e) {
    std::fprintf(stderr, "export failed: %s\n", qPrintable(e.description()));
    std::exit(1);
}

void timeExports(Figure& f, const std::function<void()>& body) {
    NoOpener opener;
    // A stack-local opener stands in for the spreadsheet program during the timed exports.
    WorkbookOpener::setCurrent(&opener);
    const QString folder = QDir(Paths::dataDir()).filePath(QStringLiteral("exports"));
    Settings::setValue(Settings::ExportsFolder, folder);
    // Registers of 10000 or more employees take 3 timed runs and smaller ones take 5; the folder
    // is emptied before the warm-up and before each run.
    f.time(body, f.n >= 10000 ? 3 : 5, [&] {
        // Written files are read-only: make them removable first.
        QDir dir(folder);
        for (const QString& name : dir.entryList(QDir::Files)) {
            QFile::setPermissions(dir.filePath(name), QFile::ReadOwner | QFile::WriteOwner);
            dir.remove(name);
        }
    });
    // Cleared here, before the stack-local opener goes out of scope.
    WorkbookOpener::setCurrent(nullptr);
}

} // namespace Bench
