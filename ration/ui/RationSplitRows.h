#pragma once

#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class RationSplit;

// The place rows, the office row and the totals of a ration split, as the
// split window and the detail view show them. It shows a RationSplit and
// reports what the user types; it decides nothing itself.
class RationSplitRows : public QWidget {
    Q_OBJECT
public:
    explicit RationSplitRows(QWidget* parent = nullptr);

    // Shows the split's texts without reporting them as typed.
    void show(const RationSplit& split);
    void setPlaceNames(const QStringList& names);
    void setOfficeName(const QString& name);
    // Every box and list locked (the detail view).
    void setLocked(bool locked);

    std::array<QComboBox*, 3> cmbPlaces{};
    std::array<QLineEdit*, 4> txtRationScale{};
    std::array<QLineEdit*, 4> txtRationDays{};
    std::array<QLineEdit*, 4> txtTotalRation{};
    QLabel* lblRationOfficeName4 = nullptr;
    QLineEdit* txtGrandDays = nullptr;
    QLineEdit* txtGrandTotal4 = nullptr;

signals:
    void placeEdited(int row, const QString& text);
    void rateEdited(int row, const QString& text);
    void daysEdited(int row, const QString& text);
    void daysLeft(int row); // a days box's typing done: left, or Enter
    void amountEdited(int row, const QString& text);
    void grandDaysEdited(const QString& text);
    void grandTotalEdited(const QString& text);

private:
    bool m_showing = false;
};
