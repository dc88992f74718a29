#pragma once

#include <QWidget>
#include <functional>

class FlexGrid;
class QLabel;
class QLineEdit;

// Two lists of employees whose records need a second look: those whose grade
// was raised (their tax is to be reconciled again) and those whose date of
// joining is to be corrected. A double-click on an employee finds that
// employee in the staff register.
class frmGradeAchieverAlert : public QWidget {
    Q_OBJECT
public:
    frmGradeAchieverAlert();

    void load();

    // Shows one of the two lists (1: grade raised, 2: date of joining) with
    // its caption; the other pair stays hidden behind it. The first at load.
    void showList(int which);

    // Where a double-clicked English name goes: the staff register's
    // English-name search box while the register is open (an empty function
    // puts that back).
    using FindEnglishName = std::function<void(const QString&)>;
    static void setFindEnglishName(FindEnglishName find);

    QLineEdit* txtFind;
    QLabel* Label1;
    QLabel* Label2;
    FlexGrid* MSFlexGrid1;
    FlexGrid* MSFlexGrid2;

private:
    void txtFind_Change();
};
