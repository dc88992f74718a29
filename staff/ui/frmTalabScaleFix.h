#pragma once

#include "staff/ui/PayTableEditor.h"

class QComboBox;
class QLabel;
class QLineEdit;
class XPButton;

// The monthly salary scale of every post: lists the scales, changes one, raises
// or lowers all of them, and copies each into the staff records of its post.
class frmTalabScaleFix : public PayTableEditor {
    Q_OBJECT
public:
    frmTalabScaleFix();

    void load();

    QLabel* lblPost;
    QLineEdit* cmbPost; // locked: filled only by a click on the list
    QLabel* lblSalaryScale;
    QLineEdit* txtSalaryScale;
    XPButton* cmdChange;
    QLineEdit* txtIncrement;
    QComboBox* cmbSelect;
    XPButton* cmdIncrement;
    XPButton* cmdDecrement;
    XPButton* cmdSynchronize;

private:
    void MSFlexGrid1_Click();
    void cmdChange_Click();
    void shiftAll(bool raise);
    void cmdSynchronize_Click();
};
