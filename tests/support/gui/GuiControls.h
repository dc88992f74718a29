#pragma once

#include <QApplication>
#include <QMdiSubWindow>
#include <QString>
#include <QWidget>
#include <QtGlobal>

// A window's control by its object name; a missing one ends the test run, since
// every step after it would only fail on a null pointer.
template <class T> T* control(QWidget* window, const QString& name) {
    T* c = window->findChild<T*>(name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}

template <class T> T* control(QWidget* window, const char* name) {
    return control<T>(window, QLatin1String(name));
}

// A loaded window by its class or object name (every window of ours names itself
// after its class): a window of its own or a child of the main window.
inline QWidget* windowNamed(const QString& name) {
    for (QWidget* w : QApplication::allWidgets())
        if ((w->objectName() == name || QLatin1String(w->metaObject()->className()) == name) &&
            (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget())))
            return w;
    return nullptr;
}
