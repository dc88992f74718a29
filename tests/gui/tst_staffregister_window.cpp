// The register's list and boxes, its commands and refusals, its searches and
// picks.

#include "StaffRegisterGui.h"

using namespace StaffRegister;
using namespace StaffRegisterGui;

class TestStaffRegisterWindow : public QObject {
    Q_OBJECT
private slots:
    void loadFillsTheListAndTheBoxes();
    void listShowsEveryFigureWhole_data();
    void listShowsEveryFigureWhole();
    void boxesShowTheirFiguresWhole();
    void enterFindChangeReorderBlankDelete();
    void refusedSavesStoreNothing_data();
    void refusedSavesStoreNothing();
    void closedUnderItsOwnMessage();
    void nothingChosenIsSaid();
    void printOpensTheRegisterWorkbook();
    void openersCheckTheirFields();
    void escClosesTheWindow();
    void searchesShowTheWholeRowSelected_data();
    void searchesShowTheWholeRowSelected();
    void opensWithTheFocusOnTheName();
    void typingIntoAFullDateBoxReplacesIt();
    void homeLoanBookNumberKeepsItsDots();
    void refusedChangeKeepsTheRecord();
    void typedBoxRefusedOnceByName_data();
    void typedBoxRefusedOnceByName();
    void pickedAndChangedStoresWhatWasStored_data();
    void pickedAndChangedStoresWhatWasStored();
    void pickCutShortChoosesNothing();
    void onePostLookupForEveryPath();
};

void TestStaffRegisterWindow::loadFillsTheListAndTheBoxes() {
    Gui g;
    frmPersonalSalaryCriteria* w = g.w();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Salary Criteria Entry"));
    QCOMPARE(g.grid()->cols(), ColumnCount);
    QCOMPARE(g.grid()->rows(), 2);
    QCOMPARE(g.cell(0, ColName), QStringLiteral("gfd,y/"));
    QCOMPARE(g.cell(1, ColName), QStringLiteral("hari's"));
    QCOMPARE(g.cell(1, ColSalary), QStringLiteral("30000"));
    QCOMPARE(g.grid()->colWidth(ColId), 0);
    QCOMPARE(g.grid()->cellFontName(1, ColName), QStringLiteral("Preeti"));
    // The promotion-date boxes hold the last record's date.
    QCOMPARE(g.find(QStringLiteral("txtStartDate(0)"))->text(), QStringLiteral("2074"));
    QCOMPARE(g.find(QStringLiteral("txtStartDate(2)"))->text(), QStringLiteral("02"));
    QCOMPARE(g.find<QComboBox>(QStringLiteral("cmbPost"))->findText(kPost) >= 0, true);
    QCOMPARE(g.find<QComboBox>(QStringLiteral("cmbDept"))->count(), 1);
    QVERIFY(g.find<QComboBox>(QStringLiteral("cmbPlaces(0)"))->count() > 0);
    QVERIFY(!g.find<QComboBox>(QStringLiteral("cmbPlaces(0)"))->isEnabled());
    QCOMPARE(g.find<QComboBox>(QStringLiteral("cmbPlaces(0)"))->currentText(), QString());
    QCOMPARE(WindowRegistry::windowState<StaffFormState>().dblNextStaffId, 2.0);
    QVERIFY(g.prompts.messages().isEmpty());
}

void TestStaffRegisterWindow::listShowsEveryFigureWhole_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("salary") << int(ColSalary) << "nSalaryScale" << QVariant(1234567.89)
                            << "1234567.89";
    QTest::newRow("grade") << int(ColNewGrade) << "nNewGrade" << QVariant(121219.95) << "121219.95";
    QTest::newRow("provident-fund number")
        << int(ColPersonalNo) << "nPersonalNumber" << QVariant(12345678) << "12345678";
    QTest::newRow("fund percent") << int(ColNaLaPercentage) << "nNaLaPercentage" << QVariant(12.125)
                                  << "12.125";
    QTest::newRow("order") << int(ColOrder) << "nOrder" << QVariant(1234565) << "1234565";
    QTest::newRow("enrolment date")
        << int(ColJoinDate) << "JoinDate" << QVariant("2075.01.01") << "2075.01.01";
}

