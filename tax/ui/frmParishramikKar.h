#pragma once

#include "platform/ui/FetchedBoxes.h"
#include "platform/ui/YearMonthBoxes.h"

#include <QWidget>

class FlexGrid;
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

    YearMonthBoxes m_period;
    FetchedBoxes m_fetched;
    QLineEdit* m_find = nullptr;
    FlexGrid* m_grid = nullptr;
};
