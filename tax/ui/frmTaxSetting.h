#pragma once

#include <QWidget>
#include <array>

class QLineEdit;

// The income-tax slabs of a single person and of a couple, as the one stored
// row of tbl_TaxSetting. A window of its own, without a maximise button.
class frmTaxSetting : public QWidget {
    Q_OBJECT
public:
    explicit frmTaxSetting(QWidget* parent = nullptr);

    // Fills the boxes from the stored row.
    void load();

private:
    void cmdThikCha_Click();
    void cmdPrint_Click();

    std::array<QLineEdit*, 22> m_boxes{}; // in the table's column order
};
