// What a user is shown when an export or the database fails: every such text
// ends in the one numbered form "… (error N)", whichever window shows it; and
// a workbook that was written but that no program could open is no failure.
#include "GuiControls.h"
#include "GuiTestEnv.h"
#include "ProgramTemplates.h"
#include "TestRows.h"
#include "tests/staff/RecordingOpener.h"

#include "app/ui/Openers.h"
#include "controls/XPButton.h"
#include "platform/Db.h"
#include "platform/Settings.h"
#include "platform/WorkbookOpener.h"
#include "platform/ui/DesktopWorkbookOpener.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/WindowRegistry.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

namespace {

// Each test builds its own fixture. It is a test environment with every upgrade applied, prompts
// recorded, workbook openings going to the recorder, exports sent to an "exports" folder in the
// environment's directory, and one staff row, so each window has a row to export.
struct Fixture {
    GuiTestEnv env;
    ScriptedPrompts prompts;
    RecordingOpener recorder;
    Fixture() {
        env.upgradeAll();
        prompts.setStrict(false);
        WorkbookOpener::setCurrent(&recorder);
        Settings::setValue(Settings::ExportsFolder, QDir(env.dir()).filePath("exports"));
        insertStaffRow(1, QStringLiteral("vf=d=lg="), QStringLiteral("k|zf;g"),
                       {{"tEngName", QStringLiteral("Employee 1")},
                        {"Computer_Code", 5001},
                        {"tSanketNo", QStringLiteral("001")},
                        {"nKalyanKista", 100},
                        {"tSpecialKalyanLoan", QStringLiteral("200")},
                        {"homeloankista", 300},
                        {"homeloanbookno", QStringLiteral("1.1")},
                        {"nNirbrittibharan", 1500}});
    }
    ~Fixture() {
        WindowRegistry::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The destructor body runs before the members are destroyed, so the recorder stops being
        // the current opener while it still exists.
        WorkbookOpener::setCurrent(nullptr);
    }
    // Opens the window ready to export: a month, the deposit's office and
    // bank chosen, and the list fetched (the code numbers so ticked).
    QWidget* open(const QString& window) {
        // qFatal ends the whole test run for an unknown window name, not just one data row.
        if (!Openers::openWindow(window))
            qFatal("no opener for %s", qPrintable(window));
        QWidget* w = windowNamed(window);
        // Each control is set only when the window has it, so the same routine serves windows
        // without a month, office, bank or fetch control.
        if (auto* month = w->findChild<QComboBox*>(QStringLiteral("cmbEngMonth")))
            month->setCurrentIndex(0);
        if (auto* office = w->findChild<QLineEdit*>(QStringLiteral("txtKaryalayaCode")))
            office->setText(QStringLiteral("12"));
        if (auto* bank = w->findChild<QComboBox*>(QStringLiteral("cmbBankName")))
            bank->setCurrentIndex(0);
        if (auto* fetch = w->findChild<XPButton*>(QStringLiteral("cmdjGetEmp")))
            QTest::mouseClick(fetch, Qt::LeftButton);
        return w;
    }
    // Presses the window's export button; the messages it shows.
    QStringList exportFrom(QWidget* window) {
        // Cleared first, so the returned list holds only this export's messages.
        prompts.clear();
        QTest::mouseClick(control<XPButton>(window, "cmdPreview"), Qt::LeftButton);
        return prompts.messages();
    }
    QStringList exportFrom(const QString& window) { return exportFrom(open(window)); }
};

// TemplateMissing makes the template unavailable. FolderNotCreatable puts the exports folder under
// a plain file, where no folder can be made.
enum class Cause { TemplateMissing, FolderNotCreatable };

} // namespace

// Needed for QTest::addColumn<Cause> and QFETCH to carry the enum.
Q_DECLARE_METATYPE(Cause)

class TestFailureTexts : public QObject {
    Q_OBJECT
private slots:
    void exportFailures_data();
    void exportFailures();
    void databaseBusy();
    void exportedButNotOpened();
};

