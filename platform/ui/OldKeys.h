#pragma once

#include <qnamespace.h>

// Key events in the old numbering that the windows' key handlers test:
// virtual-key codes (13 Enter, 27 Esc, 32 Space, 37..40 arrows, 65..90
// letters, 112.. F-keys) and the shift state (1 Shift, 2 Ctrl, 4 Alt).
int vbKeyCode(int qtKey); // 0 for a key without an old code
int vbShift(Qt::KeyboardModifiers modifiers);
