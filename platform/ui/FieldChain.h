#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <initializer_list>

class QWidget;

// The data-entry habits of a window, installed once with its fields: a field
// shows the focus colour while it has the focus and the window background (or
// a colour of its own) after; Enter in a field moves along a fixed chain, the
// last field on to the save button, or to the change button while save is
// disabled; Esc anywhere in the window presses its cancel button.
//
//   auto* chain = new FieldChain(this);
//   chain->setSaveButtons(cmdUpdate, cmdChange);
//   chain->chain({txtName, txtEngName, txtComputerCode});
//   chain->colourOnFocus({txtName, txtEngName, txtComputerCode});
//   chain->setCancelButton(Command1); // Esc raises Command1's Click
class FieldChain : public QObject {
    Q_OBJECT
public:
    explicit FieldChain(QWidget* window);

    FieldChain& colourOnFocus(std::initializer_list<QWidget*> fields, const QColor& idle = {});
    FieldChain& enter(QWidget* from, QWidget* to);
    FieldChain& enter(QWidget* from, std::function<void()> action);
    FieldChain& enterToSave(QWidget* from);
    // Each field's Enter moves to the next; the last one's to save or change.
    FieldChain& chain(std::initializer_list<QWidget*> fields);
    FieldChain& setSaveButtons(QWidget* save, QWidget* change);
    // Without `press`, an XPButton raises its Click and a QAbstractButton is
    // clicked. A disabled button ignores Esc.
    FieldChain& setCancelButton(QWidget* cancel, std::function<void()> press = {});

    static QColor focusColour();      // &HFFC0C0
    static QColor windowBackground(); // &H80000005
    static void setBackColour(QWidget* field, const QColor& colour);
    static QColor backColour(const QWidget* field);
    // Moves the focus to `to`. A field that cannot take it (disabled, hidden)
    // is a failure: its description is shown and the focus stays.
    static bool moveFocus(QWidget* to);
    static QString cannotFocusText();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void watch(QWidget* field);
    void toSave();

    QWidget* m_window;
    QPointer<QWidget> m_save;
    QPointer<QWidget> m_change;
    QHash<QObject*, std::function<void()>> m_enter;
    QHash<QObject*, QColor> m_idle; // invalid: the window background
};
