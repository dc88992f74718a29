#pragma once

#include "platform/ui/DepositDateBoxes.h"
#include "platform/ui/YearMonthBoxes.h"

#include <QWidget>
#include <optional>

class FlexGrid;
class QBoxLayout;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class XPButton;

// The block above the grid of the four welfare statements: the fund's name and
// the statement's title, the bank list with its locked code box, the voucher
// number, the office code, the deposit date in three boxes, the statement's
// year and month, the fetch button and the search box over the grid. The
// controls carry the same names on every form; the form decides the codes the
// bank list writes and which of the searches runs.
class WelfareHeader : public QWidget {
    Q_OBJECT
public:
    enum class Form { Deposit, WelfareLoan, SpecialLoan, HomeLoan };

    WelfareHeader(Form form, QWidget* parent = nullptr);

    Form form() const { return m_form; }

    QComboBox* cmbBankName() const { return m_bankName; }
    QLineEdit* txtBankCode() const { return m_bankCode; }
    QLabel* lblAcNo() const { return m_acNo; } // the deposit form's only
    QLineEdit* txt_Year() const { return m_period->yearBox(); }
    QComboBox* cmbEngMonth() const { return m_period->monthList(); }
    XPButton* cmdjGetEmp() const { return m_fetch; }
    QLineEdit* txtVoucherNo() const { return m_voucherNo; }
    QLineEdit* txtStartDate(int index) const { return m_date->box(index); }
    QLineEdit* txtKaryalayaCode() const { return m_officeCode; }
    QLineEdit* txtFind() const { return m_find; }

    // What an export reads of the header, at that moment: the statement's
    // year and month, and the deposit date.
    const YearMonthBoxes& period() const { return *m_period; }
    const DepositDateBoxes& dateBoxes() const { return *m_date; }
    // The year and the deposit date as the fetch and the export read them
    // alike, before either goes on: the home-loan statement prints both, so
    // its year may not be empty; the others print neither, yet a box filled
    // with something unusable is refused all the same (InputRefused).
    void readBoxes() const;

    // The codes the bank list writes for its first and second entry.
    QString bankCode(int index) const;
    // The bank list's reaction to its Change, Click (and on the deposit form
    // its key presses and leaving it): writes the selected entry's code, and
    // on the deposit form its account number; no selection changes nothing.
    void ApplyBankSelection();

    // Widgets of the form's own that stand at the left of the voucher row
    // (deposit and special loan), and at the right of the search box.
    void addOwnField(QWidget* field);
    void addBesideSearch(QWidget* widget);
    // Widgets that stand at the left of the fund's name and title.
    void addAtTopLeft(QWidget* widget);

    // The search box then selects the first row whose `nameColumn` starts
    // with its text. Without this call the box searches nothing.
    void searchIn(FlexGrid* grid, int nameColumn);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build();

    Form m_form;
    QLabel* m_fundName = nullptr;
    QLabel* m_title = nullptr;
    QComboBox* m_bankName = nullptr;
    QLineEdit* m_bankCode = nullptr;
    QLabel* m_acNo = nullptr;
    std::optional<YearMonthBoxes> m_period;
    XPButton* m_fetch = nullptr;
    QLineEdit* m_voucherNo = nullptr;
    std::optional<DepositDateBoxes> m_date;
    QLineEdit* m_officeCode = nullptr;
    QLineEdit* m_find = nullptr;
    QHBoxLayout* m_ownRow = nullptr;
    QHBoxLayout* m_searchRow = nullptr;
    QBoxLayout* m_topLeft = nullptr;
    int m_ownFields = 0;
};
