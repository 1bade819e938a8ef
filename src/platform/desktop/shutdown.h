#pragma once

namespace pq::desktop {

// Has `stopWorker` called when the process exits or the host destroys its QApplication, while Qt
// and the other libraries can still be used. Call on the host's thread each time a worker starts.
// There is room for one function, which may be called more than once.
void CallBeforeShutdown(void (*stopWorker)());

}  // namespace pq::desktop
