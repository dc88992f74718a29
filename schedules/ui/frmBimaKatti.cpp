/*
 * Sets up the term-insurance window: a design with a sheet year, the period named in the workbook
 * and advance-only date boxes, a tickable serial column, and a grid of the Insurance captions. The
 * fetch lists Insurance rows and then redraws the name column in Preeti. The export needs a month
 * and passes the year and month text to Insurance::exportSchedule.
 */
#include "schedules/ui/frmBimaKatti.h"

#include "platform/Failure.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TickedList.h"
#include "schedules/Insurance.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>

namespace {

ScheduleFrame::Design design() {
    ScheduleFrame::Design d;
    d.name = QStringLiteral("frmBimaKatti");
    d.caption = QStringLiteral("Bima Katti");
    d.title = QStringLiteral(R"(ladf c;"nLsf] df:s]af/L)");
    d.sheetYear = true;
    d.periodInWorkbook = true;
    d.designYear = QStringLiteral("2072");
    d.dateBoxes = ScheduleFrame::DateBoxes::AdvanceOnly;
    d.calculatorRuns = true;
    d.searchColumn = Insurance::ColName;
    d.findFont = LegacyFont::preeti();
    return d;
}

} // namespace

frmBimaKatti::frmBimaKatti() : ScheduleWindow(design()) {
    // The ticks are the user's own marks: nothing reads them.
    addTicks({Insurance::ColSerial, -1, 0});
}

void frmBimaKatti::layOutGrid() {
    setUpGrid(Insurance::captions(), {500, 800, 3000, 2000, 2000, 2000, 2000, 0, 0, 2000},
              LegacyFont::fontasy());
    // Columns from 6 on are switched from setUpGrid's left-top alignment to General.
    for (int c = 6; c < Insurance::ColumnCount; ++c)
        MSFlexGrid1->setColAlignment(c, FlexGrid::General);
}

void frmBimaKatti::fetch() {
    fetchInto(Insurance::ColumnCount,
              [](QList<QStringList>& rows) { Insurance::fetchRows(db(), rows); });
    FlexGrid* g = MSFlexGrid1;
    FlexGrid::Fill fill(*g);
    // Only rows with a serial are listed ones; the empty row left when nothing is fetched has none
    // and is skipped. Each name is rewritten in Preeti at 15 points.
    for (int r = 1; r < g->rows(); ++r)
        if (!g->textMatrix(r, Insurance::ColSerial).isEmpty())
            LegacyFont::setCell(g, r, Insurance::ColName, g->textMatrix(r, Insurance::ColName),
                                LegacyFont::preeti(), 15);
}

void frmBimaKatti::MSFlexGrid1_Click() {
    m_ticks->gridClick();
}

void frmBimaKatti::exportSchedule() {
    guarded([&] {
        // The month's number goes into the schedule's period.
        if (!monthChosen())
            return;
        // sheetYear is set, so readBoxes has already refused an empty or unusable year before
        // year() is read here.
        const QString year = QString::number(period().year());
        Insurance::exportSchedule(db(), gridTable(), year, period().monthText(), showFailure);
    });
}
