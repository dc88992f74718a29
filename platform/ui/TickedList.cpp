/*
 * Keeps a FlexGrid's mark column in step with clicks from three sources: the grid's own click, two
 * picture labels watched by the event filter, and an "all" check box. Every source ends in mark,
 * which sets the TickMarks picture and, when the Design names a flag column in range, writes "1"
 * or "0" there too. Only listed rows take a tick: row 0 is never one, and a row counts only while
 * its serial cell holds non-blank text. Each reaction runs inside guarded, and the whole-list
 * changes run under a FlexGrid::Fill.
 */
#include "platform/ui/TickedList.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/TickMarks.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>

TickedList::TickedList(FlexGrid* grid, const Design& design)
    : QObject(grid), m_grid(grid), m_design(design) {
    connect(grid, &FlexGrid::Click, this, &TickedList::gridClick);
}

void TickedList::pickWith(QLabel* picChecked, QLabel* picUnchecked) {
    m_picChecked = picChecked;
    m_picUnchecked = picUnchecked;
    // The labels are watched through eventFilter, so a mouse release on either one becomes a
    // pictureClick on the grid's current row.
    picChecked->installEventFilter(this);
    picUnchecked->installEventFilter(this);
}

void TickedList::tickAllWith(QCheckBox* all) {
    connect(all, &QCheckBox::toggled, this, &TickedList::allClick);
}

bool TickedList::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
        if (watched == m_picChecked)
            pictureClick(false);
        else if (watched == m_picUnchecked)
            pictureClick(true);
    }
    // The release still goes on to the label, because the filter only watches it and never stops
    // it.
    return QObject::eventFilter(watched, e);
}

bool TickedList::listed(int row) const {
    // A serial column beyond the grid's columns leaves no row listed, and a serial cell holding
    // only spaces trims to empty, so its row is not listed either.
    return row >= 1 && row < m_grid->rows() && m_design.serialColumn < m_grid->cols() &&
           !m_grid->textMatrix(row, m_design.serialColumn).trimmed().isEmpty();
}

bool TickedList::ticked(int row) const {
    return TickMarks::isTicked(m_grid->cellPicture(row, m_design.markColumn));
}

void TickedList::mark(int row, bool ticked) {
    m_grid->setCellPicture(row, m_design.markColumn,
                           ticked ? TickMarks::ticked() : TickMarks::unticked());
    // The Design's default flagColumn of -1 fails this test, so only the picture changes.
    if (m_design.flagColumn >= 0 && m_design.flagColumn < m_grid->cols())
        m_grid->setTextMatrix(row, m_design.flagColumn,
                              ticked ? QStringLiteral("1") : QStringLiteral("0"));
}

void TickedList::gridClick() {
    guarded([this] {
        const int row = m_grid->row();
        // A click anywhere but the mark column, or on an unlisted row, leaves every tick as it
        // was.
        if (m_grid->col() == m_design.markColumn && listed(row))
            mark(row, !ticked(row));
    });
}

void TickedList::allClick(bool ticked) {
    guarded([&] {
        // The last marked row is remembered so the current cell can end on its mark; with no
        // listed row it stays -1 and the cell does not move.
        int last = -1;
        {
            // The Fill lives only for the loop, so it has ended before the current cell moves.
            FlexGrid::Fill fill(*m_grid);
            for (int r = 1; r < m_grid->rows(); ++r)
                if (listed(r)) {
                    mark(r, ticked);
                    last = r;
                }
        }
        if (last < 0)
            return;
        m_grid->setRow(last);
        m_grid->setCol(m_design.markColumn);
    });
}

void TickedList::pictureClick(bool ticked) {
    guarded([&] {
        const int row = m_grid->row();
        if (!listed(row))
            return;
        // The current cell moves to the row's mark first, so a picture click leaves the cell where
        // the tick changed.
        m_grid->setCol(m_design.markColumn);
        mark(row, ticked);
    });
}

void TickedList::tickListed() {
    FlexGrid::Fill fill(*m_grid);
    for (int r = 1; r < m_grid->rows(); ++r)
        if (listed(r))
            mark(r, true);
}
