#pragma once

#include <QIcon>

// The pictures of the main window's toolbar, drawn by the program itself (no
// image files): one per button, by the button's index 1 to 13.
namespace ToolbarIcons {

QIcon icon(int index);
// The login window's picture (a padlock with a key), drawn at `size` pixels.
QPixmap loginPicture(int size);

} // namespace ToolbarIcons
