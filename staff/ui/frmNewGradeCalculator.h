#pragma once

#include "staff/ui/OpenedFromRegister.h"

#include <QWidget>
#include <functional>

class NewGradeFields;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class XPButton;

// Restates the grade amount of the staff record shown in the register in
// whole steps of its post's new grade rate, and writes the amount and the
// number of steps back into the register's fields. Stores nothing itself.
class frmNewGradeCalculator : public QWidget, public OpenedFromRegister {
    Q_OBJECT
public:
    frmNewGradeCalculator();

    // Fetches the old grade amount of the register's record.
    void load();

    // Where the calculator finds the staff record: the staff register's
    // fields while it is open (an empty source puts that back). nullptr from
    // the source: no record, so empty fields and nothing to write to.
    using FieldsSource = std::function<NewGradeFields*()>;
    static void setFieldsSource(FieldsSource source);

    // Why the save wrote nothing.
    static QString notShownMessage(EntryShown shown, const StaffEntryKey& opened);

    QLabel* Label43;
    QLabel* lblFieldLabel5; // lblFieldLabel(5)
    QLabel* Label3;
    QLineEdit* txtOldGrade;
    QLabel* Label1;
    QLabel* txtNewGrade; // the post's new grade rate
    QLabel* lblCalculation;
    QLineEdit* txtGradeF;
    QLabel* lblNewGrade;
    QLabel* Label2;
    QLineEdit* txtGradeFinal;
    XPButton* cmdThikCha;
    QPlainTextEdit* Text2;

private:
    void txtOldGrade_Change();
    void cmdThikCha_Click();
    NewGradeFields* fields() const;
    // Who the fields stand for.
    std::optional<StaffEntryKey> shownEntry() const override;
    // The register's fields while they stand for the employee the calculator
    // was opened from; nullptr otherwise.
    NewGradeFields* openedEmployee() const;

    qint16 intGradeCount = 0; // the steps of the last computation
};
