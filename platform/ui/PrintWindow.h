#pragma once

class QPrinter;
class QWidget;

// Printing a window as it is displayed.
namespace PrintWindow {

// Draws `window` onto one page at its size on screen, scaled down only when it
// does not fit, at no more than 300 dpi. False when the printer cannot be opened.
bool print(QWidget* window, QPrinter& printer);
// Lets the user choose the printer through the dialog seam, then prints.
// False when the choice was cancelled or the printer cannot be opened.
bool printWithDialog(QWidget* window);

} // namespace PrintWindow
