/*
 * Sets up the code-number window. It has no period boxes, but adds a second exit button into the
 * top grid and a tick column driven by chkAll and the two tick pictures. The fetch first checks
 * for missing codes and lists nothing when one is reported. After listing, every row is ticked and
 * chkAll is enabled. The export passes the database and grid snapshot to CodeNumbers::exportList.
 */
#include "schedules/ui/frmSanketNo.h"

#include "controls/XPButton.h"
#include "platform/Failure.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TickedList.h"
#include "schedules/CodeNumbers.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QMdiSubWindow>

using namespace CodeNumbers;

namespace {

ScheduleFrame::Design design() {
    ScheduleFrame::Design d;
    d.name = QStringLiteral("frmSanketNo");
    d.caption = QStringLiteral("Sanket No List");
    d.title = QStringLiteral(";+s]t g+ ljj/)f");
    d.heading = QStringLiteral("sd{rf/L k|zf;g zfvf");
    d.yearAndMonth = false;
    d.defaultYear = false;
    d.refresh = false;
    d.calculator = false;
    d.searchColumn = ColName;
    return d;
}

} // namespace

frmSanketNo::frmSanketNo() : ScheduleWindow(design()) {
    // XPButton2 calls the same cmdExit_Click as the frame's own exit button, which this design
    // keeps.
    XPButton2 = new XPButton(this);
    XPButton2->setObjectName(QStringLiteral("XPButton2"));
    LegacyFont::setCaption(XPButton2, QStringLiteral("aflx/"), LegacyFont::fontasy(), 11.25, true);
    XPButton2->setMinimumSize(XPButton2->sizeHint());
    connect(XPButton2, &XPButton::Click, this, &frmSanketNo::cmdExit_Click);
    // The frame's layout is a vertical box whose first item is the top grid; if that shape does
    // not hold, XPButton2 is left unplaced.
    if (auto* top = qobject_cast<QBoxLayout*>(layout()))
        if (auto* first = top->itemAt(0)->layout())
            if (auto* grid = qobject_cast<QGridLayout*>(first))
                grid->addWidget(XPButton2, 0, 2, Qt::AlignRight | Qt::AlignTop);

    chkAll = new QCheckBox(this);
    chkAll->setObjectName(QStringLiteral("chkAll"));
    chkAll->setChecked(true);
    chkAll->setEnabled(false);
    extraRow()->addWidget(chkAll);
    addTicks({ColSerial, ColFlag, ColMark});
    // picChecked and picUnchecked are set by addTicks, so the pictures can be handed to the ticked
    // list only after that call.
    m_ticks->pickWith(picChecked, picUnchecked);
    m_ticks->tickAllWith(chkAll);
}

void frmSanketNo::load() {
    // Maximizing takes effect on the enclosing MDI subwindow, and only when the window sits in
    // one.
    ScheduleFrame::load();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->setWindowState(Qt::WindowMaximized);
}

void frmSanketNo::layOutGrid() {
    setUpGrid(captions(), {500, 600, 1600, 3000, 3500, 2385, 0}, QStringLiteral("Comic Sans MS"));
    MSFlexGrid1->setFontSize(11.25);
    MSFlexGrid1->setColAlignment(ColFlag, FlexGrid::General);
}

void frmSanketNo::fetch() {
    guarded([&] {
        // The grid is emptied before the missing-code check, so a refused fetch leaves only the
        // empty row.
        clearRows(ColumnCount);
        if (const auto refusal = missingCodeMessage(db())) {
            prompts().message(*refusal, Prompts::Icon::Information);
            return;
        }
        fetchInto(ColumnCount, [](QList<QStringList>& rows) { fetchRows(db(), rows); });
        // Every listed row is ticked after the fetch, matching chkAll's initial checked state.
        m_ticks->tickListed();
        chkAll->setEnabled(true);
    });
}

void frmSanketNo::MSFlexGrid1_Click() {
    m_ticks->gridClick();
}

void frmSanketNo::chkAll_Click() {
    m_ticks->allClick(chkAll->isChecked());
}

void frmSanketNo::picChecked_Click() {
    // picChecked passes false and picUnchecked passes true; the ticked list decides what each
    // means.
    m_ticks->pictureClick(false);
}

void frmSanketNo::picUnchecked_Click() {
    m_ticks->pictureClick(true);
}

void frmSanketNo::exportSchedule() {
    guarded([&] {
        // Refusals from the export are shown as information messages, and failures are shown
        // through showFailure.
        exportList(
            db(), gridTable(),
            [](const QString& text) { prompts().message(text, Prompts::Icon::Information); },
            showFailure);
    });
}
