#pragma once

#include "platform/ui/Prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>

// The real dialogs answer while it lives. As soon as the first modal box is
// up, `whileUp` runs inside the box's own event loop (as a user's click on a
// window's close button would); events are let through, and the box is then
// answered with its first button. Later boxes are answered the same way.
class UnderRealBox {
public:
    explicit UnderRealBox(std::function<void()> whileUp)
        : m_previous(setPrompts(nullptr)), m_whileUp(std::move(whileUp)) {
        m_poll.setInterval(0);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
    }
    ~UnderRealBox() { setPrompts(m_previous); }
    UnderRealBox(const UnderRealBox&) = delete;
    UnderRealBox& operator=(const UnderRealBox&) = delete;

    int boxes() const { return m_boxes; }

private:
    void poll() {
        QPointer<QDialog> box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box || box == m_answering)
            return;
        m_answering = box;
        // Whatever `whileUp` posts (a deferred deletion) is handed out by the
        // box's loop before the box goes; a check failing in it ends it early.
        QTimer::singleShot(0, box, [box] {
            QTimer::singleShot(0, box, [box] {
                auto* message = qobject_cast<QMessageBox*>(box.data());
                if (message && !message->buttons().isEmpty())
                    message->buttons().first()->click();
                else
                    box->reject();
            });
        });
        if (m_boxes++ == 0)
            m_whileUp();
    }

    Prompts* m_previous;
    std::function<void()> m_whileUp;
    QTimer m_poll;
    QPointer<QDialog> m_answering;
    int m_boxes = 0;
};
