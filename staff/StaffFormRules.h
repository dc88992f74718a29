#pragma once

#include "staff/StaffEntry.h"
#include "staff/StaffFormState.h"

#include <QStringList>

class Db;

// What the staff window's fields do when they change: the recalculation
// chains, the deputation and fund boxes, the copy of a list row into the
// fields, and the clearing before a blank. The window calls fieldChanged and
// checkChanged from its controls' change signals, so a write made here runs the
// next rule nested inside it, as the register always worked.
class StaffFormRules {
public:
    StaffFormRules(StaffEntry& entry, StaffFormState& state, Db& db);

    // A field's text or a box's value changed (typed or set by code). A
    // failure is shown as its description and ends only that rule.
    void fieldChanged(StaffField field);
    void checkChanged(StaffCheck box);

    // The salary box got the focus, or a post was picked from the list: the
    // salary comes from the post's scale unless it is typed by hand.
    void reloadScaleFromPost();

    // Copies row `row` of the register list (its 49 cells) into the fields and
    // publishes the choice. Throws a Failure at the step that fails; the steps
    // before it keep their effect.
    void copyRow(const QStringList& cells, int row);

    // Clears the fields of a record being blanked and fills in the empty
    // number boxes.
    void clearForBlank();

    // The office's daily ration rate as text, empty when not set.
    QString officeRationRate() const;

private:
    void copyRowFields(const QStringList& cells, int row);
    bool thirtyDayRule() const;
    double fullMonthGrade();
    double fullMonthTechnicalGrade();
    void showGrades(const QString& newGrade, const QString& oldGrade);
    QString daysOrFullMonth() const;
    void prorateByDays();
    void taxDaysChanged(StaffField days);
    void gradeCountChanged();
    void percentChanged();
    void newGradeChanged();
    void salaryChanged();
    void fundAmounts();
    void deputationChanged();
    void placeChanged();
    void cameInChanged();
    void setRationRate(const QString& rate);
    void pensionMemberChanged();
    void fundMemberChanged();
    double payBase() const;

    StaffEntry& m_e;
    StaffFormState& m_state;
    Db& m_db;
    // While a list row is copied in, the fields show the record as stored:
    // the rules that work an amount out from other fields leave it alone.
    bool m_copying = false;
};
