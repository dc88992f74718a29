// The first windows a new office sees, on a 1366x768 screen with the fallback
// font (the legacy fonts are not installed here): every caption shows whole, no
// control lies on its neighbour, and the staff register fits the screen. Set TM_GRAB_DIR to keep a
// picture of each.
#include "GuiControls.h"
#include "GuiTestEnv.h"
#include "TestRows.h"
#include "platform/ui/DataStore.h"

#include "app/Users.h"
#include "app/ui/MDIForm1.h"
#include "app/ui/Openers.h"
#include "app/ui/ProgramEnd.h"
#include "app/ui/frmChangePassword.h"
#include "app/ui/frmLogon.h"
#include "app/ui/frmUserSetup.h"
#include "controls/XPButton.h"
#include "office/ui/frmUnitInformation.h"
#include "office/ui/frmaccountantInfo.h"
#include "platform/InstanceLock.h"
#include "platform/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/WindowRegistry.h"
#include "staff/ui/frmPersonalSalaryCriteria.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>

namespace {

// A control another one lies on entirely (a cancel button under a visible
// button) is not seen.
bool covered(QWidget* w) {
    QWidget* parent = w->parentWidget();
    if (!parent)
        return false;
    const QRect r = w->geometry();
    for (const QPoint& p : {r.topLeft(), r.bottomRight(), r.center()}) {
        QWidget* top = parent->childAt(p);
        if (top == w || (top && w->isAncestorOf(top)))
            return false;
    }
    return true;
}

// What a control shows and how wide that is in its font, or an empty text.
struct Caption {
    QString text;
    int needed = 0;
    int width = 0;
};

Caption captionOf(QWidget* w) {
    const QFontMetrics fm(w->font());
    if (auto* l = qobject_cast<QLabel*>(w)) {
        const QString t =
            l->textFormat() == Qt::PlainText ? l->text() : TextFit::withoutMnemonic(l->text());
        if (l->wordWrap()) {
            const QRect r = fm.boundingRect(l->contentsRect(), Qt::TextWordWrap, t);
            // Wrapped: it fits when the wrapped lines fit the label's height.
            return {t, r.height() <= l->contentsRect().height() + 2 ? 0 : r.height(),
                    l->contentsRect().height()};
        }
        return {t, fm.horizontalAdvance(t), l->contentsRect().width()};
    }
    if (auto* b = qobject_cast<XPButton*>(w)) {
        const QString t = TextFit::withoutMnemonic(b->caption());
        return {t, fm.horizontalAdvance(t), b->width() - 2};
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        const QString t = TextFit::withoutMnemonic(b->text());
        int needed = fm.horizontalAdvance(t) + 6;
        // A check or option box needs the room its style gives it.
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
            needed =
                std::max(fm.horizontalAdvance(t) +
                             b->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) +
                             b->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b),
                         b->sizeHint().width());
        return {t, needed, b->width()};
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        const QString t = TextFit::withoutMnemonic(g->title());
        return {t, fm.horizontalAdvance(t) + 8, g->width()};
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // The text a box holds shows whole, as the year "2083" must.
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
        const QRect contents = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
        const QMargins m = e->textMargins();
        // The box's own margin of 2 on each side, and room for the caret.
        return {e->text(), fm.horizontalAdvance(e->text()) + 4 + 1,
                contents.width() - m.left() - m.right()};
    }
    return {};
}

// Every shown column heading of the window's grids that its column cuts: the
// heading needs its text and the header's margins, and the room the header
// itself asks for it.
QStringList clippedHeadings(QWidget* window) {
    QStringList clipped;
    for (FlexGrid* g : window->findChildren<FlexGrid*>()) {
        if (!g->isVisibleTo(window))
            continue;
        QHeaderView* top = g->view()->horizontalHeader();
        const int margin = top->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, top);
        for (int c = 0; c < g->cols(); ++c) {
            const QString t = g->textMatrix(0, c);
            const int width = g->cellRect(0, c).width();
            if (t.isEmpty() || width == 0)
                continue;
            int needed = QFontMetrics(g->cellFont(0, c)).horizontalAdvance(t) + 2 * margin;
            if (c >= g->fixedCols())
                needed = std::max(needed, top->sectionSizeHint(c - g->fixedCols()));
            if (needed > width)
                clipped << QStringLiteral("%1 column %2 \"%3\" needs %4, has %5")
                               .arg(g->objectName())
                               .arg(c)
                               .arg(t)
                               .arg(needed)
                               .arg(width);
        }
    }
    return clipped;
}

