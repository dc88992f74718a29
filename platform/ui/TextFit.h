#pragma once

class QLineEdit;
class QString;
class QWidget;

// Windows laid out at fixed positions were drawn for fonts this system may not
// have; in a wider fallback font their captions would be cut. These measure a
// control's caption and widen such a window, keeping every control's place
// relative to the others.
namespace TextFit {

// A caption as drawn: "&&" shows "&", a lone "&" marks the access key.
QString withoutMnemonic(const QString& caption);

// The width the control's caption needs, or 0 for a control without one
// (labels, buttons, check and option boxes, frames; a word-wrapped label needs
// its longest word; a text box, the text it holds).
int neededWidth(const QWidget* control);

// The width the control has for its caption.
int availableWidth(const QWidget* control);

// Scales the x and width of every control placed by position in `window`
// (inside frames too) and the window's own width by the one factor that lets
// every caption fit, at most `maxWidth` pixels wide in all. Controls under a
// layout are left to it. A fixed-size window keeps a fixed size.
void widenToFit(QWidget* window, int maxWidth = 1366);

// Lowers the font of each caption that still does not fit its control until
// it does, down to `minPoints`.
void shrinkToFit(QWidget* window, double minPoints = 7);

// Keeps the text of a box whole as it changes: while the text is wider than
// the box, the box's font is lowered until it fits, down to `minPoints`; a
// text that fits in the box's own font gets that font back. For a box whose
// figure is set from elsewhere (an average of 108.276 shows whole, not as
// ".08.276"); the font the box has now is its own.
void keepWhole(QLineEdit* box, double minPoints = 7);

} // namespace TextFit