// A figure or date the list's font draws wider than its column's designed
// width widens the column: none shows with a digit cut off.
void TestStaffRegisterWindow::listShowsEveryFigureWhole() {
    QFETCH(int, column);
    QFETCH(QString, stored);
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    Gui g;
    db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET %1 = ? WHERE nId = 1").arg(stored),
                 {value});
    QVERIFY(WindowRegistry::unload<frmPersonalSalaryCriteria>());
    WindowRegistry::show<frmPersonalSalaryCriteria>();
    QCOMPARE(g.cell(1, column), shown);
    const int needed = QFontMetrics(g.grid()->font()).horizontalAdvance(shown);
    QVERIFY2(Twips::toPixels(g.grid()->colWidth(column)) > needed,
             qPrintable(QStringLiteral("%1 px for %2 px")
                            .arg(Twips::toPixels(g.grid()->colWidth(column)))
                            .arg(needed)));
    // A hidden column stays hidden.
    QCOMPARE(g.grid()->colWidth(ColId), 0);
}

// A figure set into a box, from the register's own figures or from another
// window, shows whole: while it is wider than the box in the box's font the
// font is lowered; a figure that fits again has the box's own font.
void TestStaffRegisterWindow::boxesShowTheirFiguresWhole() {
    Gui g;
    const std::pair<const char*, QString> figures[] = {
        {"txtRationAmt", QStringLiteral("108.276")}, // a ration split's average
        {"txtNewGrade", QStringLiteral("21219.95")},
        {"txtkalyankista", QStringLiteral("12345.67")},
    };
    for (const auto& [name, figure] : figures) {
        QLineEdit* box = g.find(QLatin1String(name));
        const double own = box->font().pointSizeF();
        box->setText(figure);
        QVERIFY2(TextFit::neededWidth(box) <= box->width(), name);
        QVERIFY2(box->font().pointSizeF() < own, name);
        QCOMPARE(box->text(), figure);
        box->setText(QStringLiteral("60"));
        QCOMPARE(box->font().pointSizeF(), own);
    }
}

