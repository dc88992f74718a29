#pragma once

#include <QObject>

class FlexGrid;
class QCheckBox;
class QLabel;

// A grid whose mark column shows in each listed row the ticked picture or the
// empty box of TickMarks. Where the ticks pick rows for an export, a hidden
// flag column holds "1" or "0" and changes together with the picture. A row
// is listed while its serial cell holds text, so a grid that lists nobody
// takes no ticks.
class TickedList : public QObject {
    Q_OBJECT
public:
    struct Design {
        int serialColumn = 1;
        int flagColumn = -1; // -1: the ticks pick nothing
        int markColumn = 0;
    };

    // A click on the grid's mark cell then turns that row's tick over.
    TickedList(FlexGrid* grid, const Design& design);

    // The picture boxes beside the list: a click on the ticked one unticks
    // the grid's current row, a click on the empty one ticks it.
    void pickWith(QLabel* picChecked, QLabel* picUnchecked);
    // A check box whose every change ticks, or unticks, every listed row.
    void tickAllWith(QCheckBox* all);

    // The reactions, public so that the windows' handlers and tests reach
    // them. The grid's click keeps the current cell; ticking all rows leaves
    // it on the last row's mark, a picture's click on the current row's.
    void gridClick();
    void allClick(bool ticked);
    void pictureClick(bool ticked);

    // Every listed row ticked, as a fetch lists it.
    void tickListed();
    bool listed(int row) const;
    bool ticked(int row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void mark(int row, bool ticked);

    FlexGrid* m_grid;
    Design m_design;
    QLabel* m_picChecked = nullptr;
    QLabel* m_picUnchecked = nullptr;
};
