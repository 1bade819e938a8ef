#pragma once

#include "output/outputWindows.h"

namespace pq::pqEngine {

class TpqEngine;

enum class ShowStyles { kNo, kYes };

// The windows that the engine opens, on the same terms as those of its outputs.
class EngineWindows : public pqOutput::OutputWindows {
 public:
  // On the pages that the engine holds.
  virtual void ShowPreview(TpqEngine& engine, ShowStyles showStyles) = 0;
  virtual void ShowDesigner(TpqEngine& engine) = 0;

 protected:
  ~EngineWindows() = default;
};

}  // namespace pq::pqEngine
