#pragma once

#include "staff/StaffEntry.h"
#include "staff/StaffFormState.h"
#include "staff/StaffTaxTarget.h"

#include <QStringList>
#include <map>

class Db;

// What the staff window's fields do when they change. The record's
// full-month figures live in the form's state: an edit sets only the figure
// its own box stands for (a typed grade, the post's scale and rate x count
// for a post or a count, and so on), and then every figure shown is worked
// out from those figures and the days, so the same final boxes give the same
// figures whatever the order they were filled in. The window calls
// fieldChanged and checkChanged from its controls' change signals, also for
// writes made by code.
class StaffFormRules {
public:
    StaffFormRules(StaffEntry& entry, StaffFormState& state, Db& db);

    // A field's text or a box's value changed (typed or set by code). A
    // failure is shown as its description and ends only that rule.
    void fieldChanged(StaffField field);
    void checkChanged(StaffCheck box);

    // The salary box got the focus: unless the salary is typed by hand
    // (chkMore), it is the post's scale from now on; a post without a scale is
    // said, and the salary stays.
    void salaryBoxEntered();
    // A post was chosen from the list: its figures, and then as the salary box
    // entered.
    void postChosen();
    // Every box shows its figure: for the days, or the month's in the box the
    // user is in. Called when the typing of a box is done (Enter, the box
    // left, a save or a change pressed) and when the user enters a box.
    void showFigures();
    // The figure a box of a full-month figure shows for its days (the salary
    // days for the salary, the grades and the retirement fund, a tax part's
    // own days box for the part) as the figures were last worked out; nothing
    // for another box, days that are no whole number or text that is no
    // amount.
    struct DaysFigure {
        int days;
        double figure;
    };
    std::optional<DaysFigure> daysFigureIn(StaffField box) const;
    // What a box shows for a full month (StaffEntry::fullMonthText).
    QString fullMonthText(StaffField box) const;
    // The full-month tax parts the tax calculator worked out for the
    // employee shown.
    void takeTaxParts(const HandedTaxParts& parts);
    // The new-grade calculator's result: the count of steps, and the grade
    // for a full month, which stands whatever the count's rate gives (it may
    // have been edited in the calculator).
    void takeNewGrade(const QString& grade, const QString& count);

    // Copies row `row` of the register list (its 49 cells) into the fields and
    // publishes the choice; the record's full-month figures are those its
    // stored figures were worked out from. Throws a Failure at the step that
    // fails; the steps before it keep their effect.
    void copyRow(const QStringList& cells, int row);

    // Clears the fields of a record being blanked and fills in the empty
    // number boxes.
    void clearForBlank();

    // The office's daily ration rate as text, empty when not set.
    QString officeRationRate() const;

    // A new entry shows the ration rate a pick of it would show once it is
    // stored: the office's, which its save leaves to the office.
    void showNewEntry();

    // The full-month figures a record stored with 0 days keeps nothing to
    // work out again from, each as "the technical grade of 500 a month"; the
    // salary and the grade come back from the post and the count, and the
    // tax parts are kept beside them.
    QStringList lostWithoutDays() const;

    // The three tax parts, in the order of HandedTaxParts: each follows its
    // own days box.
    struct TaxPart {
        StaffField days, amount;
        MonthFigure StaffFormState::*figure;
    };
    static const TaxPart TaxParts[3];

private:
    static double earlierTaxMonth(double part, std::optional<int> days,
                                  std::optional<double> saved);
    // A tax part's figure for its days as its box shows it.
    double taxPartForDays(int part, const MonthFigure& figure, int days) const;
    // The full-month figure a box stands for, and the month it holds now;
    // nothing for a box of no such figure (and for the retirement fund
    // without its tick).
    const MonthFigure* figureIn(StaffField box) const;
    std::optional<double> monthIn(StaffField box) const;
    bool recalculates(StaffField field) const;
    void update(StaffField field);
    void derive(bool typingDone);
    bool thirtyDayRule() const;
    void daysChanged();
    void postEdited();
    void gradeCountChanged();
    std::optional<double> gradeOfCount() const;
    void typed(MonthFigure& figure, StaffField field);
    void typed(MonthFigure& figure, const QString& text);
    void copyRowFields(const QStringList& cells, int row);
    void pickFigures(const QStringList& cells);
    void deputationChanged();
    void placeChanged();
    void cameInChanged();
    void arrearsChanged();
    void setRationRate(const QString& rate);
    void pensionMemberChanged();
    void fundMemberChanged();

    StaffEntry& m_e;
    StaffFormState& m_state;
    Db& m_db;
    std::map<StaffField, DaysFigure> m_daysFigures;
    // While a list row is copied in, the fields show the record as stored:
    // its figures are taken at the end of the copy.
    bool m_copying = false;
    // The figures' own writes into their boxes are no edits.
    bool m_deriving = false;
    // The tax parts' days boxes written with the record's days: no days of
    // the parts' own.
    bool m_followingDays = false;
    // Rules run nested inside other rules; the figures are shown once, when
    // the outermost ends.
    int m_depth = 0;
};
