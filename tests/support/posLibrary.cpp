#include "support/posLibrary.h"

#include "platform/files/files.h"
#include "support/sandbox.h"

namespace pq::test {

void InstallPosLibrary(PosLibrary kind) {
  constexpr const char* kFiles[] = {"libtillo_complete.so", "libtillo_without_optional.so",
                                    "libtillo_without_required.so"};
  // The enum value is the index, so kFiles must keep the order of PosLibrary.
  files::Copy(BuildFolder() / "tests" / "printing" / kFiles[static_cast<int>(kind)],
              Installation() / "libtillo.so");
}

void TurnPosPrintingOn() {
  files::ReplaceAtomically(Installation() / "Posini.ini", "[POS_PRINT]\r\npos_type=1\r\n");
}

void FailPosStep(int step) {
  files::ReplaceAtomically(Installation() / "tillo-failing-step", std::to_string(step));
}

std::vector<std::string> PosCalls() {
  const Path file = Installation() / "tillo-calls.txt";
  std::vector<std::string> calls;
  // Without the file no call has been recorded, which is an empty list and not an error.
  if (!files::IsFile(file)) return calls;
  for (const Text& line : Text::FromGbk(files::Read(file)).Lines()) calls.push_back(line.ToUtf8());
  return calls;
}

Bytes PosPacket(int step) {
  return files::Read(Installation() / ("tillo-data-" + std::to_string(step)));
}

}  // namespace pq::test