void TestStaffRegisterWindow::enterFindChangeReorderBlankDelete() {
    Gui g;
    // Enter and save a new employee.
    g.typeNewEmployee(QStringLiteral("gog"), QStringLiteral("Gopal"), QStringLiteral("2002"),
                      QStringLiteral("S-2"));
    QCOMPARE(g.find(QStringLiteral("txtsalaryscale"))->text(), QStringLiteral("30000"));
    g.press(QStringLiteral("cmdUpdate"));
    QCOMPARE(g.prompts.messages(), QStringList{"SUCCESSFUL"});
    QCOMPARE(staffCount(), 2);
    QCOMPARE(stored("tName", 2).toString(), QStringLiteral("gog"));
    QCOMPARE(stored("nOrder", 2).toDouble(), 6.0);
    QCOMPARE(stored("nSalaryScale", 2).toDouble(), 30000.0);
    QCOMPARE(stored("nPersonalNumber", 2).toDouble(), 2002.0);
    QCOMPARE(stored("nAwash", 2).toDouble(), 11.0);
    QCOMPARE(stored("nBidhut", 2).toDouble(), 22.0);
    QCOMPARE(stored("nBrittiBikash", 2).toDouble(), 33.0);
    QCOMPARE(stored("nDays", 2).toDouble(), 30.0);
    QCOMPARE(stored("dStartDate", 2).toString(), QStringLiteral("2075.04.01"));
    QCOMPARE(stored("JoinDate", 2).toString(), QStringLiteral("2070.01.15"));
    // The window loaded afresh: the new record is last, the fields are empty.
    QCOMPARE(g.grid()->rows(), 3);
    QCOMPARE(g.cell(2, ColId), QStringLiteral("2"));
    QCOMPARE(g.cell(2, ColName), QStringLiteral("gog"));
    QCOMPARE(g.find(QStringLiteral("txtName"))->text(), QString());
    QVERIFY(g.find<XPButton>(QStringLiteral("cmdUpdate"))->enabledValue());
    g.prompts.clear();

    // Find it by its English name and choose it.
    g.type(QStringLiteral("txtFindEng"), QStringLiteral("gop"));
    QCOMPARE(g.grid()->row(), 2);
    g.clickCell(2, ColSalary);
    QCOMPARE(g.find(QStringLiteral("txtName"))->text(), QStringLiteral("gog"));
    QCOMPARE(g.find(QStringLiteral("txtAwas"))->text(), QStringLiteral("11"));
    QCOMPARE(g.find(QStringLiteral("txtStartDate(5)"))->text(), QStringLiteral("2070"));
    QVERIFY(!g.find<XPButton>(QStringLiteral("cmdUpdate"))->enabledValue());
    QCOMPARE(WindowRegistry::windowState<StaffFormState>().dblSelectedStaffId, 2.0);
    QCOMPARE(WindowRegistry::windowState<StaffFormState>().dblSelectedRow, 2.0);

    // Change it.
    g.type(QStringLiteral("txtAwas"), QStringLiteral("44"));
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QCOMPARE(stored("nAwash", 2).toDouble(), 44.0);
    QCOMPARE(stored("tName", 2).toString(), QStringLiteral("gog"));
    QCOMPARE(g.cell(g.rowOf(2), 21), QStringLiteral("44"));
    g.prompts.clear();

    // Reorder: Gopal's order typed as 0 puts him first.
    g.clickCell(2, ColSalary);
    QTest::keyClick(g.grid()->view(), Qt::Key_Return);
    QLineEdit* editor = g.find(QStringLiteral("txtOrderId(1)"));
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->text(), QStringLiteral("6"));
    QTest::keyClicks(editor, QStringLiteral("0"));
    g.clickCell(1, ColSalary); // back in the list: the typed order goes into its cell
    QVERIFY(!editor->isVisible());
    QCOMPARE(g.cell(2, ColOrder), QStringLiteral("0"));
    g.press(QStringLiteral("cmdSetOrder"));
    QCOMPARE(g.prompts.messages(), QStringList{"successfully set"});
    QCOMPARE(stored("nOrder", 2).toDouble(), 0.0);
    QCOMPARE(stored("nOrder", 1).toDouble(), 1.0);
    QCOMPARE(g.cell(1, ColId), QStringLiteral("2"));
    QCOMPARE(g.cell(1, ColSerial), QStringLiteral("1"));
    QCOMPARE(g.cell(2, ColId), QStringLiteral("1"));
    g.prompts.clear();

    // Blank it: it stays in the list as a vacant post.
    g.clickCell(1, ColSalary);
    g.prompts.answer(Prompts::Answer::Yes);
    g.press(QStringLiteral("cmdKhali"));
    QCOMPARE(g.prompts.texts(), QStringList{"Are you sure to blank this row"});
    QCOMPARE(stored("tName", 2).toString(), QString());
    QCOMPARE(stored("tPost", 2).toString(), kPost);
    QCOMPARE(stored("dStartDate", 2).toString(), VacantBsDate);
    QCOMPARE(stored("nAwash", 2).toDouble(), 0.0);
    QCOMPARE(stored("nOrder", 2).toDouble(), 0.0);
    QCOMPARE(g.find(QStringLiteral("txtName"))->text(), QString());
    QCOMPARE(g.cell(1, ColName), QStringLiteral("gog")); // the list is not reloaded
    g.prompts.clear();

    // Delete it: a wrong password deletes nothing, the right one does.
    g.prompts.answerText(QStringLiteral("Velmar5860"));
    g.press(QStringLiteral("cmdDelete"));
    QCOMPARE(g.prompts.messages(), QStringList{"Invalid Password"});
    QCOMPARE(g.prompts.shown().first().title, QStringLiteral("Permission Password"));
    QVERIFY(g.prompts.shown().first().masked);
    QCOMPARE(staffCount(), 2);
    g.prompts.clear();
    g.prompts.answerText(QStringLiteral("velmar5860"));
    g.press(QStringLiteral("cmdDelete"));
    QCOMPARE(g.prompts.messages(), QStringList{"Deleted Successfully"});
    QCOMPARE(staffCount(), 1);
    QVERIFY(!stored("nId", 2).isValid());
    QCOMPARE(g.grid()->rows(), 2);
    QCOMPARE(g.cell(1, ColId), QStringLiteral("1"));
    QCOMPARE(g.cell(1, ColSerial), QStringLiteral("1"));
}

