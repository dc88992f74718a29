#pragma once

#include <QString>
#include <optional>

class Db;
class StaffEntry;
class TaxForm;

// The yearly income-tax calculator of one employee, over the calculator's
// boxes (TaxForm) and the staff register's entry fields (StaffEntry), which it
// reads at the moment each routine runs. It keeps nothing of its own: its
// state is the text of the boxes.
class TaxCalculator {
public:
    TaxCalculator(Db& db, TaxForm& form, StaffEntry& staff);

    // The opening: copies the employee from the register and restores the
    // saved computation. Never stops; a failing step is skipped.
    void open();

    // Handlers of the window's events.
    void checkChanged(const QString& box); // a check box changed its value
    void textChanged(const QString& box);  // a text box's text changed
    void lostFocus(const QString& box);    // a box lost the focus
    void refresh();                        // cmdRefresh
    void compute();                        // cmdjGetEmp

    // Set by code: the box's handler runs when the value changes.
    void setCheck(const QString& box, int value);
    void setBoxText(const QString& box, const QString& text);

    // Messages of the calculator.
    static QString noSlabsMessage();
    static QString oneThirdMessage();

private:
    double num(const QString& box) const;
    double strict(const QString& box) const;
    bool ticked(const QString& box) const;
    void put(const QString& box, double value);    // as its plain number text
    void putFmt(const QString& box, double value); // "####0.00"
    void clear(const QString& box);
    // A typed input's number by the reader; a refusal is shown, the focus put
    // on the box, and nothing is given.
    std::optional<double> readTyped(const QString& box);
    bool readInputs(); // every input the press reads; false after a refusal

    // Option rules.
    void insuranceCap(const QString& check, const QString& amount, double cap);
    void educationCap();
    void coupleRule();
    void festivalRule();
    void memberRule();
    void facilityRule(bool vehicle);
    void reliefRule();
    void tailoringRule();
    void nalaPercentCheck();
    void withReportedFailure(void (TaxCalculator::*rule)());

    // Steps of the computation and the opening.
    enum class SlabRead { Read, Stop };
    SlabRead readSlabs();
    void showSlabs(bool percentsOnly);
    double facilityBase(bool strictScale) const;
    void computeFacility(bool vehicle);
    void openFacility(bool vehicle);
    bool restoreSaved(); // false without a saved computation

    Db& m_db;
    TaxForm& m_form;
    StaffEntry& m_staff;
};
