#include "app/ui/StartUpToLogin.h"

#include "app/StartBeforeDatabase.h"
#include "app/ui/Main.h"
#include "app/ui/ProgramEnd.h"
#include "app/ui/WindowHooks.h"
#include "app/ui/frmLogon.h"
#include "platform/Failure.h"
#include "platform/Paths.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/DesktopWorkbookOpener.h"
#include "platform/ui/DialogPrompts.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/LockWaitNotice.h"
#include "platform/ui/WindowRegistry.h"
#include "store/Lookups.h"

#include <QFont>
#include <QStringList>

namespace {

// The windows name the fonts of the desktop they were laid out on; these are
// the free fonts of the same widths, where installed, so that captions fit.
void substituteDesktopFonts() {
    const QStringList sans{QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                           QStringLiteral("Arimo"), QStringLiteral("Nimbus Sans"),
                           QStringLiteral("FreeSans")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), sans);
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"),
                                QStringLiteral("Nimbus Roman"), QStringLiteral("FreeSerif")});
}

} // namespace

namespace StartUpToLogin {

bool begin(int& exitCode) {
    static DialogPrompts dialogs;
    setPrompts(&dialogs);
    static DesktopWorkbookOpener opener;
    WorkbookOpener::setCurrent(&opener);
    setLookupMessenger(
        [](const QString& text) { prompts().message(text, Prompts::Icon::Information); });
    WindowHooks::install();
    LockWaitNotice::install();
    substituteDesktopFonts();
    return enter(exitCode);
}

bool enter(int& exitCode) {
    QStringList told;
    try {
        // The data folder, its instance lock, the office's data readied in it.
        const InstanceLock::Result lock = StartBeforeDatabase::dataFolder(&told);
        if (lock != InstanceLock::Result::Acquired) {
            const bool copyRuns =
                lock == InstanceLock::Result::Running && !InstanceLock::refusedBy().otherProgram;
            prompts().message(InstanceLock::refusal(lock),
                              copyRuns ? Prompts::Icon::Information : Prompts::Icon::None);
            // A second start ends as the running copy's; a lock that cannot
            // be had otherwise (another program holds it) is a failed start.
            exitCode = copyRuns ? 0 : 1;
            return false;
        }
        // The legacy fonts of the data folder, those this start carried there too.
        LegacyFont::loadFontFiles(Paths::dataDir());
        // The database opened.
        Main();
    } catch (const Failure& e) {
        showFailure(e);
        exitCode = 1;
        return false;
    }
    // What the start found, then the login. Only once it was shown are its
    // records dropped: a start that ends before (a database that does not
    // open, a kill) leaves it for the next start to tell.
    for (const QString& text : told)
        prompts().message(text, Prompts::Icon::Information);
    StartBeforeDatabase::shown(Paths::dataDir());
    WindowRegistry::show<frmLogon>();
    if (ProgramEnd::requested()) {
        exitCode = ProgramEnd::exitCode();
        return false;
    }
    return true;
}

void end() {
    shared().cnDatabase.reset();
}

} // namespace StartUpToLogin
