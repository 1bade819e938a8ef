// The user's folders, by the XDG rules. None ends in a separator.
#pragma once

#include "platform/files/path.h"

namespace pq::desktop {

Path HomeFolder();
Path ConfigFolder();
// Where a program keeps what it writes for the user and that outlives a session, such as logs.
Path StateFolder();
// The home folder when the user has none for documents.
Path DocumentsFolder();
Path RecentFolder();

}  // namespace pq::desktop