void TestStaffRegisterWindow::refusedSavesStoreNothing_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("personal number held by Hari") << "txtPersonalNo"
                                                  << "1001"
                                                  << "Already Assigned Provident Fund No. to Hari.";
    // A number box that holds something else names itself.
    QTest::newRow("amount that is not a number")
        << "txtAwas"
        << "12x"
        << "The housing deduction must be a number of 0 or more: \"12x\".";
    QTest::newRow("salary below 0") << "txtsalaryscale"
                                    << "-5"
                                    << "The salary scale must be a number of 0 or more: \"-5\".";
    QTest::newRow("instalment 1e999")
        << "txtHome"
        << "1e999"
        << "The home loan instalment must be a number of 0 or more: \"1e999\".";
    QTest::newRow("ration days 1e16")
        << "txtRationDays"
        << "1e16"
        << "The ration days must be a whole number of days from 0 to 32: \"1e16\".";
    QTest::newRow("allowance in letters")
        << "txtSthaniyaBhatta"
        << "abc"
        << "The local allowance must be a number of 0 or more: \"abc\".";
    QTest::newRow("missing name") << "txtName"
                                  << ""
                                  << "Name not entered";
}

void TestStaffRegisterWindow::refusedSavesStoreNothing() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Gui g;
    g.typeNewEmployee(QStringLiteral("gog"), QStringLiteral("Gopal"), QStringLiteral("2002"),
                      QStringLiteral("S-2"));
    g.find(field)->clear();
    g.type(field, typed);
    g.press(QStringLiteral("cmdUpdate"));
    QCOMPARE(g.prompts.messages(), QStringList{message});
    QCOMPARE(staffCount(), 1);
    QCOMPARE(g.grid()->rows(), 2); // not reloaded
    // What was typed stays for the user to correct.
    QCOMPARE(g.find(field)->text(), typed);
    if (message.startsWith(QLatin1String("The "))) {
        // The box named has the focus, its text selected.
        QCOMPARE(g.w()->focusWidget(), g.find(field));
        QCOMPARE(g.find(field)->selectedText(), typed);
    }
    if (message.startsWith(QLatin1String("Already"))) {
        // The name search shows the employee who holds the number.
        QCOMPARE(g.find(QStringLiteral("txtFind"))->text(), QStringLiteral("hari's"));
        QCOMPARE(g.grid()->row(), 1);
    }
}

void TestStaffRegisterWindow::nothingChosenIsSaid() {
    Gui g;
    WindowRegistry::windowState<StaffFormState>().dblCurrentStaffId = 1; // from an earlier load
    g.press(QStringLiteral("cmdChange"));
    g.press(QStringLiteral("cmdKhali"));
    g.press(QStringLiteral("cmdDelete"));
    QCOMPARE(g.prompts.messages(), QStringList(3, StaffCommands::NothingChosen));
    QCOMPARE(stored("tName", 1).toString(), QStringLiteral("hari@#$s"));
}

void TestStaffRegisterWindow::printOpensTheRegisterWorkbook() {
    Gui g;
    g.press(QStringLiteral("cmdPrint"));
    QVERIFY(g.prompts.messages().isEmpty());
    QCOMPARE(g.opener.opened.size(), 1);
    QVERIFY(QFile::exists(g.opener.opened.first()));
}

