#pragma once

#include "platform/DbError.h"
#include "platform/Failure.h"
#include "platform/TypedValue.h"
#include "platform/ui/Prompts.h"

#include <exception>
#include <new>

// Shows a failure of the core the one way every window shows it: its
// description and its number, in a box without an icon.
inline void showFailure(const Failure& e) {
    prompts().message(e.numberedText());
}

// Runs the body of an event handler. A failure of the core shows its
// description in a message box and ends the handler; the program goes on.
// A refused typed value ends it too, its message shown once. True when the
// body ran to its end.
template <class Body> bool guarded(Body&& body) {
    try {
        body();
        return true;
    } catch (const InputRefused& e) {
        if (!e.told())
            prompts().message(e.message());
    } catch (const Failure& e) {
        showFailure(e);
    } catch (const std::bad_alloc&) {
        prompts().message(QStringLiteral("Out of memory."));
    } catch (const std::exception& e) {
        prompts().message(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

// Runs a window's load as guarded() runs a handler. False only when the
// database itself could not be read: the window then holds nothing that it
// may save back over what is stored, and must not stay.
template <class Body> bool loadGuarded(Body&& body) {
    bool unreadable = false;
    guarded([&] {
        try {
            body();
        } catch (const Failure& e) {
            unreadable = DbError::isUnreadable(e);
            throw;
        }
    });
    return !unreadable;
}
