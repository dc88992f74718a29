#pragma once

#include <QHash>
#include <QString>
#include <optional>

#include "tax/TaxBasis.h"

class Db;
class ResultSet;
class TaxForm;

// The yearly income-tax calculator of one employee, over the calculator's
// boxes (TaxForm) and the staff register's entry fields (TaxRegister), which it
// reads at the moment each routine runs and never writes. Its state is the text of the boxes;
// a press of the compute button also keeps the typed inputs it read, so that
// it computes with the values the reader gave and reads no box twice.
class TaxCalculator {
public:
    TaxCalculator(Db& db, TaxForm& form, const StaffEntry& staff);

    // The opening: copies the employee from the register and restores the
    // saved computation. A failing step is skipped, except a saved
    // computation that cannot be read at all (throws DbError): shown as a new
    // one, it would be saved over the stored one.
    void open();

    // Handlers of the window's events.
    void checkChanged(const QString& box); // a check box changed its value
    void textChanged(const QString& box);  // a text box's text changed
    void lostFocus(const QString& box);    // a box lost the focus
    void refresh();                        // cmdRefresh
    void compute();                        // cmdjGetEmp, over the boxes as they stand
    // cmdjGetEmp for the employee the register shows: the post (with its
    // relief while claimed), the salary, the grades and the retirement fund
    // read from it first, as they stand now. The register's figures are those
    // of its full month, whatever days it shows them for: the year is twelve
    // such months, and the monthly parts are full-month parts.
    void computeFromRegister();

    // Set by code: the box's handler runs when the value changes.
    void setCheck(const QString& box, int value);
    void setBoxText(const QString& box, const QString& text);

    // Messages of the calculator.
    static QString noSlabsMessage();
    static QString oneThirdMessage();
    // An insurance premium or the children's education deduction above its cap.
    static QString capMessage(double cap);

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
    // A typed input as this press read it.
    double typed(const char* box) const;
    bool withinCaps(); // the boxes' own caps; false after a refusal
    // Runs a rule; a failure is shown by its description and ends the rule.
    template <class Rule> void withReportedFailure(Rule&& rule);

    // Option rules.
    void insuranceCap(const QString& check, const QString& amount, double cap);
    void educationCap();
    void coupleRule();
    void festivalRule();
    void memberRule();
    void reliefRule();
    void tailoringRule();
    void nalaPercentCheck();

    // The vehicle and residence facility figures, as the box's rule, the
    // computation and the opening work them out.
    enum class FacilityBy { Rule, Computation, Opening };
    void workOutFacility(bool vehicle, FacilityBy by);
    void putFacilityTotals(bool vehicle, FacilityBy by);
    double facilityBase(bool strictScale) const;

    // What the opening, the refresh and the computation share.
    void copyEmployeeFromRegister();
    void copyPayFromRegister();
    void copyRetirementFundFromRegister();
    void copyRationRateFromRegister();
    void takePercentFromRegister();
    void showDearnessAllowance();
    void countOfficeInsuranceFund();
    void putInsuranceFundAddition();
    void fillSlabs(ResultSet& slabs, bool percentsOnly);
    void showSlabs(bool percentsOnly);
    void exemptRetirementFundMember();

    // The opening.
    bool restoreSaved(); // false without a saved computation

    // The computation's steps, in their order.
    void clearEarlierResults();
    enum class SlabRead { Read, Stop };
    SlabRead readSlabs();
    bool employeeGiven() const;
    double computeIncomeItems(); // gives the yearly incentive
    void computeYearlyIncome(double yearlyIncentive);
    void computeDeductions();
    void showOneThirdOfIncome();
    void allowDeductionsUpToCap();
    bool savingsWithinOneThird(); // false after its message
    double computeTaxableIncome();
    void taxBySlabs(double taxable);
    void computeMonthlyParts();
    void reduceForWoman();

    Db& m_db;
    TaxForm& m_form;
    TaxRegister m_staff;
    QHash<QString, double> m_read; // the typed inputs of the running press
};
