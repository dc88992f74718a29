#pragma once

#include "schedules/ui/ScheduleFrame.h"

// "Sanchaya Kosh Phantwari": the provident-fund schedule of the month, from
// the staff register, exported into "contribution".
class frmProvidentFundPhantWari : public ScheduleWindow<frmProvidentFundPhantWari> {
    Q_OBJECT
public:
    frmProvidentFundPhantWari();

protected:
    void layOutGrid() override;
    void fetch() override;
    void exportSchedule() override;
};
