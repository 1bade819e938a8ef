// The texts that detail columns show for JSON values.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/json/json.h"

namespace pq::pqDataReader {

class TpqDataFormatter {
 public:
  virtual ~TpqDataFormatter() = default;

  virtual Text Format(const json::Value& value) const = 0;
  virtual std::unique_ptr<TpqDataFormatter> Clone() const = 0;
};

class TpqReplaceTextFormatter final : public TpqDataFormatter {
 public:
  explicit TpqReplaceTextFormatter(Text text) : text_(std::move(text)) {}

  Text Format(const json::Value&) const override { return text_; }
  std::unique_ptr<TpqDataFormatter> Clone() const override;

 private:
  Text text_;
};

class TpqNumberFormatter : public TpqDataFormatter {
 public:
  // Exactly `decimalDigits` decimals, or else at most `decimalScale`; either counts only above 0.
  // Throws beyond kMaxDecimals.
  TpqNumberFormatter(int decimalDigits, int decimalScale);

  Text Format(const json::Value& value) const override;
  std::unique_ptr<TpqDataFormatter> Clone() const override;

 private:
  int decimalDigits_;
  int decimalScale_;
};

// Adds the sign; it does not multiply.
class TpqPercentFormatter final : public TpqNumberFormatter {
 public:
  using TpqNumberFormatter::TpqNumberFormatter;

  Text Format(const json::Value& value) const override;
  std::unique_ptr<TpqDataFormatter> Clone() const override;
};

// Shows the member of `itemData` that the value names, or else the value.
class TpqEnumFormatter final : public TpqDataFormatter {
 public:
  // `itemData` must outlive the formatter and its clones.
  explicit TpqEnumFormatter(const json::Object& itemData);

  Text Format(const json::Value& value) const override;
  std::unique_ptr<TpqDataFormatter> Clone() const override;

 private:
  using Items = std::unordered_map<Text, const json::Value*>;
  std::shared_ptr<const Items> items_;
};

// The formatter that an item of "detailFields" asks for, or null.
std::unique_ptr<TpqDataFormatter> MakeFormatter(const json::Object& detailField);

// Without a formatter a Boolean is "√" or "×", and a small number has no exponent.
Text FormatJSONValue(const json::Value& value, const TpqDataFormatter* formatter = nullptr);

}  // namespace pq::pqDataReader
