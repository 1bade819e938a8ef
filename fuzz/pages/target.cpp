// Three sections: a .QVK file, master records and detail rows, of which all pages are generated. A
// record is a line with "|" between its values.
#include "base/pqUtils.h"
#include "engine/pqEngine.h"
#include "harness/blankCanvas.h"
#include "harness/harness.h"
#include "platform/table/packet.h"
#include "support/tables.h"

namespace pq::fuzz {
namespace {

using enum table::FieldType;

// The work rightly grows with the product of these and the style's size.
constexpr size_t kMostMasterRecords = 3;
constexpr size_t kMostDetailRows = 12;
constexpr int kMostBlankLines = 30;

// A value that its field cannot hold stays null.
Variant PacketOf(table::Table data, const TextList& records, size_t mostRecords) {
  for (const Text& record : records) {
    if (static_cast<size_t>(data.RowCount()) == mostRecords) break;
    const int row = data.AppendRow();
    const TextList values = record.Split('|');
    for (int field = 0; field < std::min<int>(data.FieldCount(), values.size()); ++field) {
      Succeeds([&] { data.Set(row, field, values[field]); });
    }
  }
  return Variant::Blob{table::ToPacket(data)};
}

// The records are those of vouchers when the first has values for it.
Variant MasterPacket(const TextList& records) {
  table::Table master = test::MakeTable({"单据编号", "日期"});
  if (!records.empty() && records[0].Split('|').size() > 2) {
    master.AddField({"STARTREC"_t, kLargeint});
    master.AddField({"ENDREC"_t, kString});
  }
  return PacketOf(std::move(master), records, kMostMasterRecords);
}

Variant DetailPacket(const TextList& rows) {
  return PacketOf(test::MakeTable({"仓库",
                                   {"品名", kString, 20},
                                   {"数量", kLargeint},
                                   {"单价", kFloat},
                                   "金额",
                                   {"加急", kBoolean},
                                   {"交期", kDateTime}}),
                  rows, kMostDetailRows);
}

}  // namespace

bool Run(ByteView input) {
  const std::vector<ByteView> sections = Sections(input, 3);
  pqEngine::TpqEngine engine;
  pqModel::TpqTemplate& style = engine.Template();
  if (!Succeeds([&] { style.LoadFromStream(sections[0], pqModel::PaperUse::kKeepPaper); })) {
    return false;
  }
  int& rowsPerPage = style.Print.FixLineCount;
  if (rowsPerPage > kMostBlankLines && rowsPerPage <= 9999) rowsPerPage = kMostBlankLines;

  engine.SetMasterData(MasterPacket(InputText(sections[1]).Lines()));
  engine.SetDetailData(DetailPacket(InputText(sections[2]).Lines()));
  pqUtils::SetWatermarkText(input.size() % 3 == 0 ? "试用 sample"_t : Text());
  if (!Succeeds([&] { engine.EnsureData(); }) || !Succeeds([&] { engine.Generate(); })) {
    Require(engine.TotalPages() == 0, "a failed generation leaves no pages");
    return false;
  }

  pqModel::TpqContent& content = engine.Content();
  Require(engine.TotalPages() >= 1 && engine.TotalPages() == content.StoredPageCount(),
          "the pages stored are the pages counted");
  BlankCanvas canvas;
  for (int pageNo = 1; pageNo <= engine.TotalPages(); ++pageNo) {
    content.RestorePage(pageNo);
    Succeeds([&] { content.PrintPage(canvas); });
  }
  return true;
}

}  // namespace pq::fuzz
