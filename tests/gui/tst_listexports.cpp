// What the list windows refuse before they list or write anything: an export
// with nobody listed writes no empty statement.
#include "GuiControls.h"
#include "GuiTestEnv.h"
#include "TestRows.h"
#include "tests/staff/RecordingOpener.h"

#include "app/ui/Openers.h"
#include "controls/XPButton.h"
#include "platform/GridSnapshot.h"
#include "platform/Settings.h"
#include "platform/WorkbookOpener.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/WindowRegistry.h"
#include "ration/ui/frmRasanBhuktani.h"
#include "schedules/CodeNumbers.h"

#include <QComboBox>
#include <QDir>
#include <QtTest>

namespace {

void press(QWidget* w, const char* button) {
    QTest::mouseClick(control<XPButton>(w, button), Qt::LeftButton);
}

} // namespace

class TestListExports : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void nothingListedWritesNothing_data();
    void nothingListedWritesNothing();

private:
    QWidget* open(const QString& window, bool month);
    QStringList exported() const;

    std::unique_ptr<GuiTestEnv> m_env;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    RecordingOpener m_opener;
};

void TestListExports::init() {
    m_env = std::make_unique<GuiTestEnv>();
    m_env->upgradeAll();
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_prompts->setStrict(false);
    m_opener.opened.clear();
    WorkbookOpener::setCurrent(&m_opener);
    Settings::setValue(Settings::ExportsFolder, QDir(m_env->dir()).filePath("exports"));
    db().execute("INSERT INTO tbl_DefaultYear (YEARVALUE) VALUES ('2079')");
    // Someone every fetch would list, but for the retirement fund that he
    // does not pay.
    insertStaffRow(1, QStringLiteral("vf=d=lg="), QStringLiteral("k|zf;g"),
                   {{"tEngName", QStringLiteral("Employee 1")},
                    {"Computer_Code", 5001},
                    {"tSanketNo", QStringLiteral("001")},
                    {"nKalyanKista", 100},
                    {"tSpecialKalyanLoan", QStringLiteral("200")},
                    {"homeloankista", 300},
                    {"homeloanbookno", QStringLiteral("1.1")}});
}

void TestListExports::cleanup() {
    WindowRegistry::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WorkbookOpener::setCurrent(nullptr);
    m_prompts.reset();
    m_env.reset();
}

QWidget* TestListExports::open(const QString& window, bool month) {
    // The ration payment is opened from the salary window only.
    if (window == QLatin1String("frmRasanBhuktani"))
        WindowRegistry::show<frmRasanBhuktani>();
    else if (!Openers::openWindow(window))
        qFatal("no opener for %s", qPrintable(window));
    QWidget* w = windowNamed(window);
    if (!w)
        qFatal("%s not shown", qPrintable(window));
    w->activateWindow();
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(w);
    if (month)
        control<QComboBox>(w, "cmbEngMonth")->setCurrentIndex(2);
    return w;
}

QStringList TestListExports::exported() const {
    return QDir(QDir(m_env->dir()).filePath("exports")).entryList(QDir::Files);
}

void TestListExports::nothingListedWritesNothing_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("month");
    QTest::addColumn<bool>("fetchFirst"); // a fetch that lists nobody comes first
    QTest::addColumn<QString>("message");
    const QString nobody = GridSnapshot::nothingListedMessage();
    const char* plain[] = {"frmRasanBhuktani", "frmParishramikKar",  "frmNagarikLaganiKosh",
                           "frmSapatKatti",    "frmNirbrittibharan", "frmKalyanContribution",
                           "frmKalyanKatti",   "frmBisheshRin"};
    for (const char* w : plain)
        QTest::addRow("%s", w) << w << false << false << nobody;
    // These say first that the month is missing.
    for (const char* w : {"frmProvidentFundPhantWari", "frmBimaKatti", "frmHomeLoan"})
        QTest::addRow("%s, a month chosen", w) << w << true << false << nobody;
    QTest::newRow("frmSanketNo") << "frmSanketNo" << false << false
                                 << CodeNumbers::NothingTickedMessage;
    QTest::newRow("frmRasanBhuktani, after its fetch was refused")
        << "frmRasanBhuktani" << false << true << nobody;
}

// Pressed before any fetch, every export says why it has nothing to write,
// in one message, and writes nothing.
void TestListExports::nothingListedWritesNothing() {
    QFETCH(QString, window);
    QFETCH(bool, month);
    QFETCH(bool, fetchFirst);
    QFETCH(QString, message);
    QWidget* w = open(window, month);
    if (fetchFirst) {
        press(w, "cmdjGetEmp");
        QCOMPARE(m_prompts->messages(), QStringList{"Please enter valid month"});
        m_prompts->clear();
    }
    QVERIFY2(m_prompts->messages().isEmpty(), qPrintable(m_prompts->messages().join('|')));
    press(w, "cmdPreview");
    QCOMPARE(m_prompts->messages(), QStringList{message});
    QVERIFY(m_opener.opened.isEmpty());
    QVERIFY(exported().isEmpty());
}

QTEST_MAIN(TestListExports)
#include "tst_listexports.moc"
