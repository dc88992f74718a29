#pragma once

#include "tax/TaxBasis.h"

#include <QString>
#include <QStringList>
#include <optional>

// The tax calculator's boxes as its rules see them, each by its control name
// ("txtSalary", "chkCouple"). Writes here run no handler: the rules run the
// handlers themselves (TaxCalculator::setCheck, setBoxText), so the window and
// a test fake behave alike.
class TaxForm {
public:
    virtual ~TaxForm() = default;

    virtual QString text(const QString& box) const = 0;
    virtual void setText(const QString& box, const QString& text) = 0;
    // 0 unticked, 1 ticked.
    virtual int checkValue(const QString& box) const = 0;
    virtual void setCheckValue(const QString& box, int value) = 0;
    virtual void setEnabled(const QString& box, bool enabled) = 0;
    virtual void setFocus(const QString& box) = 0;
    // The percent box's mark that it was refused; it stays while the window does.
    virtual void markRefused(const QString& box) = 0;
    // A message box with an OK button, with the information icon or none.
    virtual void message(const QString& text, bool informationIcon) = 0;
    // The monthly first- and second-slab parts, for the register's day
    // proration: the figures of the salary days they were computed for.
    virtual void publishMonthlyParts(double onePercent, double fifteenPercent,
                                     std::optional<int> days) = 0;

    // Every box (TaxBoxes::stateOf) as the last press of the compute button
    // left it when the press reached its end; empty while the boxes hold no
    // finished computation. The save stores only a finished computation, and
    // only while no box, typed input or result, differs from it.
    const QStringList& computedState() const { return m_computedState; }
    // What the register showed of the employee at that press.
    const std::optional<TaxBasis>& computedFrom() const { return m_computedFrom; }
    void setComputedState(const QStringList& state, const std::optional<TaxBasis>& from = {}) {
        m_computedState = state;
        m_computedFrom = from;
    }

private:
    QStringList m_computedState;
    std::optional<TaxBasis> m_computedFrom;
};

// The names of the calculator's text boxes and check boxes, with the text or
// tick each has before anything fills it and its role in messages.
namespace TaxBoxes {
struct Box {
    const char* name;
    const char* design;
    const char* role; // "the monthly second slab tax"
};
extern const Box TextBoxes[];
extern const int TextBoxCount;
extern const Box CheckBoxes[];
extern const int CheckBoxCount;
bool isTextBox(const QString& name);
bool isCheckBox(const QString& name);
// The role of a text box or check box.
QString roleOf(const QString& name);

// The typed boxes a press of the compute button reads as the user left them;
// the press uses the values read here and reads none of them again.
enum class Kind {
    Amount,   // rupees, 0 or more
    Percent,  // 0 to 100
    YearDays, // whole days of a year
};
enum class Blank {
    Zero,     // an empty box counts as 0
    Refused,  // an empty box is refused
    EndsPress // an empty box ends the press without a word, as an empty name does
};
struct Input {
    const char* name;
    Kind kind;
    Blank blank;
    const char* onlyWhenTicked; // read only while this box is ticked; nullptr: always
};
extern const Input Inputs[];
extern const int InputCount;

// Every check box's tick, then every text box's text, in the order of
// CheckBoxes and TextBoxes: a tick that ran its rule is named before the
// boxes the rule changed.
QStringList stateOf(const TaxForm& form);
} // namespace TaxBoxes
