// The user's folders, by the XDG rules. None ends in a separator.
#pragma once

#include "platform/files/path.h"

namespace pq::desktop {

Path HomeFolder();
Path ConfigFolder();
// The home folder when the user has none for documents.
Path DocumentsFolder();
Path RecentFolder();

}  // namespace pq::desktop
