#pragma once

#include <QWidget>

// PLACEHOLDER for the monthly ration payment window ("Rasan Bharpai",
// frmRasanBhuktani) until the ration windows exist. Replace every use with the
// real window when it lands.
class RationPaymentPlaceholder : public QWidget {
    Q_OBJECT
public:
    RationPaymentPlaceholder();
};
