#pragma once

#include <QWidget>

class FlexGrid;
class QComboBox;
class QLineEdit;

// The monthly remuneration-tax report: the staff with their monthly
// one-percent and remuneration tax, and its workbook. A window of its own,
// shown maximised.
class frmParishramikKar : public QWidget {
    Q_OBJECT
public:
    explicit frmParishramikKar(QWidget* parent = nullptr);

    // The year last used and the empty list.
    void load();

private:
    void cmdjGetEmp_Click();
    void cmdPreview_Click();

    QLineEdit* m_year = nullptr;
    QComboBox* m_month = nullptr;
    QLineEdit* m_find = nullptr;
    FlexGrid* m_grid = nullptr;
};
