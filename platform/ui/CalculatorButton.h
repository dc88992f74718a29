#pragma once

class QWidget;
class XPButton;

// The calculator button of the list windows, `cmdCalc`: "Sofns'n]^/" in the
// legacy font, bold. A press starts the desktop's calculator without waiting
// for it; where a window's button only stands there, a press does nothing.
namespace CalculatorButton {

enum class Press { Starts, DoesNothing };

XPButton* create(QWidget* parent, double points, Press press = Press::Starts);

// Starts the calculator; when none starts, says so in a plain box and goes on.
void start();

} // namespace CalculatorButton
