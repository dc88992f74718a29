/*
 * The main window, whose menus, toolbar and status bar are built in the constructor. Most entries
 * run inside guarded, calling Maintenance or opening a window by name through Openers. load()
 * fills the status panels, runs the pending login upgrade and unloads the login window.
 * setAdministratorEntries shows the administrator-only entries. The handlers share m_dayRule,
 * whose marks showDayRuleMarks copies to the two checkable day-rule entries, and m_buttons, the
 * toolbar's actions by index. Lock and Exit leave through WindowRegistry and ProgramEnd.
 */
#include "app/ui/MDIForm1.h"

#include "app/StatusBarText.h"
#include "app/ui/Openers.h"
#include "app/ui/ProgramEnd.h"
#include "app/ui/ToolbarIcons.h"
#include "app/ui/frmLogon.h"
#include "controls/VbColor.h"
#include "platform/BsDateConverter.h"
#include "platform/Failure.h"
#include "platform/Programs.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowRegistry.h"
#include "store/SchemaUpgrade.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QEventLoopLocker>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTime>
#include <QToolBar>
#include <exception>

namespace {

// The toolbar's buttons by index 1 to 13, with the window each shows.
struct ToolbarButton {
    const char* caption;
    const char* window;
};
// Button index minus one selects the entry; the last three have no window and are handled by the
// switch in Toolbar1_ButtonClick.
constexpr ToolbarButton toolbarButtons[] = {
    {"Information", "frmPersonalSalaryCriteria"}, // after the grade-scale check
    {"Nirbrittibharan", "frmNirbrittibharan"},
    {"Salary Bharpai", "frmTolvanemark"},
    {"Provident Fund", "frmProvidentFundPhantWari"},
    {"Citizenship Fund", "frmNagarikLaganiKosh"},
    {"Kar Katti", "frmParishramikKar"},
    {"Sapati Katti", "frmSapatKatti"},
    {"Kalyan Katti", "frmKalyanKatti"},
    {"Bishesh Kalyan", "frmBisheshRin"},
    {"Home Loan", "frmHomeLoan"},
    {"Tools", nullptr},
    {"Lock", nullptr},
    {"Exit", nullptr},
};

void information(const QString& text) {
    prompts().message(text, Prompts::Icon::Information);
}

} // namespace

MDIForm1::MDIForm1() {
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Tolvanemark Developer"));
    // Opens maximised; where nothing maximises it (no window manager), it still
    // fills the screen.
    if (const QScreen* screen = QApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);

    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(vbColor(0x8000000A));
    setCentralWidget(mdiArea);
    // The registry is given the area before any entry that opens a window exists.
    WindowRegistry::setMdiArea(mdiArea);

    buildMenus();
    buildToolbar();
    buildStatusBar();
}

void MDIForm1::load() {
    QString today;
    // A failing date conversion leaves today empty, so the date panel stays blank while the user
    // panel is still filled.
    try {
        today = BsDateConverter::TodayBs();
    } catch (...) {
    }
    Panel1->setText(StatusBarText::userPanel(shared().strUserName));
    if (!today.isEmpty())
        Panel2->setText(
            StatusBarText::datePanel(today, StatusBarText::timeText(QTime::currentTime())));
    // A failing upgrade is swallowed, and the window still loads and unloads the login window.
    try {
        SchemaUpgrade::RunPendingLoginUpgrade(db());
    } catch (...) {
    }
    WindowRegistry::unload<frmLogon>();
}

void MDIForm1::setAdministratorEntries(bool administrator) {
    // Refresh Data follows the flag both ways.
    submnurefreshdata->setVisible(administrator);
    // Days Controller is built hidden and is only ever shown here, never hidden again.
    if (administrator)
        submnuDaysController->setVisible(true);
}

QAction* MDIForm1::entry(QWidget* menu, const char* name, const QString& caption,
                         std::function<void()> action) {
    auto* a = new QAction(caption, this);
    a->setObjectName(QLatin1String(name));
    menu->addAction(a);
    // The action is moved into the slot, and the connection's context is this, so the slot ends
    // with the window.
    connect(a, &QAction::triggered, this, [action = std::move(action)] { action(); });
    return a;
}

