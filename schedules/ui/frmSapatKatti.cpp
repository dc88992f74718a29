/*
 * Sets up the Sapat Katti schedule window from a design record and fills in its three hooks. The
 * grid is laid out with the provident-fund loan captions. Rows come from
 * ProvidentFund::fetchLoanRows. The export passes the grid table and the compact date from the
 * date boxes to ProvidentFund::exportSpecialLoan.
 */
#include "schedules/ui/frmSapatKatti.h"

#include "platform/ui/DataStore.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "schedules/ProvidentFund.h"

#include <QLineEdit>

namespace {

ScheduleFrame::Design design() {
    ScheduleFrame::Design d;
    d.name = QStringLiteral("frmSapatKatti");
    d.caption = QStringLiteral("Sapat Katti");
    d.title = QStringLiteral(";fkl^ s§L");
    d.dateBoxes = ScheduleFrame::DateBoxes::Full;
    // The calculator starts here as on the provident-fund schedule.
    d.calculatorRuns = true;
    // Searches look in the provident-fund number column.
    d.searchColumn = ProvidentFund::ColPf;
    d.findFont = LegacyFont::fontasy();
    return d;
}

} // namespace

frmSapatKatti::frmSapatKatti() : ScheduleWindow(design()) {}

void frmSapatKatti::layOutGrid() {
    // The five widths are given in the grid's column order.
    setUpGrid(ProvidentFund::loanCaptions(), {400, 1320, 3000, 2490, 2385},
              QStringLiteral("Comic Sans MS"));
}

void frmSapatKatti::fetch() {
    fetchInto(ProvidentFund::LoanColumnCount,
              [](QList<QStringList>& rows) { ProvidentFund::fetchLoanRows(db(), rows); });
}

void frmSapatKatti::exportSchedule() {
    guarded([&] {
        ProvidentFund::exportSpecialLoan(db(), gridTable(), dateBoxes().date().compact(), report);
    });
}
