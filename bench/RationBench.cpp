// The ration payment sheet: the month's fetch as the window runs it (every
// employee's ration by the ration rule, places looked up, the grid filled)
// and its export into the ration payment workbook up to the written file.
#include "Bench.h"

#include "controls/XPButton.h"
#include "platform/Db.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/WorkbookOpener.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "ration/RationSheet.h"
#include "ration/RationWorkbook.h"
#include "ration/ui/frmRasanBhuktani.h"

#include <QComboBox>
#include <QLineEdit>

#include <QDir>
#include <QFile>
#include <cstdio>

namespace Bench {

namespace {

// The register with an office rate and a split month for every 30th
// employee, who then draws at the office on 20 days.
RationSheet::Request rationMonth(int n) {
    buildRegister(n);
    Db& d = db();
    Transaction t(d);
    d.execute(QStringLiteral("DELETE FROM tblAccountantInfo"));
    d.execute(QStringLiteral("INSERT INTO tblAccountantInfo (tOfficeCode, tOfficeName, tAddress, "
                             "tRasanScale) VALUES ('27', 'sfof{no', 'sf7df8f}+', '175')"));
    d.execute(QStringLiteral("INSERT INTO tbl_RationInformation (compcode, place, vmonth, vyear, "
                             "rationdaily, rationday, pfnumber) SELECT nId, 'JUMLA', '03', "
                             "'2081', 263, 5, nPersonalNumber FROM tbl_StaffInformation "
                             "WHERE nId % 30 = 0"));
    d.execute(QStringLiteral("UPDATE tbl_StaffInformation SET RationDay = '20' "
                             "WHERE nId % 30 = 0"));
    t.commit();
    return {QStringLiteral("2081"), QStringLiteral("c;f/"), 32, RationSheet::Listing::All};
}

RationSheet::Result fetchOnce(const RationSheet::Request& request) {
    RationSheet::Result r = RationSheet::fetch(db(), request);
    if (r.failure || r.officeRateUnset) {
        std::fprintf(stderr, "ration fetch failed\n");
        std::exit(1);
    }
    return r;
}

} // namespace

// The fetch as the window runs it: the sheet computed and filled into its grid.
void rationSheet(Figure& f) {
    rationMonth(f.n);
    auto* w = WindowRegistry::window<frmRasanBhuktani>();
    w->findChild<QComboBox*>(QStringLiteral("cmbEngMonth"))->setCurrentIndex(2);
    w->findChild<QLineEdit*>(QStringLiteral("txtRationDays"))->setText(QStringLiteral("32"));
    auto* fetch = w->findChild<XPButton*>(QStringLiteral("cmdjGetEmp"));
    const FlexGrid* grid = w->findChild<FlexGrid*>(QStringLiteral("MSFlexGrid1"));
    f.time(
        [&] {
            emit fetch->Click();
            if (grid->rows() < f.n * 9 / 10)
                std::exit(1);
        },
        f.n >= 10000 ? 5 : 7);
    WindowRegistry::unload<frmRasanBhuktani>();
}

void exportRation(Figure& f) {
    const RationSheet::Result result = fetchOnce(rationMonth(f.n));
    RationWorkbook::Grid grid;
    grid.rows.append(RationSheet::captions());
    grid.placeFonts.append(QStringLiteral("FONTASY_ HIMALI_ TT"));
    for (const RationSheet::Row& row : result.rows) {
        grid.rows.append(QStringList(row.cells.begin(), row.cells.end()));
        grid.placeFonts.append(row.placeByKey ? QStringLiteral("Times New Roman")
                                              : QStringLiteral("FONTASY_ HIMALI_ TT"));
    }
    const RationWorkbook::Title title{QStringLiteral("2081"), QStringLiteral("c;f/"),
                                      QStringLiteral("sfof{no"), QStringLiteral("sf7df8f}+")};
    timeExports(f, [&] {
        if (RationWorkbook::exportSheet(grid, title, exportFailed).isEmpty())
            std::exit(1);
    });
}

} // namespace Bench
