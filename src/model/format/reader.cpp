// Choosing the layout, and the header, the lines and the cells.
#include "model/format/reader.h"

#include <unordered_map>

#include "model/pqSerializer.h"

namespace pq::pqModel {
namespace {

using namespace pqSerializer;
using pqStream::EStreamDamaged;

constexpr size_t kIntSize = 4;
constexpr size_t kRectSize = 16;
// The smallest records of any version.
constexpr size_t kLeastLineSize = 32;
constexpr size_t kLeastCellSize = 192;
// The scale follows the version, which older files hold in two bytes and newer ones in four.
constexpr size_t kAfterShortVersion = 2;
constexpr size_t kAfterLongVersion = 4;
// How far a stored row index may lie beyond the line count before it is refused.
constexpr int kRowIndexSlack = 1000;

// Load answers this exception type with one fixed message. Other exceptions keep their cause and
// the file version in the text.
[[noreturn]] void FailDamaged() { throw EStreamDamaged("文件已损坏或格式已不支持"_t); }

}  // namespace

ModelReader::ModelReader(TpqModel& model, ByteView stream) : model_(model), in_(stream) {}

// The order is binding: the version decides the layout, the layout decides how fields are read,
// and all cells must exist before links are resolved. Results gather in the reader's own members
// until Commit.
void ModelReader::Read(Compat compat) {
  ReadVersion();
  ChooseLayout(compat);
  ReadHeader();
  CreateLines();
  for (const auto& line : lines_) ReadLine(*line);
  LinkCells();
  if (legacy_) {
    ReadLegacyTrailer();
  } else {
    ReadTrailer();
    RequireWholeStream();
  }
  // Comes last because it needs the paper name, which only the trailers supply.
  MendOldPaper();
}

// To be called once, after Read has succeeded, since it moves the page, the options and the lines
// out of the reader. Without ClearOnLoad the lines are added to those that the model already has.
void ModelReader::Commit(PaperUse paper) {
  if (model_.ClearOnLoad) model_.ClearLines();
  if (paper != PaperUse::kKeepPaper) model_.ReportScale = scale_;
  model_.Page = std::move(page_);
  model_.Print = std::move(print_);
  for (auto& line : lines_) model_.AddLine(std::move(line));
  model_.Layout(Measure::kAllCells);
}

Text ModelReader::VersionText() const { return version_ ? Format("%x"_t, version_) : Text(); }

// Hands an admitted value back so that the call can wrap a read. Otherwise it throws with the
// version, the caption and the value.
int ModelReader::Checked(int value, const Limits& limits) const {
  if (limits.Admit(value)) return value;
  throw Exception(Format("错误的文件格式，你所用的文件格式是：%x，读出的%s值 %d 不正常"_t, version_,
                         Text::FromUtf8(limits.caption), value));
}

// A count of items for which the rest of the stream has room.
int ModelReader::ReadCount(size_t leastItemSize) {
  const int count = in_.ReadInteger();
  // Ten items of at least 8 bytes need 80 bytes; with 79 left the stream is refused before
  // anything is allocated for them.
  if (count < 0 || count * leastItemSize > in_.Remaining()) FailDamaged();
  return count;
}

// A length and its bytes. The legacy layout has no objection to any length.
Text ModelReader::ReadText() {
  return legacy_ ? in_.ReadText(in_.ReadInteger()) : in_.ReadString();
}

// Every field of the present layout is read, and its writers end it with the closing bytes. So a
// stream that ends before them was cut, and what it lacks would read as defaults. The legacy layout
// is taken as it comes.
void ModelReader::RequireWholeStream() const {
  if (in_.HasRunShort() || in_.Remaining() < kClosingSize) FailDamaged();
}

// Stores the value even when it is implausible, so after a failure the caller must try another
// offset or throw. On success the stream stands just behind the scale, where the header begins.
bool ModelReader::ReadScaleAt(size_t offset) {
  in_.Seek(offset);
  scale_ = in_.ReadInteger();
  return kScaleLimits.Admit(scale_);
}

void ModelReader::ReadVersion() {
  if (in_.Size() == 0) throw Exception("错误的文件格式, 流大小为0字节"_t);
  const uint16_t version = in_.ReadWord();
  if (version < kOldest || version > kNewest) {
    throw Exception(Format("错误的文件格式,你所用的文件格式是:%x,程序要求的文件格式是:%x"_t,
                           version, uint16_t{kNewest}));
  }
  // Set only once the range is tested, so VersionText does not report an unknown version.
  version_ = version;
}

// Nothing but a plausible scale tells how long the version is.
void ModelReader::ChooseLayout(Compat compat) {
  // Streams from kLongStrings on try the present layout first, and so does kCellExpressions when
  // compat is off. With compat on, 0xAA62 goes straight to the legacy layout, while 0xAA63 does so
  // only if no plausible scale stands at offset 4.
  if (Has(kLongStrings) || (Has(kCellExpressions) && compat == Compat::kOff)) {
    if (ReadScaleAt(kAfterLongVersion)) return;
    // Here the legacy layout is ruled out, so the short version is the last chance and Checked
    // throws if that scale fails too.
    if (Has(kPresentLayoutOnly) || compat == Compat::kOff) {
      ReadScaleAt(kAfterShortVersion);
      Checked(scale_, kScaleLimits);
      return;
    }
  }
  legacy_ = true;
  if (ReadScaleAt(kAfterShortVersion)) {
    // longStrings_ starts out true, so a legacy stream whose scale stands at offset 4 keeps it
    // whatever its version.
    longStrings_ = Has(kLongStrings);
  } else if (!ReadScaleAt(kAfterLongVersion)) {
    FailDamaged();
  }
}

void ModelReader::ReadHeader() {
  // The list is in stream order: page size, margins in pixels, margins in millimetres.
  for (int* field : {&page_.PageWidth, &page_.PageHeight, &page_.LeftMarginPx, &page_.TopMarginPx,
                     &page_.RightMarginPx, &page_.BottomMarginPx, &page_.LeftMarginMM,
                     &page_.TopMarginMM, &page_.RightMarginMM, &page_.BottomMarginMM}) {
    *field = in_.ReadInteger();
  }
  // The version test stands first so that an older stream does not lose a byte to a field it
  // lacks.
  print_.AutoCalLineCount = Has(kAutoLineCount) && in_.ReadBoolean();
  print_.NewTable = in_.ReadBoolean();
  if (Has(kGridLineOption)) print_.PrintGridLine = in_.ReadBoolean();
  print_.FixLineCount = in_.ReadInteger();
  print_.TablePerPage = in_.ReadInteger();
  if (Has(kCopies)) print_.Copies = in_.ReadInteger();
}

// All cells exist before the first is read, because links point forwards too.
void ModelReader::CreateLines() {
  const int lineCount =
      legacy_ ? ReadCount(kIntSize) : Checked(in_.ReadInteger(), kLineCountLimits);
  size_t leastSize = 0;
  for (int row = 0; row < lineCount; ++row) {
    // A stored count of 0 still makes one cell, and ReadLine then expects a record for it.
    const int cellCount = std::max(Checked(in_.ReadInteger(), kCellCountLimits), 1);
    // A line of 3 cells needs at least 32 + 3 * 192 = 608 bytes. The sum runs over all lines so
    // far and is tested before the cells are made, so a wild count cannot exhaust memory.
    leastSize += kLeastLineSize + cellCount * kLeastCellSize;
    if (leastSize > in_.Remaining()) FailDamaged();
    TpqLine& line = *lines_.emplace_back(model_.NewLine());
    for (int column = 0; column < cellCount; ++column) line.AddCell();
  }
}

void ModelReader::ReadLine(TpqLine& line) {
  // Only tested, not kept; a line's place follows from its order in the stream. With 3 lines, 0 to
  // 1003 pass.
  const int rowIndex = in_.ReadInteger();
  if (!legacy_) Checked(rowIndex, {"行索引", 0, static_cast<int>(lines_.size()) + kRowIndexSlack});
  in_.Skip(kIntSize);  // CellsHeight
  line.SetHeight(in_.ReadInteger());
  in_.Skip(kIntSize + kRectSize);  // Top, Rect
  // Only the lowest of the four bytes is taken as the kind.
  if (Has(kLineKinds)) line.Kind = static_cast<TpqLineKind>(in_.ReadLongWord() & 0xFF);
  for (const auto& cell : line.Cells()) ReadCell(*cell);
}

// A record carries no length of its own, so each skip must match the stored fields exactly. One
// wrong size would shift everything after it.
void ModelReader::ReadCell(TpqCell& cell) {
  TpqCell::CellFormat& format = cell.format_;
  in_.Skip(2 * kIntSize);  // Indent, Column
  format.left = in_.ReadInteger();
  // Relies on page_, which ReadHeader has already filled.
  format.width = TpqCell::AllowedWidth(in_.ReadInteger(), page_);
  in_.Skip(2 * kRectSize);  // CellRect, TextRect
  format.rowHeight = in_.ReadInteger();
  in_.Skip(2 * kIntSize);  // TextHeight, MergedTextHeight
  ReadBorders(cell);
  if (legacy_) {
    ReadLegacyValueFormat(cell);
  } else {
    ReadValueFormat(cell);
  }
  format.diagonals = in_.ReadInteger();
  format.textColor = {in_.ReadLongWord()};
  format.cellColor = {in_.ReadLongWord()};
  format.horzAlign = static_cast<HorzAlign>(in_.ReadInteger());
  format.vertAlign = static_cast<VertAlign>(in_.ReadInteger());
  cell.text_ = ReadText();
  format.font = in_.ReadLogFont();
  ReadLinks(cell);
  if (Has(kCellWordWrap)) {
    format.characterExtra = in_.ReadInteger();
    format.wordWrap = in_.ReadBoolean();
  }
  if (Has(kCellExpressions)) format.expression = ReadText();
  if (Has(kPadding)) {
    format.topPadding = in_.ReadInteger();
    format.bottomPadding = in_.ReadInteger();
  }
}

void ModelReader::ReadBorders(TpqCell& cell) {
  auto& borders = cell.format_.borders;
  for (size_t index = 0; index < borders.size(); ++index) {
    // The second record of the present layout belongs to kLeft, as kBorderOrder says; a legacy
    // record goes to the side with its own index.
    CellBorder& border = borders[legacy_ ? index : static_cast<size_t>(kBorderOrder[index])];
    border.visible = in_.ReadBoolean();
    border.width = in_.ReadInteger();
    border.style = static_cast<PenStyle>(in_.ReadInteger());
  }
  if (!Has(kBorderColors)) return;
  // The colours follow as a group after all the borders, not with each one.
  for (CellBorder& border : borders) border.color = {in_.ReadLongWord()};
}

void ModelReader::ReadValueFormat(TpqCell& cell) {
  cell.SetNumberFormat(in_.ReadInteger());
  cell.SetAccountTotal(in_.ReadBoolean());
  cell.SetBmpPath(in_.ReadString());
  cell.SetMoneyFlag(in_.ReadString());
}

void ModelReader::ReadLegacyValueFormat(TpqCell& cell) {
  if (Has(kNumberFormats)) {
    cell.SetNumberFormat(in_.ReadInteger());
    // The padding after the number format depends on the version: 0xAA58 has 4 bytes, 0xAA60 has
    // 8, and a stream with long strings has none.
    if (!Has(kWideNumberFormats)) {
      in_.Skip(kIntSize);
    } else if (!longStrings_) {
      in_.Skip(2 * kIntSize);
    }
    cell.SetAccountTotal(in_.ReadBoolean());
  }
  // With long strings the field is present whatever the version. Otherwise it is a block that
  // exists only since `feature`: 0xAA57 has the picture path but no money flag.
  const auto readSince = [this](Version feature) {
    if (longStrings_) return ReadText();
    return Has(feature) ? in_.ReadBlock256() : Text();
  };
  cell.SetBmpPath(readSince(kSplitBills));
  cell.SetMoneyFlag(readSince(kMoneyFlags));
}

// Only notes the links, since the records of the cells they name may still be unread. A missing
// master means an uncovered cell, but a missing child is damage.
void ModelReader::ReadLinks(TpqCell& cell) {
  Links links{.cell = &cell, .master = ReadLink()};
  for (int count = ReadCount(2 * kIntSize); count > 0; --count) {
    TpqCell* const child = ReadLink();
    if (child == nullptr) FailDamaged();
    links.children.push_back(child);
  }
  if (links.master || !links.children.empty()) links_.push_back(std::move(links));
}

TpqCell* ModelReader::ReadLink() {
  const int row = in_.ReadInteger();
  const int column = in_.ReadInteger();
  // A negative row or column means no link, which WriteLink stores as -1, -1.
  if (row < 0 || column < 0) return nullptr;
  if (row >= std::ssize(lines_) || column >= lines_[row]->CellCount()) FailDamaged();
  return &lines_[row]->GetCell(column);
}

// Both ends must state each link. The children of a cell that is itself covered pass to its master.
void ModelReader::LinkCells() {
  // A cell without an entry yields null here, so a child that names no master fails the comparison
  // below.
  std::unordered_map<const TpqCell*, const TpqCell*> statedMaster;
  for (const Links& links : links_) statedMaster[links.cell] = links.master;
  for (const Links& links : links_) {
    for (TpqCell* child : links.children) {
      // A cell may list neither itself nor the master it has by now, or the merge would run in a
      // circle.
      const bool closesLoop = child == links.cell || child == links.cell->Master();
      if (closesLoop || statedMaster[child] != links.cell) FailDamaged();
      links.cell->AddChild(*child);
    }
  }
  // Catches the opposite case, a cell that names a master which never listed it. It can be told
  // only after all children are attached.
  for (const Links& links : links_) {
    if (links.master != nullptr && !links.cell->HasMaster()) FailDamaged();
  }
}

}  // namespace pq::pqModel

namespace pq::pqSerializer {

void Load(pqModel::TpqModel& model, ByteView stream, pqModel::Compat compat,
          pqModel::PaperUse paper) {
  pqModel::ModelReader reader(model, stream);
  try {
    reader.Read(compat);
  } catch (const pqStream::EStreamDamaged&) {
    throw Exception("加载报表样式失败，文件已损坏或格式已不支持"_t);
  } catch (const std::exception& cause) {
    throw Exception(
        Format("加载报表样式失败：%s (文件版本 %s)"_t, MessageOf(cause), reader.VersionText()));
  }
  // Reached only when the whole stream has been read, so a failed load leaves the model's lines,
  // page and options as they were.
  reader.Commit(paper);
}

}  // namespace pq::pqSerializer
