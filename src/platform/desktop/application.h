// Qt's application object, which the host, this library and its sibling share.
#pragma once

#include "platform/desktop/desktop.h"

class QObject;
class QWidget;

namespace pq::desktop {

// Call before any use of Qt's fonts, pictures or painting; nearly free after the first time. Makes
// an application only when the process has none, on the display if that answers and off screen
// otherwise. The calling thread then owns the windows, so call it before starting a worker that
// draws. Throws when the host's own application is a QCoreApplication, which cannot draw.
//
// With an application of our making, Qt's warnings are written only while a debugger is attached.
void EnsureApplication();

// Whether the calling thread can show windows to a user. Makes no application.
inline bool CanShowWindows() { return Current().CanShowWindows(); }

// Call before making a window: ensures the application, or throws ENoDisplay.
void RequireWindows();

// Call before showing a top-level window without a parent: keeps it above the active window of the
// process or, when there is none, above OwnerWindow().
void PlaceAboveOwner(QWidget& window);

// False on a worker, and on any thread but that of an existing application.
bool IsHostThread();
// Makes the calling thread a worker for the rest of its life.
void MarkWorkerThread();

// Lets the process's windows paint themselves, and drops the user's input meanwhile. Does nothing
// where there are no windows.
void KeepWindowsPainted();

// For the rooms that cannot include Qt.
void QuitApplication();
void SetWidgetEnabled(QWidget& widget, bool enabled);
// Does nothing when `object` has no text property of that name.
void SetTextProperty(QObject& object, const char* property, const Text& text);

}  // namespace pq::desktop
