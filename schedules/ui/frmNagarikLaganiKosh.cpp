/*
 * Sets up the citizen-investment-fund window: default year and month boxes, a fetch that needs a
 * chosen month, and a grid laid out with at least LoadColumnCount columns. The export hands the
 * grid snapshot to CitizenFund::exportSchedule.
 */
#include "schedules/ui/frmNagarikLaganiKosh.h"

#include "platform/ui/DataStore.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "schedules/CitizenFund.h"

#include <QComboBox>

namespace {

ScheduleFrame::Design design() {
    ScheduleFrame::Design d;
    d.name = QStringLiteral("frmNagarikLaganiKosh");
    d.caption = QStringLiteral("Nagrik Lagani Kosh Katti Phantwari");
    d.title = QStringLiteral("gful/s nufgL sf]if s§L kmf+^jf/L ");
    d.searchColumn = CitizenFund::ColName;
    d.findFont = LegacyFont::fontasy();
    d.titlePoints = 11.25;
    d.buttonPoints = 11.25;
    return d;
}

} // namespace

frmNagarikLaganiKosh::frmNagarikLaganiKosh() : ScheduleWindow(design()) {}

void frmNagarikLaganiKosh::layOutGrid() {
    // setUpGrid gives the grid LoadColumnCount columns when that exceeds the caption count; a
    // fetch resets it to ColumnCount.
    setUpGrid(CitizenFund::captions(), {735, 1605, 6900, 3315, 2805, 1440}, LegacyFont::fontasy(),
              CitizenFund::LoadColumnCount);
}

void frmNagarikLaganiKosh::fetch() {
    // A month must be chosen before listing, although fetchRows itself is given only the database.
    if (!monthChosen())
        return;
    fetchInto(CitizenFund::ColumnCount,
              [](QList<QStringList>& rows) { CitizenFund::fetchRows(db(), rows); });
    FlexGrid* g = MSFlexGrid1;
    FlexGrid::Fill fill(*g);
    // Names of listed rows, which are those with a serial, are redrawn in Preeti at 15 points.
    for (int r = 1; r < g->rows(); ++r)
        if (!g->textMatrix(r, CitizenFund::ColSerial).isEmpty())
            LegacyFont::setCell(g, r, CitizenFund::ColName, g->textMatrix(r, CitizenFund::ColName),
                                LegacyFont::preeti(), 15);
}

void frmNagarikLaganiKosh::exportSchedule() {
    // Failures inside the export go to report, the frame's plain failure box.
    guarded([&] { CitizenFund::exportSchedule(db(), gridTable(), report); });
}
