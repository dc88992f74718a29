#pragma once

#include "platform/ui/FetchedBoxes.h"

#include <QPixmap>
#include <QWidget>

class FlexGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class TickedList;
class WelfareHeader;
class XPButton;

// The welfare deposit window "Kalyan Deposit": lists the month's contributors,
// records them in the staff register, keeps the amount per person that the
// pay run deducts, and exports the deposit statement. A window of its own,
// shown maximised.
class frmKalyanContribution : public QWidget {
    Q_OBJECT
public:
    frmKalyanContribution();
    ~frmKalyanContribution() override;

    // Restores the stored values and lays out the grid; the registry runs it.
    void load();

    void cmdjGetEmp_Click();
    void cmdPreview_Click();
    void chkAll_Click();
    void MSFlexGrid1_Click();
    void picChecked_Click();
    void picUnchecked_Click();
    void XPButton1_Click();

    WelfareHeader* header() const { return m_header; }
    FlexGrid* MSFlexGrid1() const { return m_grid; }
    // The pictures of a marked and an unmarked row.
    const QPixmap& checkedPicture() const;
    const QPixmap& uncheckedPicture() const;

private:
    void build();
    void resetGrid();

    WelfareHeader* m_header = nullptr;
    QLineEdit* m_amount = nullptr;
    QLineEdit* m_darbandi = nullptr;
    QLineEdit* m_khali = nullptr;
    QCheckBox* m_all = nullptr;
    QLabel* m_picChecked = nullptr;
    QLabel* m_picUnchecked = nullptr;
    FlexGrid* m_grid = nullptr;
    TickedList* m_ticks = nullptr;
    XPButton* m_preview = nullptr;
    XPButton* m_refresh = nullptr;
    XPButton* m_exit = nullptr;
    FetchedBoxes m_fetched;
};
