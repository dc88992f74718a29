#pragma once

#include "staff/ui/PayTableEditor.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The amount of one grade step and the largest number of steps of every post:
// lists them and changes both values of one post.
class frmGradeFix : public PayTableEditor {
    Q_OBJECT
public:
    frmGradeFix();

    void load();

    QLabel* lblPost;
    QLineEdit* cmbPost; // locked: filled only by a click on the list
    QLabel* lblGrade;
    QLineEdit* txGradeScale;
    QLineEdit* txtMaxGrade;
    QPushButton* cmdChange;
    QPushButton* cmdUpdate; // shown disabled, never acts

private:
    void MSFlexGrid1_Click();
    void cmdChange_Click();
};
