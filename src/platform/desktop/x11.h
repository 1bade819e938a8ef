// What we ask the X server ourselves, with or without a Qt application.
#pragma once

#include "platform/desktop/desktop.h"

struct xcb_connection_t;

namespace pq::desktop::x11 {

// Whether $DISPLAY accepts a connection within a few seconds. Asks each display once.
bool DisplayAnswers();

bool IsBroken(xcb_connection_t* connection);

// The window that the window manager calls active; 0 for none.
WindowHandle ActiveWindow();

bool WindowExists(WindowHandle window);

// Asks the window manager to keep `window` above `owner`.
void KeepAbove(WindowHandle window, WindowHandle owner);

}  // namespace pq::desktop::x11
