// The message window: a window of the layer that shows the warning lines a
// thread writes while its messages go to a window (winapp("WIND"), winini).
// The layer paints it with its system font, newest lines at the bottom; when
// it is full the older lines scroll up (the scroll bar and the wheel show
// them again).  Without a display it exists in memory like every window.
// It stays open after the plot, across plots, until the user closes it
// from its frame or the program goes back to console messages.
#pragma once

#include "platform/window.h"

// Lines the window keeps; older ones are dropped.
constexpr int kMessageWindowLines = 1000;
// Pixels between the client edge and the text.
constexpr int kMessageWindowInset = 4;

// Appends text to the calling thread's message window, opening it first
// when none is open: every "\n" ends a line, a tail without one is
// continued by the next call.  1 on success.
int win_message_window_append(const char *text);
// The thread's message window, null while none is open.
WinHandle win_message_window();
// The lines the window holds, each followed by "\n", cut to capacity - 1
// bytes and terminated; the length of the whole text.
int win_message_window_text(char *buffer, int capacity);
// What the window shows: the first line shown, the number of rows shown
// and the height of a row (line first + k has its top at
// kMessageWindowInset + k x row height).  0 without a window.
int win_message_window_layout(int *first, int *rows, int *row_height);
// Closes the thread's message window; its lines go with it.
void win_message_window_close();