void TestStaffRegisterWindow::openersCheckTheirFields() {
    Gui g;
    g.find<QPushButton>(QStringLiteral("cmdParishramiKar"))->click();
    g.type(QStringLiteral("txtName"), QStringLiteral("ram"));
    QTest::keyClick(g.find(QStringLiteral("txtGradeCount")), Qt::Key_Return);
    g.typeInList(QStringLiteral("cmbPost"), kPost);
    // The post gives its scale; the box emptied by hand asks for the salary.
    QLineEdit* salary = g.find(QStringLiteral("txtsalaryscale"));
    QCOMPARE(salary->text(), QStringLiteral("30000"));
    salary->setFocus();
    salary->selectAll();
    QTest::keyClick(salary, Qt::Key_Delete);
    g.find<QPushButton>(QStringLiteral("cmdParishramiKar"))->click();
    QCOMPARE(g.prompts.messages(),
             (QStringList{"Please enter name", "Please enter post", "Please enter salary"}));
    g.find(QStringLiteral("txtsalaryscale"))->setText(QStringLiteral(" "));
    g.find<QPushButton>(QStringLiteral("cmdParishramiKar"))->click();
    QWidget* tax = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("frmTax"))
            tax = top;
    QVERIFY(tax && tax->isVisible());
    QCOMPARE(tax->windowTitle(), QStringLiteral("Tax Calculator"));
    QVERIFY(g.find(QStringLiteral("txtNaLaNo"))->hasFocus());
    tax->close();

    g.prompts.clear();
    g.find<QPushButton>(QStringLiteral("Command2"))->click();
    QCOMPARE(g.prompts.messages(), QStringList{"Please enter proper data"});
}

void TestStaffRegisterWindow::escClosesTheWindow() {
    Gui g;
    g.type(QStringLiteral("txtName"), QStringLiteral("ram"));
    QTest::keyClick(g.find(QStringLiteral("txtName")), Qt::Key_Escape);
    QVERIFY(!WindowRegistry::isLoaded<frmPersonalSalaryCriteria>());
}

// The row the view shows selected, whole, and scrolled into sight; -1 for none.
static int shownRow(FlexGrid* g) {
    QTableView* v = g->view();
    QItemSelectionModel* sm = v->selectionModel();
    const int fr = g->fixedRows();
    for (int r = 0; r < v->model()->rowCount(); ++r) {
        if (!sm->isRowSelected(r, QModelIndex()))
            continue;
        const QRect cell = v->visualRect(v->model()->index(r, 1));
        return v->viewport()->rect().contains(cell) ? r + fr : -2;
    }
    return -1;
}

void TestStaffRegisterWindow::searchesShowTheWholeRowSelected_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::newRow("serial") << "txtSNn"
                            << "27";
    QTest::newRow("computer code") << "txtCCode"
                                   << "7027";
    QTest::newRow("name") << "txtFind"
                          << "gfd27";
    QTest::newRow("English name") << "txtFindEng"
                                  << "NAME27";
}

void TestStaffRegisterWindow::searchesShowTheWholeRowSelected() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    Gui g;
    for (int id = 2; id <= 40; ++id)
        insertStaffRow(id, kPost, kBranch,
                       {{"nOrder", id},
                        {"tName", QStringLiteral("gfd%1").arg(id)},
                        {"tEngName", QStringLiteral("Name%1").arg(id)},
                        {"Computer_Code", 7000 + id},
                        {"nPersonalNumber", 5000 + id},
                        {"tSanketNo", QStringLiteral("S-%1").arg(id)}});
    g.press(QStringLiteral("cmdRefresh"));
    QCOMPARE(g.grid()->rows(), 41);

    g.type(box, typed);
    QCOMPARE(g.grid()->row(), 27);
    QCOMPARE(shownRow(g.grid()), 27);
    QCOMPARE(QApplication::focusWidget(), g.find(box)); // the focus stays in the box

    // A save refused for a number another employee holds shows that employee.
    g.typeNewEmployee(QStringLiteral("gog"), QStringLiteral("Gopal"), QStringLiteral("5033"),
                      QStringLiteral("S-99"));
    g.press(QStringLiteral("cmdUpdate"));
    QCOMPARE(g.prompts.messages(), QStringList{"Already Assigned Provident Fund No. to Name33."});
    QCOMPARE(shownRow(g.grid()), 33);
}

