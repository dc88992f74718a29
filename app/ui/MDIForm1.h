#pragma once

#include "app/Maintenance.h"

#include <QMainWindow>
#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QStatusBar;
class QToolBar;

// The main window: its menus and toolbar open every other window; its status
// bar shows the user and the login date; it locks, and exits with a backup.
class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    MDIForm1();
    // Status bar, schema upgrade, closing of the login window; every failing
    // step is skipped.
    void load();
    // The login's decision: "Refresh Data" follows the user, "Days Controller"
    // is shown only to the administrator and otherwise stays as designed.
    void setAdministratorEntries(bool administrator);

    // Copies the database into the backup folder, then beeps. Throws a Failure.
    void BackupCopy();

    QMdiArea* mdiArea;
    QToolBar* Toolbar1;
    QStatusBar* StatusBar1;
    QLabel* Panel1;
    QLabel* Panel2;

    QMenu* mnuSetup;
    QMenu* submnuReportSheets;
    QMenu* mnuTools;
    QMenu* submnuOptions;
    QMenu* submnuUtilities;
    QAction* submnurefreshdata;
    QAction* submnuDaysController;
    QAction* submnuapplythirty;
    QAction* submnuapplyannual;

    // The toolbar's buttons by index, 1 to 13.
    QAction* toolbarButton(int index) const;
    void Toolbar1_ButtonClick(int index);

protected:
    QMenu* createPopupMenu() override;

private:
    QAction* entry(QWidget* menu, const char* name, const QString& caption,
                   std::function<void()> action);
    QAction* opener(QWidget* menu, const char* name, const QString& caption, const QString& window);
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();

    void lock();
    void exitWithBackup();
    void showDayRuleMarks();
    void refreshData();
    void createShortcut();
    void startCalculator();
    void startCharacterMap();
    void gradeScaleCheck();

    Maintenance::DayRuleMarks m_dayRule;
    QList<QAction*> m_buttons;
};
