// Four sections: the host's JSON document, the server's answer, the answer's content type, and
// anything at all to ask for the debugging dump, which reads the document to blank its cookie.
#include "base/pqUtils.h"
#include "data/pqClientDB.h"
#include "data/pqDataReader.h"
#include "foundation/vlIni.h"
#include "harness/tableUse.h"
#include "platform/table/packet.h"
#include "support/sandbox.h"
#include "support/shortcuts.h"

namespace pq::fuzz {
namespace {

// Writing the registry is slow.
void SetDumping(bool on) {
  static bool isOn = false;
  if (std::exchange(isOn, on) == on) return;
  vlIni::Ini().WriteBool(vlIni::ReportSection(), "DebugLoadDataFromVorel3"_t, on);
}

// What one load comes to: the words of a refusal, or both tables in packets, and the data folder.
struct Outcome {
  std::string refusal;
  Bytes master;
  Bytes detail;
  Path dataDir;

  bool operator==(const Outcome&) const = default;
};

Outcome Load(const pqDataReader::TpqJsonDataReader& reader,
             const pqDataReader::JsonDocument& document) {
  pqUtils::SetDataDirName({});
  pqClientDB::TpqClientDataSet master;
  pqClientDB::TpqClientDataSet detail;
  Outcome outcome;
  try {
    reader.LoadData(master, detail, document);
  } catch (const EAssertionFailed&) {
    throw;
  } catch (const Exception& error) {
    Require(!(master.IsOpen() || detail.IsOpen()), "a failed load changes nothing");
    outcome.refusal = ClassNameOf(error).ToUtf8() + ": " + error.what();
  }
  Require(pqUtils::DataDir().lexically_normal().native().starts_with(test::Installation().native()),
          "the data folder stays inside the installation");
  for (const auto& [table, packet] :
       {std::pair{&master, &outcome.master}, {&detail, &outcome.detail}}) {
    if (!table->IsOpen()) continue;
    UseTable(table->Data());
    *packet = table::ToPacket(table->Data());
  }
  outcome.dataDir = pqUtils::DataDir();
  return outcome;
}

}  // namespace

// The quick reader, which fills the tables from rows left in the text, and the general one, which
// fills them from the whole tree, must come to the same.
bool Run(ByteView input) {
  const std::vector<ByteView> sections = Sections(input, 4);
  const pqDataReader::TpqJsonDataReader reader([&](const http::Request&) {
    return http::Response{.head = {.headers = {{"Content-Type", Bytes(sections[2])}}},
                          .body = Bytes(sections[1])};
  });

  SetDumping(!sections[3].empty());
  const Text document = InputText(sections[0]);
  const auto [quick, general] = test::RunBothWays([&] { return Load(reader, document); });
  Require(quick == general, "the quick reader loads as the general one does");
  // The host's UTF-16 is read where it stands.
  const std::u16string utf16 = document.ToUtf16();
  const auto lent = pqDataReader::JsonDocument::Borrowing(utf16);
  const auto [quickUtf16, generalUtf16] = test::RunBothWays([&] { return Load(reader, lent); });
  Require(quickUtf16 == generalUtf16,
          "the quick reader loads the host's UTF-16 as the general one");
  return quick.refusal.empty();
}

}  // namespace pq::fuzz