void TestStaffRegisterWindow::opensWithTheFocusOnTheName() {
    Gui g;
    QLineEdit* name = g.find(QStringLiteral("txtName"));
    QTRY_COMPARE(QApplication::focusWidget(), name);
    // A save loads the window afresh, with the focus on the name again.
    g.typeNewEmployee(QStringLiteral("gog"), QStringLiteral("Gopal"), QStringLiteral("2002"),
                      QStringLiteral("S-2"));
    g.press(QStringLiteral("cmdUpdate"));
    QCOMPARE(g.prompts.messages(), QStringList{"SUCCESSFUL"});
    QTRY_COMPARE(QApplication::focusWidget(), g.find(QStringLiteral("txtName")));
    QVERIFY(!g.find<QCheckBox>(QStringLiteral("chkNagrikLaganiKosh"))->hasFocus());
}

void TestStaffRegisterWindow::typingIntoAFullDateBoxReplacesIt() {
    Gui g;
    QLineEdit* year = g.find(QStringLiteral("txtStartDate(0)"));
    QCOMPARE(year->text(), QStringLiteral("2074")); // the last record's date
    // A click puts the cursor after the text; typing still replaces it.
    QTest::mouseClick(year, Qt::LeftButton, {}, QPoint(year->width() - 4, year->height() / 2));
    QVERIFY(year->hasFocus());
    QVERIFY(!year->hasSelectedText());
    QTest::keyClicks(year, QStringLiteral("2080"));
    QCOMPARE(year->text(), QStringLiteral("2080"));
    // A part not yet full is typed on as usual.
    QLineEdit* month = g.find(QStringLiteral("txtStartDate(1)"));
    month->setFocus();
    month->clear();
    QTest::keyClicks(month, QStringLiteral("0"));
    QTest::keyClicks(month, QStringLiteral("5"));
    QCOMPARE(month->text(), QStringLiteral("05"));

    // A date refused names the date and puts the focus on the part it means.
    g.typeNewEmployee(QStringLiteral("gog"), QStringLiteral("Gopal"), QStringLiteral("2002"),
                      QStringLiteral("S-2"));
    g.find(QStringLiteral("txtStartDate(5)"))->setText(QStringLiteral("207"));
    g.press(QStringLiteral("cmdUpdate"));
    QCOMPARE(g.prompts.messages(),
             QStringList{"The enrolment date must be a day of the Bikram Sambat calendar from "
                         "2000 to 2083: \"207/01/15\"."});
    QCOMPARE(QApplication::focusWidget(), g.find(QStringLiteral("txtStartDate(5)")));
    g.prompts.clear();
    g.find(QStringLiteral("txtStartDate(5)"))->setText(QStringLiteral("2083"));
    g.find(QStringLiteral("txtStartDate(4)"))->setText(QStringLiteral("08"));
    g.find(QStringLiteral("txtStartDate(3)"))->setText(QStringLiteral("30"));
    g.press(QStringLiteral("cmdUpdate"));
    QCOMPARE(g.prompts.messages(),
             QStringList{"The enrolment date must be a day of the Bikram Sambat calendar from "
                         "2000 to 2083: \"2083/08/30\"."});
    QCOMPARE(QApplication::focusWidget(), g.find(QStringLiteral("txtStartDate(3)")));
}

