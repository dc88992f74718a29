#pragma once

#include "schedules/ui/ScheduleFrame.h"

// "Bima Katti": the monthly term-insurance deductions, from the staff
// register, exported into "bima". The ticks of column 0 are the user's own
// marks; nothing reads them.
class frmBimaKatti : public ScheduleWindow<frmBimaKatti> {
    Q_OBJECT
public:
    frmBimaKatti();

    void MSFlexGrid1_Click();

protected:
    void layOutGrid() override;
    void fetch() override;
    void exportSchedule() override;
};
