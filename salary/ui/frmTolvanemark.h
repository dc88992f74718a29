#pragma once

#include "platform/ui/FetchedBoxes.h"

#include <QWidget>
#include <memory>

namespace Ui {
class frmTolvanemark;
}
namespace PayRun {
struct Result;
}
struct MonthOptions;
class FlexGrid;
class QCheckBox;
class QComboBox;
class QLineEdit;

// The monthly salary window "TALABI BHARPAI": the year and month, the month's
// options, the print options the receipt sheets read, and the pay sheet grid
// that the fetch computes and stores. A window of its own, shown maximised.
class frmTolvanemark : public QWidget {
    Q_OBJECT
public:
    frmTolvanemark();
    ~frmTolvanemark() override;

    // Restores the stored settings; the window registry runs it once.
    void load();

    // The fetch button's click: checks the month, computes the pay sheet into
    // the grid and stores the month.
    void cmdjGetEmp_Click();

    // What the window's own handlers and the exports read.
    FlexGrid* MSFlexGrid1() const;
    QLineEdit* txt_Year() const;
    QComboBox* cmbEngMonth() const;
    QCheckBox* checkBox(const QString& name) const; // nullptr for an unknown name
    // The month's options as the boxes hold them now.
    MonthOptions monthOptions() const;
    // The year and month the sheet shown was fetched for.
    const FetchedBoxes& fetchedBoxes() const { return m_fetched; }

private:
    void setLegacyCaptions();
    void connectHandlers();
    void showSheet(const PayRun::Result& result);
    void readTypedOptions(MonthOptions& options);

    void cmbEngMonth_Click();
    // The ration days the form put in itself follow a new year; typed ones stay.
    void txt_Year_Change();
    void chkAtiriktaKar_Click();
    void chkBima_Click();
    void chkMahangiBhatta_Click();
    void txtMahangiBhatta_Change();

    std::unique_ptr<Ui::frmTolvanemark> m_ui;
    // The dearness amount as last read or stored, for a box whose edit could
    // not be stored while the database cannot be read either.
    QString m_storedDearness;
    QString m_filledRationDays; // what the form last put in txtRationDays
    FetchedBoxes m_fetched;
};
