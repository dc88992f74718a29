#pragma once

#include "schedules/ui/ScheduleFrame.h"

class QCheckBox;

// "Sanket No List", a child of the main window: every employee's code number,
// ticked for the export into the protected "sanketno" template. The ticks
// live in the grid only (column 0 the mark, hidden column 6 its flag).
class frmSanketNo : public ScheduleWindow<frmSanketNo> {
    Q_OBJECT
public:
    static constexpr bool mdiChild = true;

    frmSanketNo();
    void load();

    void MSFlexGrid1_Click();
    void chkAll_Click();
    void picChecked_Click();
    void picUnchecked_Click();

protected:
    void layOutGrid() override;
    void fetch() override;
    void exportSchedule() override;

private:
    QCheckBox* chkAll;
    class XPButton* XPButton2;
};
