#pragma once

#include <QStringList>
#include <QWidget>

class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;

// The amount of one grade step and the largest number of steps of every post:
// lists them and changes both values of one post.
class frmGradeFix : public QWidget {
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
    FlexGrid* MSFlexGrid1;

private:
    void MSFlexGrid1_Click();
    void cmdChange_Click();

    QStringList m_keys;  // each listed row's post as stored
    QString m_chosenKey; // the stored post of the row clicked last
};
