// The staff register opening on a register of n employees: the window is
// created, its load fills the lists and the 49-column list, and it is shown.
#include "Bench.h"

#include "platform/ui/WindowRegistry.h"
#include "staff/ui/frmPersonalSalaryCriteria.h"

#include <QCoreApplication>
#include <QEvent>

namespace Bench {

void registerLoad(Figure& f) {
    buildRegister(f.n);
    f.time(
        [] {
            WindowRegistry::show<frmPersonalSalaryCriteria>();
            QCoreApplication::processEvents();
        },
        5,
        [] {
            WindowRegistry::unload<frmPersonalSalaryCriteria>();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
}

} // namespace Bench
