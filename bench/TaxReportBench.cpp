// The remuneration-tax report: the fetch of a month whose salary records are
// stored, and its export up to the written file.
#include "Bench.h"

#include "platform/Db.h"
#include "platform/GridSnapshot.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/WorkbookOpener.h"
#include "platform/ui/DataStore.h"
#include "salary/MonthOptions.h"
#include "salary/PayRun.h"
#include "tax/TaxReport.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace Bench {

namespace {

// The register with tax payer numbers and monthly taxes, and the month stored.
void storedMonth(int n) {
    buildRegister(n);
    Db& d = db();
    {
        Transaction t(d);
        d.execute(QStringLiteral("UPDATE tbl_StaffInformation SET tPanNo = 300000 + nId, "
                                 "nOnePercentTax = 291.67, nFifteenPercentTax = 246.67, "
                                 "nTFPercentTax = '12.5', nSawariNibash = nId % 3"));
        t.commit();
    }
    if (!PayRun::run(db(), benchMonth()).computed)
        std::exit(1);
}

const QString kYear = QStringLiteral("2081");
const QString kMonth = QStringLiteral("c;f/");

GridSnapshot reportGrid() {
    QList<QStringList> cells{TaxReport::captions()};
    TaxReport::fetch(db(), kYear, kMonth, [&cells](const TaxReport::Row& r) {
        cells << QStringList{r.serial,     r.post,         r.name,  r.pan,
                             r.onePercent, r.remuneration, r.marker};
    });
    return GridSnapshot(cells);
}

} // namespace

void taxReport(Figure& f) {
    storedMonth(f.n);
    f.time([] {
        if (reportGrid().rowCount() < 2)
            std::exit(1);
    });
}

void exportTaxReport(Figure& f) {
    storedMonth(f.n);
    const GridSnapshot grid = reportGrid();
    timeExports(f, [&] {
        if (TaxReport::exportReport(db(), grid, kYear, kMonth, exportFailed).isEmpty())
            std::exit(1);
    });
}

} // namespace Bench
