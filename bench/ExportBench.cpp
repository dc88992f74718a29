// The pay sheet workbooks: the month's grid exported as the receipt sheet
// (current layout, with its lookups per employee) and as the bank payment
// list, each up to the written file.
#include "Bench.h"

#include "platform/Db.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/WorkbookOpener.h"
#include "platform/ui/DataStore.h"
#include "salary/MonthOptions.h"
#include "salary/PayRun.h"
#include "salary_export/PaySheetSnapshot.h"
#include "salary_export/PaymentList.h"
#include "salary_export/PrintOptions.h"
#include "salary_export/ReceiptSheet.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace Bench {

namespace {

// The register with code and tax payer numbers, a saved tax computation for
// every other employee, and the month computed into the grid.
GridSnapshot computedMonth(int n) {
    buildRegister(n);
    Db& d = db();
    {
        Transaction t(d);
        d.execute(QStringLiteral("UPDATE tbl_StaffInformation SET tSanketNo = 'S-' || nId, "
                                 "tPanNo = 300000 + nId"));
        d.execute(QStringLiteral("INSERT INTO tbl_TaxDetail (PFNumber, isCouple, BoolMahila) "
                                 "SELECT nPersonalNumber, nId % 3 = 0, nId % 4 = 0 "
                                 "FROM tbl_StaffInformation WHERE nId % 2 = 0"));
        t.commit();
    }
    MonthOptions o;
    o.txt_Year = QStringLiteral("2081");
    o.cmbEngMonth = QStringLiteral("c;f/");
    o.txtDarbandiRasan = QStringLiteral("74.7");
    o.chkMahangiBhatta = true;
    o.txtMahangiBhatta = QStringLiteral("2000");
    o.chkNirbrittibharan = true;
    const PayRun::Result r = PayRun::run(db(), o);
    return PaySheetSnapshot::fromPayRun(r);
}

void measureExport(
    Figure& f,
    const std::function<QString(const GridSnapshot&, const TemplateWorkbook::FailureReport&)>&
        exportOnce) {
    const GridSnapshot grid = computedMonth(f.n);
    timeExports(f, [&] {
        if (exportOnce(grid, exportFailed).isEmpty())
            std::exit(1);
    });
}

} // namespace

void exportReceipt(Figure& f) {
    measureExport(f, [](const GridSnapshot& grid, const TemplateWorkbook::FailureReport& report) {
        return ReceiptSheet::exportSheet(db(), ReceiptSheet::Layout::Current, grid, PrintOptions(),
                                         report);
    });
}

void exportBank(Figure& f) {
    measureExport(f, [](const GridSnapshot& grid, const TemplateWorkbook::FailureReport& report) {
        return PaymentList::exportBankList(db(), grid, report);
    });
}

} // namespace Bench
