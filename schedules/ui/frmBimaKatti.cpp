#include "schedules/ui/frmBimaKatti.h"

#include "platform/DbError.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"
#include "schedules/Insurance.h"
#include "schedules/ui/TickMarks.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

ScheduleFrame::Design design() {
    ScheduleFrame::Design d;
    d.name = QStringLiteral("frmBimaKatti");
    d.caption = QStringLiteral("Bima Katti");
    d.title = QStringLiteral(R"(ladf c;"nLsf] df:s]af/L)");
    d.designYear = QStringLiteral("2072");
    d.dateBoxes = ScheduleFrame::DateBoxes::AdvanceOnly;
    d.calculatorRuns = true;
    d.searchColumn = Insurance::ColName;
    d.findFont = LegacyFont::preeti();
    return d;
}

} // namespace

frmBimaKatti::frmBimaKatti() : ScheduleWindow(design()) {
    picChecked = TickMarks::pictureBox(this, "picChecked", TickMarks::ticked());
    picUnchecked = TickMarks::pictureBox(this, "picUnchecked", TickMarks::unticked());
    extraRow()->addWidget(picChecked);
    extraRow()->addWidget(picUnchecked);
    connect(MSFlexGrid1, &FlexGrid::Click, this, &frmBimaKatti::MSFlexGrid1_Click);
}

void frmBimaKatti::layOutGrid() {
    setUpGrid(Insurance::captions(), {500, 800, 3000, 2000, 2000, 2000, 2000, 0, 0, 2000},
              LegacyFont::fontasy());
    for (int c = 6; c < Insurance::ColumnCount; ++c)
        MSFlexGrid1->setColAlignment(c, FlexGrid::General);
}

void frmBimaKatti::fetch() {
    fetchInto(Insurance::ColumnCount,
              [](QList<QStringList>& rows) { Insurance::fetchRows(db(), rows); });
    FlexGrid* g = MSFlexGrid1;
    FlexGrid::Fill fill(*g);
    for (int r = 1; r < g->rows(); ++r)
        if (!g->textMatrix(r, Insurance::ColSerial).isEmpty())
            LegacyFont::setCell(g, r, Insurance::ColName, g->textMatrix(r, Insurance::ColName),
                                LegacyFont::preeti(), 15);
}

void frmBimaKatti::MSFlexGrid1_Click() {
    FlexGrid* g = MSFlexGrid1;
    if (g->col() != 0)
        return;
    const bool on = TickMarks::isTicked(g->cellPicture(g->row(), 0));
    g->setCellPicture(g->row(), 0, on ? TickMarks::unticked() : TickMarks::ticked());
}

void frmBimaKatti::exportSchedule() {
    guarded([&] {
        // The month's number goes into the schedule's period.
        if (!monthChosen())
            return;
        const QString year = QString::number(this->year());
        Insurance::exportSchedule(db(), gridTable(), year, cmbEngMonth->currentText(), showFailure);
    });
}
