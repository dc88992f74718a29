#pragma once

#include "staff/ui/PayTableEditor.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The relief amount of every rank: lists them and changes the amount of one.
class frmRahatMaster : public PayTableEditor {
    Q_OBJECT
public:
    frmRahatMaster();

    void load();

    QLabel* Label3;
    QLineEdit* cmbPost; // locked: filled only by a click on the list
    QLabel* Label5;
    QLineEdit* txtdonationamt;
    QPushButton* cmdChange;
    QPushButton* cmdUpdate; // shown disabled, never acts

private:
    void MSFlexGrid1_Click();
    void cmdChange_Click();
};
