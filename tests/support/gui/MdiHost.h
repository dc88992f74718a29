#pragma once

#include "platform/ui/WindowRegistry.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QtTest>

// Makes main a bare stand-in for the program's main window: the registry opens
// its child windows in main's MDI area, with no window state left from an
// earlier test. Shows main at the given size; true once it is active.
inline bool showMdiHost(QMainWindow& main, const QSize& size) {
    WindowRegistry::clearStates();
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    WindowRegistry::setMdiArea(area);
    main.resize(size);
    main.show();
    main.activateWindow();
    return QTest::qWaitForWindowActive(&main);
}

// Closes every window the registry opened and forgets the MDI area.
inline void closeMdiHost() {
    WindowRegistry::unloadAll();
    WindowRegistry::setMdiArea(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
