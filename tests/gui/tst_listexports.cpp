// What the list windows refuse before they list or write anything: an export
// with nobody listed writes no empty statement, and a fetch reads the year
// and the deposit date as the export does.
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
#include <QLineEdit>
#include <QtTest>

namespace {

const QString YearRule =
    QStringLiteral("The year must be a year of four digits from 2000 to 2083: ");
const QString NoYear =
    QStringLiteral("The year must be a year of four digits from 2000 to 2083; the box is empty.");
const QString DateRule = QStringLiteral(
    "The deposit date must be a day of the Bikram Sambat calendar from 2000 to 2083: ");

void press(QWidget* w, const char* button) {
    QTest::mouseClick(control<XPButton>(w, button), Qt::LeftButton);
}

// A part of the deposit date, as the schedule frames and the welfare header
// name it; none where the window carries no date.
QLineEdit* dateBox(QWidget* w, int index) {
    for (const QString& name :
         {QStringLiteral("txtStartDate(%1)"), QStringLiteral("txtStartDate_%1")})
        if (auto* box = w->findChild<QLineEdit*>(name.arg(index)))
            return box;
    return nullptr;
}

} // namespace

class TestListExports : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void nothingListedWritesNothing_data();
    void nothingListedWritesNothing();
    void fetchReadsYearAndDate_data();
    void fetchReadsYearAndDate();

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

void TestListExports::fetchReadsYearAndDate_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QStringList>("date");
    QTest::addColumn<QString>("wrongBox"); // "date N": its part N; empty: the fetch lists
    QTest::addColumn<QString>("message");
    const QStringList noDate{"", "", ""};
    const char* frames[] = {
        "frmProvidentFundPhantWari", "frmSapatKatti",  "frmNagarikLaganiKosh", "frmBimaKatti",
        "frmKalyanContribution",     "frmKalyanKatti", "frmBisheshRin",        "frmHomeLoan"};
    for (const char* w : frames) {
        // The fund's and the citizen fund's fetches ask for a month first, the
        // home loan's export too.
        const bool month = QByteArray(w) == "frmProvidentFundPhantWari" ||
                           QByteArray(w) == "frmNagarikLaganiKosh" ||
                           QByteArray(w) == "frmHomeLoan";
        QTest::addRow("%s, exponent", w)
            << w << month << "1e99" << noDate << "txt_Year" << YearRule + "\"1e99\".";
        QTest::addRow("%s, letters", w)
            << w << month << "20x7" << noDate << "txt_Year" << YearRule + "\"20x7\".";
    }
    // Where the sheet prints a year it may not be empty; elsewhere an empty
    // box is no year, not a wrong one.
    QTest::newRow("frmHomeLoan, empty year")
        << "frmHomeLoan" << true << "" << noDate << "txt_Year" << NoYear;
    QTest::newRow("frmBimaKatti, empty year")
        << "frmBimaKatti" << false << "" << noDate << "txt_Year" << NoYear;
    QTest::newRow("frmKalyanKatti, empty year") << "frmKalyanKatti" << false << "" << noDate << ""
                                                << "";
    QTest::newRow("frmSapatKatti, empty year") << "frmSapatKatti" << false << "" << noDate << ""
                                               << "";
    // The deposit date, printed or not, is read the same way.
    QTest::newRow("frmProvidentFundPhantWari, date")
        << "frmProvidentFundPhantWari" << true << "2079" << QStringList{"2081", "13", "01"}
        << "date 1" << DateRule + "\"2081/13/01\".";
    QTest::newRow("frmBimaKatti, date")
        << "frmBimaKatti" << false << "2079" << QStringList{"20x1", "01", "01"} << "date 0"
        << DateRule + "\"20x1/01/01\".";
    QTest::newRow("frmKalyanKatti, date")
        << "frmKalyanKatti" << false << "2079" << QStringList{"2081", "01", "40"} << "date 2"
        << DateRule + "\"2081/01/40\".";
    QTest::newRow("frmHomeLoan, a real date")
        << "frmHomeLoan" << false << "2079" << QStringList{"2081", "01", "31"} << ""
        << "";
}

// A fetch reads the year box and the deposit date as its export does: what
// cannot be used is refused by name with the focus on its box, nothing is
// listed, and the export then refuses it the same way.
void TestListExports::fetchReadsYearAndDate() {
    QFETCH(QString, window);
    QFETCH(bool, month);
    QFETCH(QString, year);
    QFETCH(QStringList, date);
    QFETCH(QString, wrongBox);
    QFETCH(QString, message);
    QWidget* w = open(window, month);
    if (auto* office = w->findChild<QLineEdit*>(QStringLiteral("txtKaryalayaCode")))
        office->setText(QStringLiteral("12"));
    if (auto* bank = w->findChild<QComboBox*>(QStringLiteral("cmbBankName")))
        bank->setCurrentIndex(0);
    control<QLineEdit>(w, "txt_Year")->setText(year);
    // The citizen fund carries no date.
    for (int i = 0; i < 3; ++i)
        if (QLineEdit* box = dateBox(w, i))
            box->setText(date.at(i));
        else
            QVERIFY(date.at(i).isEmpty());
    m_prompts->clear();
    press(w, "cmdjGetEmp");
    FlexGrid* g = control<FlexGrid>(w, "MSFlexGrid1");
    // The serial leads the row, after the tick mark where the rows are ticked.
    const int serial = window == QLatin1String("frmKalyanContribution") ? 1 : 0;
    if (wrongBox.isEmpty()) {
        QVERIFY2(m_prompts->messages().isEmpty(), qPrintable(m_prompts->messages().join('|')));
        QCOMPARE(g->textMatrix(1, serial), QStringLiteral("1"));
        return;
    }
    QCOMPARE(m_prompts->messages(), QStringList{message});
    QVERIFY(wrongBox == QLatin1String("txt_Year")
                ? control<QLineEdit>(w, wrongBox)->hasFocus()
                : dateBox(w, wrongBox.back().digitValue())->hasFocus());
    QCOMPARE(g->rows(), 2);
    QVERIFY(g->textMatrix(1, serial).isEmpty());

    m_prompts->clear();
    press(w, "cmdPreview");
    QCOMPARE(m_prompts->messages(), QStringList{message});
    QVERIFY(exported().isEmpty());
}

QTEST_MAIN(TestListExports)
#include "tst_listexports.moc"
