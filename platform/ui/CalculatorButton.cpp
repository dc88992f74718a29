/*
 * Builds the calculator button and, for Press::Starts, connects its Click to start. start asks
 * Programs to launch a calculator and, when that fails, only shows a message before going on.
 */
#include "platform/ui/CalculatorButton.h"

#include "controls/XPButton.h"
#include "platform/Programs.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/Prompts.h"

namespace CalculatorButton {

XPButton* create(QWidget* parent, double points, Press press) {
    XPButton* b = FormControls::legacyButton(parent, "cmdCalc", QStringLiteral("Sofns'n]^/"),
                                             points, 1695, 450);
    // With Press::DoesNothing the button is made but nothing is connected, so a press has no
    // effect.
    if (press == Press::Starts)
        QObject::connect(b, &XPButton::Click, b, &start);
    return b;
}

void start() {
    if (!Programs::startCalculator())
        prompts().message(QStringLiteral("No calculator program could be started. Name one as "
                                         "Programs/Calculator in Tolvanemark.conf."));
}

} // namespace CalculatorButton
