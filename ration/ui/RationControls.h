#pragma once

#include <QString>

class FlexGrid;
class QLabel;
class QLineEdit;
class QWidget;
class XPButton;

// The controls the ration windows share, named as their code knows them.
namespace RationControls {

QLabel* label(QWidget* parent, const char* name, const QString& caption, const QString& family,
              double points, bool bold = false);
QLineEdit* box(QWidget* parent, const char* name, const QString& family, double points,
               bool bold = false);
XPButton* button(QWidget* parent, const char* name, const QString& caption, double points);
FlexGrid* grid(QWidget* parent);

} // namespace RationControls