// Every visible caption of the window that its control cuts.
QStringList clippedCaptions(QWidget* window) {
    QStringList clipped;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(window) || covered(w))
            continue;
        // The grid's own header parts are not captions of the window.
        if (qobject_cast<QTableView*>(w->parentWidget()) ||
            (w->parentWidget() && w->parentWidget()->parentWidget() &&
             qobject_cast<QTableView*>(w->parentWidget()->parentWidget())))
            continue;
        const Caption c = captionOf(w);
        if (c.text.isEmpty() || c.needed <= c.width)
            continue;
        clipped << QStringLiteral("%1 \"%2\" needs %3, has %4")
                       .arg(w->objectName(), c.text)
                       .arg(c.needed)
                       .arg(c.width);
    }
    return clipped;
}

// Every pair of a window's controls placed side by side where a check or
// option box, or the caption of a label, lies on its neighbour: the one under
// it is hidden and a click there goes to the wrong control.
QStringList overlapping(QWidget* window) {
    QStringList found;
    for (QWidget* parent : window->findChildren<QWidget*>()) {
        if (parent->layout() || qobject_cast<QTableView*>(parent) ||
            qobject_cast<QAbstractButton*>(parent) || qobject_cast<QLineEdit*>(parent))
            continue;
        QList<QWidget*> placed;
        for (QObject* o : parent->children())
            if (auto* w = qobject_cast<QWidget*>(o);
                w && !w->isWindow() && w->isVisibleTo(window) && !covered(w))
                placed << w;
        for (QWidget* w : placed) {
            QRect r = w->geometry();
            if (auto* l = qobject_cast<QLabel*>(w)) {
                // A label's own box may be wider than its words.
                const Caption c = captionOf(l);
                if (c.text.isEmpty() || l->wordWrap())
                    continue;
                r.setWidth(std::min(r.width(), c.needed + l->width() - l->contentsRect().width()));
            } else if (!qobject_cast<QCheckBox*>(w) && !qobject_cast<QRadioButton*>(w)) {
                continue;
            }
            for (QWidget* other : placed)
                if (other != w && r.intersects(other->geometry()))
                    found << QStringLiteral("%1 lies on %2")
                                 .arg(w->objectName(), other->objectName());
        }
    }
    return found;
}

// Every text of the given grid column that its cell cuts.
QStringList clippedCells(FlexGrid* g, int column) {
    QStringList clipped;
    const int width = g->cellRect(0, column).width();
    for (int r = g->fixedRows(); r < g->rows(); ++r) {
        const QString t = g->textMatrix(r, column);
        const int needed = QFontMetrics(g->cellFont(r, column)).horizontalAdvance(t) + 6;
        if (!t.isEmpty() && needed > width)
            clipped << QStringLiteral("%1 row %2 \"%3\" needs %4, has %5")
                           .arg(g->objectName())
                           .arg(r)
                           .arg(t)
                           .arg(needed)
                           .arg(width);
    }
    return clipped;
}

void grab(QWidget* w, const QString& name) {
    const QByteArray dir = qgetenv("TM_GRAB_DIR");
    if (dir.isEmpty())
        return;
    QWidget* top = w->window();
    top->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name + QStringLiteral(".png")));
}

void flush() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestWindowFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void captionsShowWhole_data();
    void captionsShowWhole();
    void registerFitsTheScreen();
    void payAndLoanWindowsShowWhole_data();
    void payAndLoanWindowsShowWhole();

private:
    QTemporaryDir m_home;
    std::unique_ptr<GuiTestEnv> m_env;
    std::unique_ptr<ScriptedPrompts> m_prompts;
};

void TestWindowFit::initTestCase() {
    keepUserFoldersIn(m_home.path());
    ProgramEnd::setHandler([](int) {});
    const QSize screen = QGuiApplication::primaryScreen()->size();
    QCOMPARE(screen, QSize(1366, 768));
}

void TestWindowFit::init() {
    m_env = std::make_unique<GuiTestEnv>();
    m_env->upgradeAll();
    InstanceLock::release();
    m_prompts = std::make_unique<ScriptedPrompts>();
    QVERIFY(Users::createAdmin(db()).ok);
}

