#pragma once

#include <QWidget>

class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;

// "Ration Master": the daily ration rate of every place and its name in the
// legacy font. A place is chosen by clicking its row and changed with
// "Update", after which the window starts afresh.
class frmRationMaster : public QWidget {
    Q_OBJECT
public:
    frmRationMaster();

    // Lists every place.
    void load();

private:
    void MSFlexGrid1_Click();
    // The boxes take the place of that list row; no row (-1) empties them.
    void showPlace(int row);
    void txtDistrictSearch_Change();
    void cmdChange_Click();

    QLabel* lblDistrict;
    QLineEdit* cmbDistrict; // locked: filled only by a click on the list
    QLabel* lblNepaliName;
    QLineEdit* txtNepaliName;
    QLabel* lblRationAmt;
    QLineEdit* txtRationAmt;
    QPushButton* cmdChange;
    QLineEdit* txtDistrictSearch;
    FlexGrid* MSFlexGrid1;
};