// A book number is a code: "1.2.3" is stored and shown back as typed, not as
// the number 1.2.
void TestStaffRegisterWindow::homeLoanBookNumberKeepsItsDots() {
    Gui g;
    g.typeNewEmployee(QStringLiteral("gog"), QStringLiteral("Gopal"), QStringLiteral("2002"),
                      QStringLiteral("S-2"));
    g.type(QStringLiteral("txtBook"), QStringLiteral("1.2.3"));
    g.press(QStringLiteral("cmdUpdate"));
    QCOMPARE(g.prompts.messages(), QStringList{"SUCCESSFUL"});
    QCOMPARE(stored("homeloanbookno", 2).toString(), QStringLiteral("1.2.3"));
    g.clickCell(g.rowOf(2), ColName);
    QCOMPARE(g.find(QStringLiteral("txtBook"))->text(), QStringLiteral("1.2.3"));
}

// A change refused for a number box leaves the stored record as it was.
void TestStaffRegisterWindow::refusedChangeKeepsTheRecord() {
    Gui g;
    const QStringList before = record();
    g.clickCell(1, ColName);
    g.type(QStringLiteral("txtkalyankista"), QStringLiteral("-500"));
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(),
             QStringList{"The welfare loan instalment must be a number of 0 or more: \"-500\"."});
    QCOMPARE(g.w()->focusWidget(), g.find(QStringLiteral("txtkalyankista")));
    QCOMPARE(record(), before);
}

void TestStaffRegisterWindow::typedBoxRefusedOnceByName_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString days =
        QStringLiteral("The salary days must be a whole number of days from 0 to 32: \"%1\".");
    const QString count =
        QStringLiteral("The grade count must be a whole number of 0 or more: \"%1\".");
    QTest::newRow("days -1") << "txtDays"
                             << "-1" << days.arg("-1");
    QTest::newRow("days in letters") << "txtDays"
                                     << "abc" << days.arg("abc");
    QTest::newRow("grade count -1") << "txtGradeCount"
                                    << "-1" << count.arg("-1");
    QTest::newRow("grade count in letters") << "txtGradeCount"
                                            << "xy" << count.arg("xy");
    QTest::newRow("tax days with a fraction")
        << "txtonepercentdays"
        << "30.5"
        << "The days of the one-percent tax must be a whole number of days from 0 to 32: "
           "\"30.5\".";
}

// Typed key by key, a box that holds no usable number says nothing and leaves
// the amounts worked out from it; the change names it once, and choosing the
// employee again leaves no refusal behind.
void TestStaffRegisterWindow::typedBoxRefusedOnceByName() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Gui g;
    const QStringList before = record();
    g.clickCell(1, ColName);
    const QString salary = g.find(QStringLiteral("txtsalaryscale"))->text();
    const QString grade = g.find(QStringLiteral("txtNewGrade"))->text();
    g.type(box, typed);
    QCOMPARE(g.prompts.messages(), QStringList());
    if (!typed.at(0).isDigit()) {
        QCOMPARE(g.find(QStringLiteral("txtsalaryscale"))->text(), salary);
        QCOMPARE(g.find(QStringLiteral("txtNewGrade"))->text(), grade);
    }
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{message});
    QCOMPARE(g.w()->focusWidget(), g.find(box));
    QCOMPARE(record(), before);

    g.prompts.clear();
    g.clickCell(1, ColName);
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
}

// The register's frame is closed while a refusal of its save is up: the save
// ends on a living window, which goes only after it, and nothing is stored.
void TestStaffRegisterWindow::closedUnderItsOwnMessage() {
    Gui g;
    g.typeNewEmployee(QStringLiteral("gog"), QStringLiteral("Gopal"), QStringLiteral("2002"),
                      QStringLiteral("S-2"));
    g.type(QStringLiteral("txtSthaniyaBhatta"), QStringLiteral("abc"));
    QPointer<frmPersonalSalaryCriteria> reg = g.w();
    QPointer<QMdiSubWindow> frame;
    for (QMdiSubWindow* sub : WindowRegistry::mdiArea()->subWindowList())
        if (sub->widget() == reg)
            frame = sub;
    QVERIFY(frame);
    {
        UnderRealBox box([&] {
            QVERIFY(frame->close());
            QVERIFY(!g.w());
        });
        g.press(QStringLiteral("cmdUpdate"));
        QVERIFY(box.boxes() >= 1);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!reg);
    QVERIFY(!frame);
    QCOMPARE(staffCount(), 1);
}

