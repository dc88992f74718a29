#include "platform/ui/ScriptedPrompts.h"

#include <QCoreApplication>

// Every window test starts with a seam that answers nothing: a message, question
// or choice that the test did not script (with a ScriptedPrompts of its own)
// stops the test at once, naming it, instead of waiting on a dialog nobody sees.
static void installUnexpectedPrompts() {
    static ScriptedPrompts unexpected;
    unexpected.setMessagesFail(true);
}
Q_COREAPP_STARTUP_FUNCTION(installUnexpectedPrompts)
