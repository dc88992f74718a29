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

    // A press of the compute button that reached its end: every box
    // (TaxBoxes::stateOf) as it left them, and what the register showed of
    // the employee then. The save stores only such a computation, only
    // while no box, typed input or result, differs from it, and only while
    // the register shows the same.
    struct Computation {
        QStringList state;
        TaxBasis from;
    };
    const std::optional<Computation>& computed() const { return m_computed; }
    void setComputed(std::optional<Computation> computed) { m_computed = std::move(computed); }

    // The register's citizen investment fund percent as the calculator last
    // took it into its own box: a percent typed there stays until the
    // register's changes.
    const std::optional<QString>& percentTaken() const { return m_percentTaken; }
    void setPercentTaken(const QString& percent) { m_percentTaken = percent; }

private:
    std::optional<Computation> m_computed;
    std::optional<QString> m_percentTaken;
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