void TestFailureTexts::exportFailures_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<Cause>("failure");
    QTest::addColumn<int>("number");
    // Ten windows and two causes give twenty rows, each with the number its cause's message must
    // end in.
    const char* windows[] = {"frmProvidentFundPhantWari",
                             "frmSapatKatti",
                             "frmNagarikLaganiKosh",
                             "frmBimaKatti",
                             "frmSanketNo",
                             "frmKalyanContribution",
                             "frmKalyanKatti",
                             "frmBisheshRin",
                             "frmHomeLoan",
                             "frmNirbrittibharan"};
    for (const char* w : windows)
        QTest::addRow("%s, template missing", w) << w << Cause::TemplateMissing << 30002;
    for (const char* w : windows)
        QTest::addRow("%s, folder not creatable", w) << w << Cause::FolderNotCreatable << 30030;
}

void TestFailureTexts::exportFailures() {
    QFETCH(QString, window);
    QFETCH(Cause, failure);
    QFETCH(int, number);
    Fixture f;
    // Held in a unique_ptr so the object lives to the end of the test, through the export.
    std::unique_ptr<ProgramTemplates> none;
    if (failure == Cause::TemplateMissing) {
        // Neither the program nor the data folder has the template.
        none = std::make_unique<ProgramTemplates>();
    } else {
        // An empty regular file; the path "plain/exports" cannot be created because "plain" is not
        // a folder.
        QFile file(QDir(f.env.dir()).filePath(QStringLiteral("plain")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        Settings::setValue(Settings::ExportsFolder, file.fileName() + QStringLiteral("/exports"));
    }
    const QStringList shown = f.exportFrom(window);
    QCOMPARE(shown.size(), 1);
    // For the first cause the text must end in ". (error 30002)".
    QVERIFY2(shown.first().endsWith(QStringLiteral(". (error %1)").arg(number)),
             qPrintable(shown.first()));
    // A failed export opens no workbook.
    QVERIFY(f.recorder.opened.isEmpty());
}

// A database another program holds locked: the window's failure carries
// SQLite's code for it.
void TestFailureTexts::databaseBusy() {
    // With a 100 ms busy timeout the blocked export fails quickly; the timeout is set back to 5000
    // afterwards.
    Db::setBusyTimeout(100);
    Fixture f;
    QWidget* w = f.open(QStringLiteral("frmProvidentFundPhantWari"));
    std::unique_ptr<Db> other = Db::open(f.env.dbPath(), Settings::databasePassword());
    // A second connection takes an exclusive lock and holds it until the ROLLBACK after the
    // export.
    other->execute(QStringLiteral("BEGIN EXCLUSIVE"));
    const QStringList shown = f.exportFrom(w);
    other->execute(QStringLiteral("ROLLBACK"));
    Db::setBusyTimeout(5000);
    QVERIFY2(shown.size() == 1, qPrintable(shown.join('\n')));
    // Anchored at the end, so the number must close the text.
    static const QRegularExpression numbered(QStringLiteral(" \\(error 5\\)$"));
    QVERIFY2(numbered.match(shown.first()).hasMatch(), qPrintable(shown.first()));
}

void TestFailureTexts::exportedButNotOpened() {
    Fixture f;
    QStringList launched;
    // The launch function records the path and returns false, so no program opens the workbook.
    DesktopWorkbookOpener desktop([&](const QUrl& url) {
        launched << url.toLocalFile();
        return false;
    });
    WorkbookOpener::setCurrent(&desktop);
    f.exportFrom(QStringLiteral("frmBisheshRin"));
    QCOMPARE(launched.size(), 1);
    QVERIFY(QFile::exists(launched.first()));
    // One information prompt, not an error, giving the path with native separators.
    QCOMPARE(f.prompts.shown().size(), 1);
    const ScriptedPrompts::Shown& said = f.prompts.shown().first();
    QCOMPARE(said.icon, Prompts::Icon::Information);
    QCOMPARE(said.text, QStringLiteral("The workbook is saved as \"%1\"; no spreadsheet program "
                                       "could open it.")
                            .arg(QDir::toNativeSeparators(launched.first())));
}

QTEST_MAIN(TestFailureTexts)
#include "tst_failuretexts.moc"
