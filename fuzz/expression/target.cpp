// Expressions, one a line. Each is read in every way by itself, and then all serve as the custom
// fields XA, XB, XC... of a dataset.
#include <cmath>

#include "data/pqClientDB.h"
#include "harness/harness.h"
#include "support/tables.h"

namespace pq::fuzz {
namespace {

using namespace pqExpressions;
using enum table::FieldType;

// One for each letter, so that the names end at XZ.
constexpr size_t kMostFields = 26;

// The first letter of a name tells its type.
ExpressionPtr Resolve(const Text& name, TmrParameterList params) {
  // A name with arguments gives back the first as text, whatever its own first letter.
  if (!params.IsEmpty()) return TmrStringLiteral::Create(params.AsString(0));
  // The extremes provoke overflow: negating this one does not fit 32 bits, and doubling the float
  // below exceeds the range of a double.
  if (name.StartsWith('I')) return TmrIntegerLiteral::Create(INT32_MIN);
  if (name.StartsWith('F')) return TmrFloatLiteral::Create(-1.7e308);
  if (name.StartsWith('B')) return TmrBooleanLiteral::Create(true);
  return name.StartsWith('S') ? TmrStringLiteral::Create("錦 1億"_t) : nullptr;
}

// Each conversion has its own Succeeds, so a refusal by one does not keep the others from running.
void ReadInEveryWay(const Text& text) {
  ExpressionPtr tree;
  if (!Succeeds([&] { tree = CreateExpression(text, Resolve); }) || !tree) return;
  Succeeds([&] { tree->AsString(); });
  // Require aborts instead of throwing, so the Succeeds around it cannot swallow the finding.
  Succeeds([&] { Require(std::isfinite(tree->AsFloat()), "a result is finite"); });
  Succeeds([&] { tree->AsInteger(); });
  Succeeds([&] { tree->AsBoolean(); });
}

// Built on the first call and then shared by all inputs. It is never deleted, so no destructor
// runs at exit.
const table::Table& Rows() {
  static const auto* const rows = new table::Table(test::MakeTable(
      {"S", {"I", kLargeint}, {"F", kFloat}, {"OK", kBoolean}, {"日期", kDate}, {"图", kBlob}},
      {{"螺栓", "12", "2.675", "True", "2024-02-29", "x"},
       {"1e308", "-2147483648", "-1.7e308", "False", "9999-12-31"},
       {}}));
  return *rows;
}

// Master and detail hold the same rows. A refusal leaves through the exception, which Run turns
// into false.
void ComputeFields(const TextList& texts, table::FieldType type) {
  pqClientDB::TpqClientDataSet master;
  pqClientDB::TpqClientDataSet detail;
  master.SetData(Rows());
  detail.SetData(Rows());
  detail.SetMasterDataSet(&master);
  char letter = 'A';
  // The first text becomes XA, the second XB. An empty line still takes up a letter.
  for (const Text& text : texts) detail.AddExpressionField("X"_t + letter++, text, type);
  // Reads just the last field, on every row.
  for (detail.First(); !detail.Eof(); detail.Next()) detail.CurrentText(detail.FieldCount() - 1);
}

}  // namespace

bool Run(ByteView input) {
  TextList texts = InputText(input).Split('\n');
  // The minimum makes this only ever shorten the list.
  texts.resize(std::min(texts.size(), kMostFields));
  for (const Text& text : texts) ReadInEveryWay(text);

  bool isComputed = false;
  for (const table::FieldType type : {kString, kFloat, kInteger, kBoolean}) {
    // `|=` does not short-circuit, so all four types are tried, each on new datasets. One that
    // works is enough for the input to count as taken.
    isComputed |= Succeeds([&] { ComputeFields(texts, type); });
  }
  return isComputed;
}

}  // namespace pq::fuzz
