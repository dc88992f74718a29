#pragma once

#include "staff/ui/OpenedFromRegister.h"
#include "tax/TaxForm.h"
#include "tax/TaxSave.h"

#include <QHash>
#include <QWidget>
#include <memory>

class QCheckBox;
class QLineEdit;
class frmPersonalSalaryCriteria;

namespace Ui {
class frmTax;
}

// The yearly income-tax calculator of the employee the staff register shows.
// A window of its own, opened from the register's tax button; the rules and
// the computation are TaxCalculator's, the save is TaxSave's.
class frmTax : public QWidget, private TaxForm, public OpenedFromRegister {
    Q_OBJECT
public:
    explicit frmTax(QWidget* parent = nullptr);
    ~frmTax() override;

    // The opening: takes the employee from the register and restores the
    // saved computation.
    void load();

    // The register's tax button: the calculator of the employee the register
    // shows; one open for another employee is closed first.
    static void openFromRegister() { OpenedFromRegister::open<frmTax>(); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void applyLooks();
    void wire();
    // Runs a rule of the calculator over this window and the register.
    // The staff register the calculator works with; closed, the user is told so.
    frmPersonalSalaryCriteria* openRegister();
    template <class Rule> void withCalculator(Rule&& rule);
    // The rule of the box last left, when it has not run yet; true when it
    // showed a message.
    bool runLeaveRule();
    void cmdjGetEmp_Click();
    void cmdRefresh_Click();
    void cmdThikCha_Click();
    void cmdPrint_Click();

    // TaxForm
    QString text(const QString& box) const override;
    void setText(const QString& box, const QString& text) override;
    int checkValue(const QString& box) const override;
    void setCheckValue(const QString& box, int value) override;
    void setEnabled(const QString& box, bool enabled) override;
    void setFocus(const QString& box) override;
    void markRefused(const QString& box) override;
    void message(const QString& text, bool informationIcon) override;
    using QWidget::setEnabled;
    using QWidget::setFocus;

    QLineEdit* lineEdit(const QString& box) const;
    QCheckBox* checkBox(const QString& box) const;

    std::unique_ptr<Ui::frmTax> m_ui;
    QHash<QString, QLineEdit*> m_texts;
    QHash<QString, QCheckBox*> m_checks;
    TaxEmployee m_employee;
    bool m_inLostFocus = false;
    // The box whose leaving rule is still to run; empty when none.
    QString m_leftBox;
    int m_messagesShown = 0;
};
