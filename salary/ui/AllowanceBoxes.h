#pragma once

#include "salary/AllowanceOptions.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace AllowanceBoxes {

// The allowance and tax options as a pay-sheet form's controls hold them; the
// form names its controls as the options are named. A box is ticked only when
// fully checked.
template <class Form> void read(const Form& u, AllowanceOptions& o) {
    const auto ticked = [](const QCheckBox* box) { return box->checkState() == Qt::Checked; };
    o.chkPrintPoshakBhatta = ticked(u.chkPrintPoshakBhatta);
    o.txtPoshakBhatta = u.txtPoshakBhatta->text();
    o.chkDashainKharcha = ticked(u.chkDashainKharcha);
    o.chkMahangiBhatta = ticked(u.chkMahangiBhatta);
    o.txtMahangiBhatta = u.txtMahangiBhatta->text();
    o.chkSportsKar = ticked(u.chkSportsKar);
    o.txtSportsPer = u.txtSportsPer->text();
    o.chkAtiriktaKar = ticked(u.chkAtiriktaKar);
    o.txtAtiriktaKar = u.txtAtiriktaKar->text();
    o.optPercentage = u.optPercentage->isChecked();
    o.optRakam = u.optRakam->isChecked();
}

} // namespace AllowanceBoxes
