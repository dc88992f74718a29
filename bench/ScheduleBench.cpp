// The fund schedules: the provident-fund schedule listed from the register
// and exported (schedule_pf), and the citizen-investment-fund list exported
// with its page totals (export_cit), each up to the written file.
#include "Bench.h"

#include "platform/Db.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/WorkbookOpener.h"
#include "platform/ui/DataStore.h"
#include "schedules/CitizenFund.h"
#include "schedules/ProvidentFund.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace Bench {

// Fetching the rows, building the captioned grid and exporting all happen inside the timed body,
// whereas exportCit fetches once outside it.
void schedulePf(Figure& f) {
    buildRegister(f.n);
    // The update runs once before timing, so every timed run lists the same register.
    db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET skaj = '0'"));
    timeExports(f, [] {
        QList<QStringList> rows;
        ProvidentFund::fetchRows(db(), rows);
        const GridSnapshot grid = GridSnapshot::withCaptions(ProvidentFund::captions(), rows);
        if (ProvidentFund::exportContribution(db(), grid, QStringLiteral("2081"),
                                              QStringLiteral("c;f/"), QStringLiteral("20810410"),
                                              exportFailed)
                .isEmpty())
            std::exit(1);
    });
}

void exportCit(Figure& f) {
    buildRegister(f.n);
    db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET skaj = '0'"));
    {
        Transaction t(db());
        // A page marker row is added at every 40th employee below n: n = 100 gives pages 40 and
        // 80, while n of 40 or fewer adds none. All inserts share one transaction.
        for (int p = 40; p < f.n; p += 40)
            db().execute(
                QStringLiteral(
                    "INSERT INTO tbl_PageSumNumber (tFlag, nPageNo) VALUES ('NALAKOSH', ?)"),
                {p});
        t.commit();
    }
    // The rows are fetched once outside timing, so only the export is measured.
    QList<QStringList> rows;
    CitizenFund::fetchRows(db(), rows);
    const GridSnapshot grid = GridSnapshot::withCaptions(CitizenFund::captions(), rows);
    timeExports(f, [&] {
        // An empty returned path ends the bench with exit code 1.
        if (CitizenFund::exportSchedule(db(), grid, exportFailed).isEmpty())
            std::exit(1);
    });
}

} // namespace Bench
