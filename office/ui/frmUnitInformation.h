#pragma once

#include "office/Branches.h"

#include <QWidget>
#include <optional>

class FlexGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class XPButton;

// "Branch Information": the office's branches, with add, rename (carried into
// the staff rows) and delete.
class frmUnitInformation : public QWidget {
    Q_OBJECT
public:
    frmUnitInformation();
    void load();

private:
    void MSFlexGrid1_Click();
    void cmdSave_Click();
    void cmdChange_Click();
    void cmdDelete_Click();

    QGroupBox* Frame1;
    QLabel* Label3;
    QLineEdit* txtUnitName;
    XPButton* cmdSave;
    XPButton* cmdChange;
    XPButton* cmdDelete;
    XPButton* XPButton2;
    FlexGrid* MSFlexGrid1;

    // Only a row picked since this window was loaded may be changed or
    // deleted; a reload forgets the pick.
    std::optional<Branches::Pick> m_picked;
};
