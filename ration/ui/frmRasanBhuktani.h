#pragma once

#include "platform/ui/FetchedBoxes.h"
#include "platform/ui/YearMonthBoxes.h"

#include <QWidget>

class FlexGrid;
class QLabel;
class QLineEdit;
class QRadioButton;
class XPButton;

// "Rasan Bharpai": the month's ration payment sheet of the staff in register
// order, its export into the ration payment workbook, and the explanation of
// a row's ration by a double-click on its amount. A window of its own,
// maximised; the grid keeps the last fetch until the window closes.
class frmRasanBhuktani : public QWidget {
    Q_OBJECT
public:
    frmRasanBhuktani();

    // The default year and the grid's captions.
    void load();

private:
    void cmbEngMonth_Click();
    void cmdjGetEmp_Click();
    void cmdPreview_Click();
    void MSFlexGrid1_DblClick();
    void layOutGrid();

    YearMonthBoxes m_period;
    FetchedBoxes m_fetched;
    QLabel* Label2;
    QLabel* Label1;
    XPButton* cmdjGetEmp;
    QLineEdit* txtRationDays;
    QRadioButton* optKajAeko;
    QRadioButton* optKajGaeko;
    QRadioButton* optAll;
    QLineEdit* txtFind;
    FlexGrid* MSFlexGrid1;
    XPButton* cmdExit;
    XPButton* cmdPreview;
};
