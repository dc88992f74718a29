// The older pay sheet: the fetch that computes it from the register into the
// window's grid, and its receipt-sheet export up to the written file.
#include "Bench.h"

#include "platform/Db.h"
#include "platform/GridSnapshot.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/WorkbookOpener.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "salary_ration/OlderPaySheet.h"
#include "salary_ration/OlderReceiptSheet.h"
#include "salary_ration/ui/frmRasanSametTalab.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <cstdio>

namespace Bench {

namespace {} // namespace

void olderSheet(Figure& f) {
    buildRegister(f.n);
    frmRasanSametTalab* form = WindowRegistry::window<frmRasanSametTalab>();
    form->findChild<QLineEdit*>(QStringLiteral("txt_Year"))->setText(QStringLiteral("2081"));
    f.time([&] { form->cmdjGetEmp_Click(); });
    if (form->grid()->rows() < f.n)
        std::exit(1);
    WindowRegistry::unloadAll();
}

void exportOlderSheet(Figure& f) {
    buildRegister(f.n);
    OlderPaySheet::Options o;
    o.txt_Year = QStringLiteral("2081");
    QList<QStringList> rows{OlderPaySheet::headerTexts()};
    OlderPaySheet::compute(db(), o, rows);
    const GridSnapshot grid(rows);
    OlderReceiptSheet::Options print;
    print.txt_Year = o.txt_Year;
    timeExports(f, [&] {
        if (OlderReceiptSheet::exportSheet(db(), grid, print, exportFailed).isEmpty())
            std::exit(1);
    });
}

} // namespace Bench