QAction* MDIForm1::opener(QWidget* menu, const char* name, const QString& caption,
                          const QString& window) {
    // The window name is captured by value, so it outlives the caller's text.
    return entry(menu, name, caption, [window] { guarded([&] { Openers::openWindow(window); }); });
}

void MDIForm1::buildMenus() {
    QMenuBar* bar = menuBar();
    auto submenu = [this](QWidget* parent, const char* name, const QString& caption) {
        auto* m = new QMenu(caption, parent);
        m->setObjectName(QLatin1String(name));
        // The name is set on both the menu and its action, so either can be found by name.
        m->menuAction()->setObjectName(QLatin1String(name));
        parent->addAction(m->menuAction());
        return m;
    };

    mnuSetup = submenu(bar, "mnuSetup", QStringLiteral("Setup"));
    opener(mnuSetup, "submnuSalaryScaleFix", QStringLiteral("Salary Scale Fix          Setup"),
           QStringLiteral("frmTalabScaleFix"));
    opener(mnuSetup, "submnugrdsclfix", QStringLiteral("Grade Scale Fix"),
           QStringLiteral("frmGradeFix"));
    opener(mnuSetup, "submnuUnitSetup", QStringLiteral("Unit Setup"),
           QStringLiteral("frmUnitInformation"))
        ->setVisible(false);
    opener(mnuSetup, "submnuUserSetup", QStringLiteral("User Setup"),
           QStringLiteral("frmUserSetup"));
    opener(mnuSetup, "submnuBranchInformation", QStringLiteral("Branch Information"),
           QStringLiteral("frmUnitInformation"));
    opener(mnuSetup, "submnurahat", QStringLiteral("Rahat Information"),
           QStringLiteral("frmRahatMaster"));
    opener(mnuSetup, "mnusanketno", QStringLiteral("Sanket Number"), QStringLiteral("frmSanketNo"));
    opener(mnuSetup, "submnurationinfo", QStringLiteral("Ration Information"),
           QStringLiteral("frmRationMaster"));

    submnuReportSheets = submenu(bar, "submnuReportSheets", QStringLiteral("Report Sheets"));
    opener(submnuReportSheets, "submnuSalaryBharpaiFormat", QStringLiteral("Salary Bharpai Format"),
           QStringLiteral("frmTolvanemark"));
    opener(submnuReportSheets, "submnuRasanSamet", QStringLiteral("Salary Rasan Samet"),
           QStringLiteral("frmRasanSametTalab"))
        ->setVisible(false);

    opener(bar, "mnuProvidentFundPhantWari", QStringLiteral("View Provident Fund Phantwari"),
           QStringLiteral("frmProvidentFundPhantWari"));
    opener(bar, "mnuNagarikLaganiKosh", QStringLiteral("View Nagarik Lagani Kosh Phantwari"),
           QStringLiteral("frmNagarikLaganiKosh"));
    opener(bar, "mnucontributiondeposit", QStringLiteral("Contribution Deposit"),
           QStringLiteral("frmKalyanContribution"));
    opener(bar, "mnuBimaKatti", QStringLiteral("Bima Katti"), QStringLiteral("frmBimaKatti"));
    opener(bar, "submnuViewHistory", QStringLiteral("View History"),
           QStringLiteral("frmSalaryRecords"));

    mnuTools = submenu(bar, "mnuTools", QStringLiteral("Tools"));
    submnuOptions = submenu(mnuTools, "submnuOptions", QStringLiteral("Options"));
    opener(submnuOptions, "submnuPageSumSettings", QStringLiteral("Page Sum Settings"),
           QStringLiteral("frmOptionPageSum"))
        ->setVisible(false);
    opener(submnuOptions, "sumbnuAccountant", QStringLiteral("Accountant/Office Information"),
           QStringLiteral("frmaccountantInfo"));
    entry(submnuOptions, "submnucreateshortcut", QStringLiteral("Create Software Shortcut"),
          [this] { createShortcut(); });
    // Built hidden; only setAdministratorEntries(true) shows it.
    submnuDaysController =
        entry(submnuOptions, "submnuDaysController", QStringLiteral("Days Controller"), [] {
            guarded([] {
                Maintenance::daysController(db());
                information(QStringLiteral("Days Refreshed"));
            });
        });
    submnuDaysController->setVisible(false);
    submnuapplythirty =
        entry(submnuOptions, "submnuapplythirty", QStringLiteral("Apply 30 Days Rule"), [this] {
            // Qt flips a checkable action's check on each trigger. Calling showDayRuleMarks
            // afterwards, even when the store failed, sets both checks back to m_dayRule.
            guarded([this] { Maintenance::applyThirtyDaysRule(db(), m_dayRule); });
            showDayRuleMarks();
        });
    submnuapplyannual =
        entry(submnuOptions, "submnuapplyannual", QStringLiteral("Apply 365 Days Rule"), [this] {
            guarded([this] { Maintenance::applyAnnualRule(db(), m_dayRule); });
            showDayRuleMarks();
        });
    submnuapplythirty->setCheckable(true);
    submnuapplyannual->setCheckable(true);
    opener(submnuOptions, "mnuTaxSetting", QStringLiteral("Tax Setting"),
           QStringLiteral("frmTaxSetting"));

    submnuUtilities = submenu(mnuTools, "submnuUtilities", QStringLiteral("Utilities"));
    entry(submnuUtilities, "submnucharmap", QStringLiteral("Character Map"),
          [this] { startCharacterMap(); });
    entry(submnuUtilities, "submnucalculator", QStringLiteral("Calculator"),
          [this] { startCalculator(); });
    opener(submnuUtilities, "submnudateconvert", QStringLiteral("Date Convert"),
           QStringLiteral("frm_DateConvert"));
    submnurefreshdata = entry(submnuUtilities, "submnurefreshdata", QStringLiteral("Refresh Data"),
                              [this] { refreshData(); });
    entry(submnuUtilities, "submnurefreshrationdays", QStringLiteral("Refresh Ration Days"), [] {
        guarded([] {
            Maintenance::refreshRationDays(db());
            prompts().message(QStringLiteral("Ration Days Refreshed"));
        });
    });
    entry(submnuUtilities, "submnuRefreshBima", QStringLiteral("Refresh Bima Amount"), [] {
        guarded([] {
            Maintenance::refreshBimaAmount(db());
            information(QStringLiteral("Bima Refreshed"));
        });
    });
    entry(submnuUtilities, "submnurefreshbhattadays", QStringLiteral("Refresh Bhatta Days"), [] {
        guarded([] {
            Maintenance::refreshBhattaDays(db());
            prompts().message(QStringLiteral("Bhatta Days Refreshed"));
        });
    });
    // Hidden; the backup is reached through the toolbar's Exit button.
    entry(mnuTools, "submnuBackupDatabase", QStringLiteral("Backup Database"), [this] {
        guarded([this] { BackupCopy(); });
    })->setVisible(false);

    // Unlike the toolbar's Exit, this unloads the window without taking a backup.
    entry(bar, "mnuexit", QStringLiteral("Exit"), [] { WindowRegistry::unload<MDIForm1>(); });
}

