#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// A small window on top of the others that converts one date between the
// Bikram Sambat and the Gregorian calendar, in both directions.
class frm_DateConvert : public QWidget {
    Q_OBJECT
public:
    frm_DateConvert();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QLabel* lbl_TranDate;
    QLabel* Label3;
    QLineEdit* txt_TranDate[3]; // year, month, day
    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* txt_EngDate;
    QPushButton* btn_Exit;

    void tranDateChanged(int index);
    void bsToAd();
    void adToBs();
};
