#include "data/readers/download.h"

#include "base/pqProgressor.h"
#include "base/pqUtils.h"
#include "foundation/vlIni.h"

namespace pq::pqDataReader {
namespace {

// Shows the caption and the sub bar in a progress window.
class TpqDualProgressor final : public vlProgressorIntf::TvlAbstractDualProgressor {
 public:
  void Start(const Text& caption) override {
    TvlAbstractDualProgressor::Start(caption);
    window_.Start(caption);
  }
  void SetCaption(const Text& caption) override {
    TvlAbstractDualProgressor::SetCaption(caption);
    window_.SetCaption(caption);
  }
  void SetSubMin(int value) override {
    TvlAbstractDualProgressor::SetSubMin(value);
    window_.SetMin(value);
  }
  void SetSubMax(int value) override {
    TvlAbstractDualProgressor::SetSubMax(value);
    window_.SetMax(value);
  }
  void SetSubPosition(int value) override {
    TvlAbstractDualProgressor::SetSubPosition(value);
    window_.SetPosition(value);
  }

 private:
  pqProgressor::TpqProgressor window_;
};

}  // namespace

vlHTTP::TvlHTTP CreateHTTP() { return {.Progressor = std::make_shared<TpqDualProgressor>()}; }

Bytes HTTPGet(const Text& url) { return CreateHTTP().Get(url).body; }

Path DebugFileBaseName() {
  return pqUtils::DataDir() / ToPath(FormatDateTime("yyyy_mm_dd-hh_nn_ss"_t, Now()));
}

bool IsDebugSwitchOn(const Text& name) {
  return vlIni::Ini().ReadBool(vlIni::ReportSection(), name, false);
}

}  // namespace pq::pqDataReader
