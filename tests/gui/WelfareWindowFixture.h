#pragma once

// What the welfare window tests share: staff rows with loan and deposit
// amounts, and the main window opened on a fresh database with both bank
// accounts set.

#include "GuiControls.h"
#include "GuiTestEnv.h"
#include "TestRows.h"
#include "tests/staff/RecordingOpener.h"

#include "app/ui/MDIForm1.h"
#include "controls/XPButton.h"
#include "platform/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/WindowRegistry.h"
#include "welfare/WelfareSettings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QtTest>

namespace WelfareWindowFixture {

inline const QString KnownPost = QStringLiteral("vf=d=lg="); // shipped, "Rank 1"

inline void addStaff(int id, const QVariantMap& changes = {}) {
    QVariantMap row{
        {"tEngName", QStringLiteral("Employee %1").arg(id)}, {"Computer_Code", 5000 + id},
        {"tSanketNo", QStringLiteral("00%1").arg(id)},       {"nKalyanKista", 100 * id},
        {"tSpecialKalyanLoan", QString::number(200 * id)},   {"homeloankista", 300 * id},
        {"homeloanbookno", QStringLiteral("%1.1").arg(id)}};
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        row.insert(it.key(), it.value());
    insertStaffRow(id, KnownPost, QStringLiteral("k|zf;g"), row);
}

// Four employees, two of whose names begin "Employee 2".
inline void addSearchStaff() {
    for (int id = 1; id <= 3; ++id)
        addStaff(id);
    addStaff(4, {{"tEngName", QStringLiteral("Employee 20")}});
}

inline void click(QWidget* form, const char* button) {
    QTest::mouseClick(control<XPButton>(form, button), Qt::LeftButton);
}

inline void flush() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// The search of a welfare window's header over the fetched rows of
// addSearchStaff(): the first match in any letter case, whole row selected;
// nothing moves without a match, and the heading row is never found.
inline void checkHeaderSearch(FlexGrid* g, QLineEdit* find) {
    find->setFocus();
    QTest::keyClicks(find, QStringLiteral("EMPLOYEE 2"));
    QCOMPARE(g->row(), 2);
    QCOMPARE(g->col(), 0);
    QCOMPARE(g->colSel(), g->cols() - 1);
    QCOMPARE(QApplication::focusWidget(), find);
    QTest::keyClicks(find, QStringLiteral("x"));
    QCOMPARE(g->row(), 2);
    find->clear();
    QCOMPARE(g->row(), 1);
    g->setRow(3);
    find->setText(QStringLiteral("Name"));
    QCOMPARE(g->row(), 3);
}

struct Fixture {
    GuiTestEnv env;
    ScriptedPrompts prompts;
    RecordingOpener opener;
    MDIForm1* main = nullptr;

    Fixture() {
        env.upgradeAll();
        Settings::setValue(Settings::ExportsFolder, QDir(env.dir()).filePath("exports"));
        Settings::setValue(WelfareSettings::Bank1Account, QStringLiteral("111-222"));
        Settings::setValue(WelfareSettings::Bank2Account, QStringLiteral("333-444"));
        WorkbookOpener::setCurrent(&opener);
        main = WindowRegistry::show<MDIForm1>();
    }
    ~Fixture() {
        WindowRegistry::unloadAll();
        flush();
        WorkbookOpener::setCurrent(nullptr);
    }

    template <class T> T* openFromMenu(const char* entry) {
        main->findChild<QAction*>(QLatin1String(entry))->trigger();
        return opened<T>();
    }
    template <class T> T* openFromToolbar(int index) {
        main->toolbarButton(index)->trigger();
        return opened<T>();
    }
    template <class T> T* opened() {
        T* w = WindowRegistry::loaded<T>();
        if (!w)
            qFatal("window not loaded");
        w->activateWindow();
        [[maybe_unused]] bool active = QTest::qWaitForWindowActive(w);
        return w;
    }
};

} // namespace WelfareWindowFixture
