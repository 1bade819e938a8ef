// Reads one stored model, of any version, apart from the model that it is meant for.
#pragma once

#include "model/format/versions.h"
#include "model/model.h"
#include "model/pqStream.h"

namespace pq::pqModel {

// Positions, heights and rectangles are skipped: the layout that follows finds them anew.
class ModelReader {
 public:
  ModelReader(TpqModel& model, ByteView stream);

  // Does not touch the model. Throws pqStream::EStreamDamaged for what makes no sense at all.
  void Read(Compat compat);
  // Gives the model what has been read.
  void Commit(PaperUse paper);
  // Empty until a known version has been found.
  Text VersionText() const;

 private:
  // The merge links as one cell's record states them.
  struct Links {
    TpqCell* cell;
    TpqCell* master;
    TpqCellList children;
  };

  bool Has(pqSerializer::Version feature) const { return version_ >= feature; }
  int Checked(int value, const pqSerializer::Limits& limits) const;
  int ReadCount(size_t leastItemSize);
  Text ReadText();
  bool ReadScaleAt(size_t offset);
  void ReadVersion();
  void ChooseLayout(Compat compat);

  void ReadHeader();
  void CreateLines();
  void ReadLine(TpqLine& line);
  void ReadCell(TpqCell& cell);
  void ReadBorders(TpqCell& cell);
  void ReadValueFormat(TpqCell& cell);
  void ReadLegacyValueFormat(TpqCell& cell);
  void ReadLinks(TpqCell& cell);
  TpqCell* ReadLink();
  void LinkCells();

  void ReadTrailer();
  void RequireWholeStream() const;
  void ReadSplitOptions();
  void ReadSortFields();
  std::vector<TExpressInfo> ReadExpressions();
  void ReadLegacyTrailer();
  void ReadLegacyPrinter();
  void MendOldPaper();

  TpqModel& model_;
  pqStream::TpqMemoryStream in_;
  uint16_t version_ = 0;
  bool legacy_ = false;
  bool longStrings_ = true;

  int scale_ = 0;
  // What the stream does not hold keeps its default, whatever the model held before.
  PageSettings page_;
  PrintOptions print_;
  std::vector<std::unique_ptr<TpqLine>> lines_;
  std::vector<Links> links_;
};

}  // namespace pq::pqModel
