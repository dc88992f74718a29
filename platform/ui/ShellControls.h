#pragma once

#include <QRect>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;
class XPButton;

// Controls as the shell's windows lay them out, placed in twips.
namespace ShellControls {

QGroupBox* frame(QWidget* parent, const char* name, const QString& caption, const QRect& at);
QLabel* label(QWidget* parent, const char* name, const QString& caption, const QRect& at);
QLineEdit* box(QWidget* parent, const char* name, const QRect& at, bool masked);
// In "MS Sans Serif" 8.25 and the system's button-text colour.
XPButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& at,
                 bool bold = false);

} // namespace ShellControls
