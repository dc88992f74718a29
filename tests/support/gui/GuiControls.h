#pragma once

#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QWidget>
#include <QtGlobal>
#include <QtTest>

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

// A mouse click on a grid cell, where the user would click it.
inline void clickCell(FlexGrid* g, int row, int col) {
    QWidget* viewport = g->view()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {},
                      viewport->mapFrom(g, g->cellRect(row, col).center()));
}

// A double click on a grid cell, with the single click before it as a mouse gives.
inline void doubleClickCell(FlexGrid* g, int row, int col) {
    QWidget* viewport = g->view()->viewport();
    const QPoint at = viewport->mapFrom(g, g->cellRect(row, col).center());
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
}

// The texts of one grid row, every column.
inline QStringList gridRow(const FlexGrid* g, int row) {
    QStringList texts;
    for (int c = 0; c < g->cols(); ++c)
        texts << g->textMatrix(row, c);
    return texts;
}

// The texts of one grid column below the heading row.
inline QStringList gridColumn(const FlexGrid* g, int col) {
    QStringList texts;
    for (int r = 1; r < g->rows(); ++r)
        texts << g->textMatrix(r, col);
    return texts;
}

// How a grid cell's text is aligned on the screen.
inline Qt::Alignment shownAlignment(const FlexGrid* g, int row, int col) {
    const QAbstractItemModel* m = g->view()->model();
    const QModelIndex at = m->index(row - g->fixedRows(), col - g->fixedCols());
    return Qt::Alignment(m->data(at, Qt::TextAlignmentRole).toInt());
}
