#pragma once

#include <QStringList>
#include <QWidget>

class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;

// The relief amount of every rank: lists them and changes the amount of one.
class frmRahatMaster : public QWidget {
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
    FlexGrid* MSFlexGrid1;

private:
    void MSFlexGrid1_Click();
    void cmdChange_Click();

    QStringList m_keys;  // each listed row's rank as stored
    QString m_chosenKey; // the stored rank of the row clicked last
};
