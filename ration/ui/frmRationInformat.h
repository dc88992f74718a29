#pragma once

#include "ration/RationSplit.h"
#include "ration/RationSplitStore.h"

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QFrame;
class QLineEdit;
class RationSplitFields;
class RationSplitRows;
class XPButton;

// The split of one employee's ration month over up to three other places and
// the office: opened from the staff register for the employee it shows, it
// stores the places of the month with the day-weighted daily rate and the
// month's days in the employee's record, and shows those in the register.
// Each opening handles one month.
class frmRationInformat : public QWidget {
    Q_OBJECT
public:
    frmRationInformat();

    // The place lists, the office row from the register's ration days, and
    // the default year.
    void load();

    // Where the window finds the staff record: the staff register's fields
    // while it is open (an empty source puts that back).
    using FieldsSource = std::function<RationSplitFields*()>;
    static void setFieldsSource(FieldsSource source);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void cmbSelectMonth_Click();
    void cmdThikCha_Click();
    void XPButton1_Click();
    void cmdRefresh_Click();
    // Runs a handler's body; a typed number the split refuses is told with
    // the focus on its box.
    void step(const std::function<void()>& body);
    // Runs a change of the rows' boxes through the split's rules.
    void edited(const std::function<void()>& change);
    QWidget* boxOf(const RationSplit::Refused& refusal) const;
    // Runs the days rules, with their one message, on days typed but not yet
    // taken; false when they were refused.
    bool judgeDays(int row);
    RationSplitFields& fields() const;

    QFrame* Frame1;
    QLineEdit* txtSelectYear;
    QComboBox* cmbSelectMonth;
    RationSplitRows* m_rows;
    QLineEdit* txt_Year;
    QComboBox* cmbEngMonth;
    XPButton* cmdThikCha;
    XPButton* XPButton1;
    XPButton* cmdRefresh;

    RationSplit m_split;
    RationSplitStore::PlaceList m_places;
    std::optional<RationSplitStore::Employee> m_employee;
    std::array<bool, 4> m_daysUntold{}; // days typed that the rules would refuse
};