void MDIForm1::buildToolbar() {
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Toolbar1->setIconSize(QSize(48, 48));
    Toolbar1->setFixedHeight(Twips::toPixels(2190));
    addToolBar(Qt::TopToolBarArea, Toolbar1);

    // The indexes 1 to 13 match the 13 entries of toolbarButtons. Each index is stored as the
    // action's data and captured for its click.
    for (int index = 1; index <= 13; ++index) {
        auto* a = new QAction(ToolbarIcons::icon(index),
                              QLatin1String(toolbarButtons[index - 1].caption), this);
        a->setObjectName(QStringLiteral("Toolbar1Button%1").arg(index));
        a->setData(index);
        Toolbar1->addAction(a);
        connect(a, &QAction::triggered, this, [this, index] { Toolbar1_ButtonClick(index); });
        m_buttons << a;
    }
}

void MDIForm1::buildStatusBar() {
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(Twips::toPixels(420));
    StatusBar1->setSizeGripEnabled(false);
    setStatusBar(StatusBar1);
    const QFont font = LegacyFont::font(QStringLiteral("Times New Roman"), 9.75, true);
    auto panel = [&](const char* name) {
        auto* l = new QLabel(StatusBar1);
        l->setObjectName(QLatin1String(name));
        l->setFont(font);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return l;
    };
    Panel1 = panel("Panel1");
    Panel2 = panel("Panel2");
    Panel1->setMinimumWidth(260);
    StatusBar1->addWidget(Panel1);
    StatusBar1->addWidget(Panel2, 1);
}

