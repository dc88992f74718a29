#pragma once

#include "schedules/ui/ScheduleFrame.h"

// "Nagrik Lagani Kosh Katti Phantwari": the citizen-investment-fund members
// with their contributions, exported into "NalaKoshBharpai" with page totals.
class frmNagarikLaganiKosh : public ScheduleWindow<frmNagarikLaganiKosh> {
    Q_OBJECT
public:
    frmNagarikLaganiKosh();

protected:
    void layOutGrid() override;
    void fetch() override;
    void exportSchedule() override;
};
