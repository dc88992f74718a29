/*
 * Sets up the provident-fund window with full date boxes, a sheet year and the period named in the
 * workbook. The fetch needs a chosen month and lists ProvidentFund rows. The export reads the
 * year, the month text and the compact deposit date and passes them to
 * ProvidentFund::exportContribution.
 */
#include "schedules/ui/frmProvidentFundPhantWari.h"

#include "platform/ui/DataStore.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "schedules/ProvidentFund.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

ScheduleFrame::Design design() {
    ScheduleFrame::Design d;
    d.name = QStringLiteral("frmProvidentFundPhantWari");
    d.caption = QStringLiteral("Sanchaya Kosh Phantwari");
    d.title = QStringLiteral("sd{rf/L ;+ro sf]if sl§");
    d.dateBoxes = ScheduleFrame::DateBoxes::Full;
    d.sheetYear = true;
    d.periodInWorkbook = true;
    d.calculatorRuns = true;
    d.searchColumn = ProvidentFund::ColName;
    return d;
}

} // namespace

frmProvidentFundPhantWari::frmProvidentFundPhantWari() : ScheduleWindow(design()) {}

void frmProvidentFundPhantWari::layOutGrid() {
    setUpGrid(ProvidentFund::captions(), {400, 1320, 3000, 2490, 2385, 2235, 1620},
              QStringLiteral("Comic Sans MS"));
}

void frmProvidentFundPhantWari::fetch() {
    // Without a month nothing is cleared or fetched; the grid keeps what it listed before.
    if (!monthChosen())
        return;
    fetchInto(ProvidentFund::ColumnCount,
              [](QList<QStringList>& rows) { ProvidentFund::fetchRows(db(), rows); });
}

void frmProvidentFundPhantWari::exportSchedule() {
    guarded([&] {
        // The period and the deposit date go to the fund as they are written.
        if (!monthChosen())
            return;
        const QString year = QString::number(period().year());
        // readBoxes has already refused an unusable date, so reading it again here yields the same
        // value, written in compact form.
        const QString date = dateBoxes().date().compact();
        ProvidentFund::exportContribution(db(), gridTable(), year, period().monthText(), date,
                                          report);
    });
}
