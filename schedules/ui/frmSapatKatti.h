#pragma once

#include "schedules/ui/ScheduleFrame.h"

// "Sapat Katti": the provident-fund loan instalments, from the staff
// register, exported into "pfloan".
class frmSapatKatti : public ScheduleWindow<frmSapatKatti> {
    Q_OBJECT
public:
    frmSapatKatti();

protected:
    void layOutGrid() override;
    void fetch() override;
    void exportSchedule() override;
};
