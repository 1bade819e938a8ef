// Four sections: the host's JSON document, the server's answer, the answer's content type, and
// anything at all to ask for the debugging dump, which reads the document to blank its cookie.
#include "base/pqUtils.h"
#include "data/pqClientDB.h"
#include "data/pqDataReader.h"
#include "foundation/vlIni.h"
#include "harness/tableUse.h"
#include "support/sandbox.h"

namespace pq::fuzz {
namespace {

// Writing the registry is slow.
void SetDumping(bool on) {
  static bool isOn = false;
  if (std::exchange(isOn, on) == on) return;
  vlIni::Ini().WriteBool(vlIni::ReportSection(), "DebugLoadDataFromVorel3"_t, on);
}

}  // namespace

bool Run(ByteView input) {
  const std::vector<ByteView> sections = Sections(input, 4);
  const pqDataReader::TpqJsonDataReader reader([&](const http::Request&) {
    return http::Response{.head = {.headers = {{"Content-Type", Bytes(sections[2])}}},
                          .body = Bytes(sections[1])};
  });

  SetDumping(!sections[3].empty());
  pqUtils::SetDataDirName({});
  pqClientDB::TpqClientDataSet master;
  pqClientDB::TpqClientDataSet detail;
  const bool isRead = Succeeds([&] { reader.LoadData(master, detail, InputText(sections[0])); });
  Require(isRead || !(master.IsOpen() || detail.IsOpen()), "a failed load changes nothing");
  Require(pqUtils::DataDir().lexically_normal().native().starts_with(test::Installation().native()),
          "the data folder stays inside the installation");
  UseTable(master.Data());
  UseTable(detail.Data());
  return isRead;
}

}  // namespace pq::fuzz