void TestWindowFit::cleanup() {
    WindowRegistry::unloadAll();
    flush();
    WindowRegistry::clearStates();
    WindowRegistry::setMdiArea(nullptr);
    m_prompts.reset();
    InstanceLock::release();
    m_env.reset();
}

void TestWindowFit::captionsShowWhole_data() {
    QTest::addColumn<QString>("window");
    for (const char* w : {"frmLogon", "frmChangePassword", "frmUserSetup", "frmaccountantInfo",
                          "frmUnitInformation"})
        QTest::newRow(w) << QString::fromLatin1(w);
}

void TestWindowFit::captionsShowWhole() {
    QFETCH(QString, window);
    QWidget* w = nullptr;
    if (window == QLatin1String("frmLogon"))
        w = WindowRegistry::show<frmLogon>();
    else if (window == QLatin1String("frmChangePassword"))
        w = WindowRegistry::show<frmChangePassword>();
    else if (window == QLatin1String("frmUserSetup"))
        w = WindowRegistry::show<frmUserSetup>();
    else if (window == QLatin1String("frmaccountantInfo"))
        w = WindowRegistry::show<frmaccountantInfo>();
    else
        w = WindowRegistry::show<frmUnitInformation>();
    QVERIFY(w);
    QCOMPARE(w->objectName(), window);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    grab(w, window);
    const QStringList clipped = clippedCaptions(w) + overlapping(w);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(w->width() <= screen.width() && w->height() <= screen.height());
}

// Logged in on a 1366x768 screen, the register opens maximised in the main
// window: its captions show whole, its grid and the converter link lie inside
// the screen, and the grid takes the height the window has.
void TestWindowFit::registerFitsTheScreen() {
    frmLogon* login = WindowRegistry::show<frmLogon>();
    QVERIFY(login);
    login->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(login));
    auto* user = login->findChild<QLineEdit*>(QStringLiteral("txtUserName"));
    auto* password = login->findChild<QLineEdit*>(QStringLiteral("txtPassword"));
    QVERIFY(user && password);
    user->setFocus();
    QTest::keyClicks(user, QStringLiteral("admin"));
    QTest::keyClick(user, Qt::Key_Return);
    QTest::keyClicks(password, QStringLiteral("tirom"));
    QTest::keyClick(password, Qt::Key_Return);
    flush();
    MDIForm1* main = WindowRegistry::loaded<MDIForm1>();
    QVERIFY(main);
    main->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(main));

    for (int id = 1; id <= 30; ++id)
        insertStaffRow(id, QStringLiteral("k|=lg="), QStringLiteral("k|zf;g"),
                       {{"nOrder", id}, {"tEngName", QStringLiteral("Name%1").arg(id)}});
    auto* reg = WindowRegistry::show<frmPersonalSalaryCriteria>();
    QVERIFY(reg);
    flush();
    // A search shows its row selected in the picture.
    auto* find = reg->findChild<QLineEdit*>(QStringLiteral("txtFindEng"));
    find->setFocus();
    QTest::keyClicks(find, QStringLiteral("name25"));
    flush();
    grab(reg, QStringLiteral("frmPersonalSalaryCriteria"));

    const QStringList clipped = clippedCaptions(reg) + clippedHeadings(reg) + overlapping(reg);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QMdiArea* area = main->findChild<QMdiArea*>();
    QVERIFY(area);
    const QRect visible(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
    for (const char* name : {"MSFlexGrid1", "Label29"}) {
        auto* c = reg->findChild<QWidget*>(QLatin1String(name));
        QVERIFY(c);
        const QRect r(c->mapToGlobal(QPoint(0, 0)), c->size());
        QVERIFY2(screen.contains(r) && visible.contains(r),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                .arg(QLatin1String(name))
                                .arg(r.x())
                                .arg(r.y())
                                .arg(r.width())
                                .arg(r.height())));
    }
    // The grid grows with the window.
    auto* grid = reg->findChild<FlexGrid*>(QStringLiteral("MSFlexGrid1"));
    const int before = grid->height();
    QVERIFY(grid->view()->objectName() == QLatin1String("MSFlexGrid1View"));
    main->showNormal();
    main->resize(1300, 650);
    flush();
    QVERIFY2(grid->height() < before, qPrintable(QString::number(grid->height())));
}

