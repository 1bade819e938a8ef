// The one switch for the speed work's shortcuts.
//
// Several places take a shortcut that restates a general rule for speed: a faster reader in front
// of the general one, a number formatted from its digits, a forecast of a layout, painting on
// threads. Each must give exactly what the general way gives. With the shortcuts off every such
// place takes the general way, so that the whole suite can run both ways and a fault can be pinned
// on one side.
#pragma once

namespace pq::shortcuts {

// True unless the environment of the process says PQ_SHORTCUTS=off, or SetEnabled(false) was
// called. The environment is read once, on the first call. Safe from any thread.
bool Enabled();

// Turns the shortcuts on or off for the whole process from now on; work already running may finish
// either way. Safe from any thread.
void SetEnabled(bool enabled);

}  // namespace pq::shortcuts
