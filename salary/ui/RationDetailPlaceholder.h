#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;

// PLACEHOLDER for the ration view ("Ration Detail", frmDisplayMultipleRationInfo)
// until the ration windows exist. It has the two boxes the salary window's
// double-click copies the year and month into, and says what it stands for.
// Replace every use with the real window when it lands.
class RationDetailPlaceholder : public QWidget {
    Q_OBJECT
public:
    RationDetailPlaceholder();

    // The year and month the view shows, as the salary window holds them.
    void showMonth(const QString& year, const QString& monthName);

private:
    QLineEdit* txt_Year;
    QComboBox* cmbEngMonth;
};