void TestWindowFit::payAndLoanWindowsShowWhole_data() {
    QTest::addColumn<QString>("window");
    for (const char* w :
         {"frmTolvanemark", "frmKalyanKatti", "frmBisheshRin", "frmHomeLoan", "frmRasanSametTalab"})
        QTest::newRow(w) << QString::fromLatin1(w);
}

// The windows that open maximised, their grids filled: every caption, every
// box's text, every column heading and a long name show whole, and no check
// or option box lies on its neighbour.
void TestWindowFit::payAndLoanWindowsShowWhole() {
    QFETCH(QString, window);
    // The office's ration rate and insurance, for the salary form's fetch.
    db().execute(QStringLiteral("INSERT INTO tblAccountantInfo (tOfficeCode, tRasanScale, bimaamt) "
                                "VALUES ('27', '74.7', '200')"));
    // A long name among short ones.
    const QString names[] = {QStringLiteral("Ram Bahadur Shrestha"), QStringLiteral("Name2"),
                             QStringLiteral("Name3")};
    for (int id = 1; id <= 3; ++id)
        insertStaffRow(id, QStringLiteral("k|=lg="), QStringLiteral("k|zf;g"),
                       {{"nOrder", id},
                        {"tEngName", names[id - 1]},
                        {"Computer_Code", 5000 + id},
                        {"tSanketNo", QStringLiteral("00%1").arg(id)},
                        {"nKalyanKista", 100 * id},
                        {"tSpecialKalyanLoan", QString::number(200 * id)},
                        {"homeloankista", 300 * id},
                        {"homeloanbookno", QStringLiteral("%1.1").arg(id)}});
    db().execute(QStringLiteral("DELETE FROM tbl_DefaultYear"));
    db().execute(QStringLiteral("INSERT INTO tbl_DefaultYear (YEARVALUE) VALUES ('2083')"));
    QVERIFY(Openers::openWindow(window));
    QWidget* w = windowNamed(window);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The salary form fetches for a month picked.
    if (auto* month = w->findChild<QComboBox*>(QStringLiteral("cmbEngMonth"));
        month && window == QLatin1String("frmTolvanemark"))
        month->setCurrentIndex(2);
    if (auto* fetch = w->findChild<XPButton*>(QStringLiteral("cmdjGetEmp")))
        QTest::mouseClick(fetch, Qt::LeftButton);
    flush();
    QVERIFY2(m_prompts->texts().isEmpty(), qPrintable(m_prompts->texts().join(QLatin1Char(';'))));
    // Every window lists the staff, the long name whole.
    FlexGrid* grid = w->findChild<FlexGrid*>();
    QVERIFY(grid);
    QVERIFY2(grid->rows() >= 4, qPrintable(QString::number(grid->rows())));
    // The shown column the long name is in, where a window shows it.
    int nameColumn = -1;
    for (int c = 0; c < grid->cols() && nameColumn < 0; ++c)
        for (int r = 1; r < grid->rows(); ++r)
            if (grid->textMatrix(r, c) == names[0] && grid->colWidth(c) != 0)
                nameColumn = c;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Not maximised first, then maximised (an X server without a window
    // manager maximises nothing: then the window takes the screen).
    for (bool maximised : {false, true}) {
        if (maximised) {
            w->showMaximized();
            flush();
            if (w->width() < screen.width() * 9 / 10) // no window manager maximised it
                w->setGeometry(screen);
        } else {
            // Not maximised, a window laid out by a layout may be as narrow as
            // its layout lets it be.
            w->showNormal();
            if (w->layout())
                w->resize(w->minimumSizeHint());
        }
        flush();
        if (maximised)
            grab(w, window);
        QStringList clipped = clippedCaptions(w);
        clipped << clippedHeadings(w) << overlapping(w);
        if (nameColumn >= 0)
            clipped << clippedCells(grid, nameColumn);
        QVERIFY2(clipped.isEmpty(), qPrintable(QStringLiteral("%1 wide: %2")
                                                   .arg(w->width())
                                                   .arg(clipped.join(QStringLiteral("; ")))));
        QVERIFY(w->width() <= screen.width());
    }
}

// The screen is 1366x768; the offscreen platform reads it from a file.
int main(int argc, char** argv) {
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    f.write(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": 1366, "height": 768,)"
            R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    if (qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
    QApplication app(argc, argv);
    TestWindowFit t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_windowfit.moc"
