#pragma once

#include "platform/ui/PlaceholderWindow.h"

// Stands in for the ration payment sheet until it is built.
using RationPaymentPlaceholder =
    Placeholder<"frmRasanBhuktani", "Rasan Bharpai", PlaceholderWindow::Kind::Own>;
