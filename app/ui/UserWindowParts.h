#pragma once

#include <QRect>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;
class XPButton;

// The controls the two user windows share, placed in twips as they are laid out.
namespace UserWindowParts {

QGroupBox* frame(QWidget* parent, const char* name, const QString& caption, const QRect& at);
QLabel* label(QWidget* parent, const char* name, const QString& caption, const QRect& at);
QLineEdit* box(QWidget* parent, const char* name, const QRect& at, bool masked);
XPButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& at);

} // namespace UserWindowParts
