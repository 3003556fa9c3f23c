// The built-in system icons of the window layer, drawn by the layer itself:
// the ids of the system's predefined icons (application 32512, error 32513,
// question 32514, warning 32515, information 32516, logo 32517, shield
// 32518) give 32 x 32 pictures on the button face.
#pragma once

#include "platform/gdi.h"

constexpr int kSystemIconFirst = 32512, kSystemIconLast = 32518;
constexpr int kSystemIconSize = 32;
// A new 32 x 32 bitmap of the icon (the caller owns it); null for other ids
// or when memory is short.
GdiHandle win_system_icon(int id);
