/*
 * Installs the ration windows' hooks, then registers frmTax's register opener as the tax
 * calculator window.
 */
#include "app/ui/WindowHooks.h"

#include "ration/ui/RationWindows.h"
#include "staff/ui/RegisterHooks.h"
#include "tax/ui/frmTax.h"

namespace WindowHooks {

void install() {
    RationWindows::install();
    RegisterHooks::install(RegisterHooks::Window::TaxCalculator, &frmTax::openFromRegister);
}

} // namespace WindowHooks
