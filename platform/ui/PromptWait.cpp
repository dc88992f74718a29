/*
 * Counts live PromptWait objects as the prompts now waiting; objects handed over for deletion
 * meanwhile are queued and get deleteLater only when the last one is destroyed.
 */
#include "platform/ui/PromptWait.h"

#include <QObject>
#include <QPointer>
#include <utility>
#include <vector>

namespace {
int g_waiting = 0;
std::vector<QPointer<QObject>> g_deleteAfter;
} // namespace

PromptWait::PromptWait() {
    ++g_waiting;
}

PromptWait::~PromptWait() {
    if (--g_waiting > 0)
        return;
    // QPointer skips objects already deleted elsewhere while they waited.
    for (const QPointer<QObject>& o : std::exchange(g_deleteAfter, {}))
        if (o)
            o->deleteLater(); // after the handler that asked has returned
}

bool PromptWait::waiting() {
    return g_waiting > 0;
}

void PromptWait::deleteAfterPrompts(QObject* o) {
    if (g_waiting > 0)
        g_deleteAfter.emplace_back(o);
    else
        o->deleteLater();
}
