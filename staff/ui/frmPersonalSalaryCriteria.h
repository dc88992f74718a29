#pragma once

#include "staff/StaffEntry.h"
#include "staff/StaffFormState.h"
#include "staff/StaffTaxTarget.h"

#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class FieldChain;
class FlexGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class StaffFormRules;

namespace Ui {
class frmPersonalSalaryCriteria;
}

// The staff register: the entry fields of one record above the list of every
// record in register order. A child of the main window. Other windows reach
// its fields through StaffEntry (the new-grade calculator, and the tax
// calculator and ration split that fill them), the tax calculator's captions
// and list cells through StaffTaxTarget, and its list through findEnglishName,
// never through its controls.
class frmPersonalSalaryCriteria : public QWidget, public StaffEntry, public StaffTaxTarget {
    Q_OBJECT
public:
    static constexpr bool mdiChild = true;

    explicit frmPersonalSalaryCriteria(QWidget* parent = nullptr);
    ~frmPersonalSalaryCriteria() override;

    // Fills the lists and the register from the database.
    void load();

    // Moves the list to the employee of that English name, as typed into the
    // English-name search.
    void findEnglishName(const QString& name);

    // StaffEntry: the fields as the rules read and write them.
    QString text(StaffField field) const override;
    void setText(StaffField field, const QString& text) override;
    int checkValue(StaffCheck box) const override;
    void setCheckValue(StaffCheck box, int value) override;
    void setEnabled(StaffField field, bool enabled) override;
    void setEnabled(StaffControl control, bool enabled) override;
    void setFocus(StaffField field) override;
    void message(const QString& text, bool informationIcon) override;
    bool typing(StaffField field) const override;
    bool showsMonth(StaffField field) const override;
    QString fullMonthText(StaffField field) const override;
    using QWidget::setEnabled;
    using QWidget::setFocus;

    // StaffTaxTarget: what the tax calculator writes besides the fields.
    void takeTaxParts(const HandedTaxParts& parts) override;
    // The new-grade calculator's grade, a full month's, and its count.
    void takeNewGrade(const QString& grade, const QString& count);
    // Another window reads the figures: the box the user is in shows its
    // figure for the days, as when it is left.
    void showFiguresOfTheDays();
    void setSlabCaptions(const QString& second, const QString& third) override;
    int listRows() const override;
    QString listText(int row, int col) const override;
    void setListText(int row, int col, const QString& text) override;

    // The settings key of the converter page the link below the list opens.
    static constexpr const char* ConverterPageKey = "Staff/ConverterPage";

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The controls; the arrays stand for the control arrays txtStartDate(0..5),
    // txtPanaNo(1), txtOrderId(1) and cmbPlaces(0), whose objectNames carry the
    // index in brackets.
    Ui::frmPersonalSalaryCriteria* ui;
    std::array<QLineEdit*, 6> txtStartDate{};
    QLineEdit* txtPanaNo1 = nullptr;
    QLineEdit* txtOrderId1 = nullptr;
    QComboBox* cmbPlaces0 = nullptr;
    FlexGrid* MSFlexGrid1 = nullptr;

    void applyLooks();
    void wireFields();
    void wireChain();
    void wireCommands();
    void fillPlaceList();
    void fillBranchList();
    void fillPostList();
    void fillGrid();

    // Handlers.
    void cmdUpdate_Click();
    void cmdChange_Click();
    void cmdDelete_Click();
    void cmdKhali_Click();
    void cmdSetOrder_Click();
    void cmdPrint_Click();
    void cmdParishramiKar_Click();
    void cmdNewGradeCalculator_Click();
    void Command2_Click();
    void closeWindow();
    void reload();
    void MSFlexGrid1_Click();
    void MSFlexGrid1_KeyPress(int keyAscii);
    void openOrderEditor(int keyAscii);
    void commitOrderEditor();
    void search(const QLineEdit* box, int column);
    void dateChanged(int index);
    void postChosen();
    void typingDone(StaffField field);
    void enterFigureBox(StaffField field);
    void leaveFigureBox(StaffField field);
    // After a command that left the window open: the figure box that has
    // the focus shows its month's figure again.
    void resumeFigureBox();
    void placeMonthNote();
    void openConverterPage();

    QWidget* widgetOf(StaffField field) const;
    QCheckBox* boxOf(StaffCheck box) const;
    QWidget* dateNext(int index) const;

    StaffFormState& m_state;
    std::unique_ptr<StaffFormRules> m_rules;
    FieldChain* m_chain = nullptr;
    int m_orderRow = -1; // the list row whose order the editor shows
    bool m_inScaleReload = false;
    // The figure box the user types into, from the first key until it is left.
    std::optional<StaffField> m_typing;
    // The box of a full-month figure the user is in, and the note beside it
    // that says so.
    std::optional<StaffField> m_inMonthBox;
    QLabel* m_monthNote = nullptr;
    bool m_loading = false; // the load's fill-ins move no focus
};