QMenu* MDIForm1::createPopupMenu() {
    return nullptr; // the toolbar stays where it is
}

QAction* MDIForm1::toolbarButton(int index) const {
    // Indexes are 1-based, and anything out of range gives null.
    return index >= 1 && index <= m_buttons.size() ? m_buttons.at(index - 1) : nullptr;
}

void MDIForm1::Toolbar1_ButtonClick(int index) {
    switch (index) {
    // Information opens only after the grade-scale check passes.
    case 1:
        gradeScaleCheck();
        break;
    case 11:
        mnuTools->popup(QCursor::pos());
        break;
    case 12:
        lock();
        break;
    case 13:
        exitWithBackup();
        break;
    default:
        // The range check keeps the window-less entries 11 to 13 out of this lookup.
        if (index >= 2 && index <= 10)
            guarded([&] { Openers::openWindow(QLatin1String(toolbarButtons[index - 1].window)); });
        break;
    }
}

void MDIForm1::gradeScaleCheck() {
    guarded([] {
        const QString mistake = Maintenance::gradeScaleMistake(db());
        if (!mistake.isEmpty()) {
            prompts().message(mistake);
            return;
        }
        // Reached only when no mistake was found.
        Openers::openWindow(QLatin1String(toolbarButtons[0].window));
    });
}

void MDIForm1::lock() {
    // Between the main window's close and the login's show no window is open.
    QEventLoopLocker keepRunning;
    // When the unload is refused, the main window stays, the login is not shown and the locker is
    // released on return.
    if (!WindowRegistry::unload<MDIForm1>())
        return;
    WindowRegistry::show<frmLogon>();
}

void MDIForm1::BackupCopy() {
    Maintenance::backupCopy(db());
    // The beep follows only a completed copy, since a failing backupCopy throws first.
    QApplication::beep();
}

void MDIForm1::exitWithBackup() {
    // A backup that fails is reported and the program stays, so nothing is lost
    // by leaving without one.
    if (guarded([this] { BackupCopy(); }))
        ProgramEnd::now();
}

void MDIForm1::showDayRuleMarks() {
    submnuapplythirty->setChecked(m_dayRule.thirty);
    submnuapplyannual->setChecked(m_dayRule.annual);
}

void MDIForm1::refreshData() {
    guarded([] {
        const Maintenance::RefreshOutcome out = Maintenance::refreshData(db());
        if (out.ok) {
            information(out.message);
            return;
        }
        prompts().message(out.message);
        // The "Try Again" prompt is a second message, shown after the failure's own text.
        if (out.tryAgain)
            prompts().message(QStringLiteral("Try Again"));
    });
}

void MDIForm1::createShortcut() {
    guarded([] {
        // The launcher's picture is the login window's, put where the user's
        // desktop looks for pictures; a launcher without one still starts.
        const QString icons =
            QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                .filePath(QStringLiteral("icons"));
        QString icon = QDir(icons).filePath(QStringLiteral("tolvanemark.png"));
        // If the folder cannot be made or the picture cannot be saved, the path is cleared and the
        // launcher is written with no Icon line.
        if (!QDir().mkpath(icons) || !ToolbarIcons::loginPicture(128).save(icon, "PNG"))
            icon.clear();
        Maintenance::createShortcut(
            QCoreApplication::applicationFilePath(),
            QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), icon);
        information(QStringLiteral("Shortcut Created Successfully"));
    });
}

void MDIForm1::startCalculator() {
    // A calculator that cannot be started is passed over in silence.
    Programs::startCalculator();
}

void MDIForm1::startCharacterMap() {
    const QString program = Programs::characterMap();
    // An empty program name means none was found or configured, so the user is told which setting
    // to fill in.
    if (program.isEmpty()) {
        prompts().message(QStringLiteral("No character map program was found. Name one as "
                                         "Programs/CharacterMap in Tolvanemark.conf."));
        return;
    }
    // A QProcess object is used rather than the static call, so that errorString can report why a
    // detached start failed.
    QProcess process;
    process.setProgram(program);
    if (!process.startDetached())
        prompts().message(QStringLiteral("The character map \"%1\" could not be started: %2")
                              .arg(program, process.errorString()));
}
