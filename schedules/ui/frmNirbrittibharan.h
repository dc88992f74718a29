#pragma once

#include "schedules/ui/ScheduleFrame.h"

class QCheckBox;
class QLabel;

// "Nirbrittibharan Lists": the retirement-fund contributors, listed when the
// window loads and exported into the protected "sanketno" template.
class frmNirbrittibharan : public ScheduleWindow<frmNirbrittibharan> {
    Q_OBJECT
public:
    frmNirbrittibharan();

protected:
    void layOutGrid() override;
    void exportSchedule() override;

private:
    QCheckBox* chkAll;
    QLabel* picChecked;
};
