// The launcher: a small window from which the user prints, previews, designs or exports a bill.
#pragma once

namespace pq {
class IpqReport;
}

namespace pq::pqEngine {
class TpqEngine;
}

namespace pq::fuMain {

// Modal. `engine` is the one behind `report`, and keeps the style that the user switches to.
void ShowLauncher(IpqReport& report, pqEngine::TpqEngine& engine);

}  // namespace pq::fuMain