void TestStaffRegisterWindow::pickedAndChangedStoresWhatWasStored_data() {
    QTest::addColumn<int>("id");
    for (int i = 0; i < variedRecords().size(); ++i)
        QTest::newRow(variedRecords().at(i).first) << i + 2;
}

// The accountant picks a record in the list and presses Change without
// touching a box: every record and the month's pay stay exactly as they were.
void TestStaffRegisterWindow::pickedAndChangedStoresWhatWasStored() {
    QFETCH(int, id);
    Gui g;
    for (int i = 0; i < variedRecords().size(); ++i)
        insertRecord(i + 2, variedRecords().at(i).second);
    g.press(QStringLiteral("cmdRefresh"));
    const QStringList storedBefore = wholeRegister();
    const QStringList sheetBefore = paySheet();

    // The record above it is picked first, so the boxes hold another
    // employee's values when this one is copied in.
    const int row = g.rowOf(id);
    g.clickCell(row - 1, ColName);
    g.clickCell(row, ColName);
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QCOMPARE(wholeRegister(), storedBefore);
    QCOMPARE(paySheet(), sheetBefore);
}

// A pick that fails half-way chooses nothing: the change refuses as with no
// pick, and neither record takes the other's values.
void TestStaffRegisterWindow::pickCutShortChoosesNothing() {
    Gui g;
    addPayFixture(g);
    const QStringList before = wholeRegister();
    g.clickCell(g.rowOf(kFifteenDays), ColName);
    // The office's rate cannot be read: the pick of a record without a rate
    // of its own fails after the record's first boxes are in.
    db().execute(QStringLiteral("ALTER TABLE tblAccountantInfo RENAME TO tblAccountantInfoGone"));
    g.clickCell(g.rowOf(kThirtyDays), ColName);
    QCOMPARE(g.prompts.messages().size(), 1);
    g.prompts.clear();
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{StaffCommands::NothingChosen});
    QCOMPARE(WindowRegistry::windowState<StaffFormState>().dblSelectedStaffId, 0.0);
    db().execute(QStringLiteral("ALTER TABLE tblAccountantInfoGone RENAME TO tblAccountantInfo"));
    QCOMPARE(wholeRegister(), before);
}

// A post stored in another letter case and listed twice in the scales: the
// synchronisation, the days box and the salary box find the same row.
void TestStaffRegisterWindow::onePostLookupForEveryPath() {
    Gui g;
    addPayFixture(g);
    db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET tPost = ? WHERE nId = ?"),
                 {kAssistant.toUpper(), kFifteenDays});
    db().execute(QStringLiteral("INSERT INTO tbl_SalaryScale (tPost, nSalaryScale) VALUES (?, 1)"),
                 {kAssistant});
    db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET nSalaryScale = 1"));
    frmTalabScaleFix* w = WindowRegistry::show<frmTalabScaleFix>();
    QTest::mouseClick(w->cmdSynchronize, Qt::LeftButton, {}, w->cmdSynchronize->rect().center());
    WindowRegistry::unload<frmTalabScaleFix>();
    QCOMPARE(g.prompts.messages(), QStringList{"Updated Successfully"});
    QCOMPARE(storedNumber("nSalaryScale", kFifteenDays), 10665.0);

    g.press(QStringLiteral("cmdRefresh"));
    g.clickCell(g.rowOf(kFifteenDays), ColName);
    g.setDays(QStringLiteral("30"));
    QCOMPARE(g.find(QStringLiteral("txtsalaryscale"))->text(), QStringLiteral("21330"));
    g.find(QStringLiteral("txtsalaryscale"))->setFocus();
    QCOMPARE(g.find(QStringLiteral("txtsalaryscale"))->text(), QStringLiteral("21330"));
    QCOMPARE(g.find(QStringLiteral("txtNewGrade"))->text(), QStringLiteral("2133"));
}

QTEST_MAIN(TestStaffRegisterWindow)
#include "tst_staffregister_window.moc"
