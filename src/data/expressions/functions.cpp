#include "data/expressions/functions.h"

#include <numbers>
#include <optional>

#include "data/expressions/arithmetic.h"
#include "platform/text/numbers.h"

namespace pq::pqExpressions {
namespace {

// Each list of names is in the order of its enum.
constexpr std::string_view kCastNames[] = {"STRING", "FLOAT", "INTEGER", "BOOLEAN"};

enum class MathFunction {
  kTrunc,
  kRound,
  kAbs,
  kArcTan,
  kCos,
  kExp,
  kFrac,
  kInt,
  kLn,
  kPi,
  kSin,
  kSqr,
  kSqrt,
  kPower
};
constexpr std::string_view kMathNames[] = {"TRUNC", "ROUND", "ABS",  "ARCTAN", "COS",
                                           "EXP",   "FRAC",  "INT",  "LN",     "PI",
                                           "SIN",   "SQR",   "SQRT", "POWER"};

enum class StringFunction { kUpper, kLower, kCopy, kPos, kLength };
constexpr std::string_view kStringNames[] = {"UPPER", "LOWER", "COPY", "POS", "LENGTH"};

class TmrFunction : public TmrExpression {
 protected:
  // `name` must outlive the node.
  TmrFunction(std::string_view name, TmrParameterList params)
      : name_(name), params_(std::move(params)) {}

  const TmrExpression& Param(int index) const { return params_.Param(index); }
  int ParameterCount() const { return params_.Count(); }

  void Require(bool argumentsFit) const {
    if (!argumentsFit) throw EExpression(Format("为 %s 准备了非法的参数 "_t, Name()));
  }

  Text Name() const { return Text::FromGbk(name_); }

 private:
  std::string_view name_;
  TmrParameterList params_;
};

class TmrTypeCast final : public TmrFunction {
 public:
  TmrTypeCast(TExprType type, TmrParameterList params)
      : TmrFunction(kCastNames[static_cast<int>(type)], std::move(params)), type_(type) {}

  Text AsString() const override { return Operand().AsString(); }
  double AsFloat() const override { return Operand().AsFloat(); }
  int32_t AsInteger() const override { return Operand().AsInteger(); }
  bool AsBoolean() const override { return Operand().AsBoolean(); }
  TExprType ExprType() const override { return type_; }

 private:
  const TmrExpression& Operand() const {
    Require(ParameterCount() > 0);
    return Param(0);
  }

  TExprType type_;
};

class TmrConditional final : public TmrFunction {
 public:
  explicit TmrConditional(TmrParameterList params) : TmrFunction("If", std::move(params)) {}

  Text AsString() const override { return Branch().AsString(); }
  double AsFloat() const override { return Branch().AsFloat(); }
  int32_t AsInteger() const override { return Branch().AsInteger(); }
  bool AsBoolean() const override { return Branch().AsBoolean(); }
  TExprType ExprType() const override { return Branch().ExprType(); }

 private:
  const TmrExpression& Branch() const {
    Require(ParameterCount() == 3 && Param(0).ExprType() == TExprType::ttBoolean);
    return Param(Param(0).AsBoolean() ? 1 : 2);
  }
};

class TmrMathExpression final : public TmrFunction {
 public:
  using enum MathFunction;

  TmrMathExpression(MathFunction function, TmrParameterList params)
      : TmrFunction(kMathNames[static_cast<int>(function)], std::move(params)),
        function_(function) {}

  // The same whole number whichever way TRUNC or ROUND is read; ROUND(x * 100) / 100 is the
  // amount also above 21,474,836.47.
  Text AsString() const override {
    if (ExprType() != TExprType::ttInteger) return TmrExpression::AsString();
    CheckArguments();
    return WholeText(WholeValue());
  }

  double AsFloat() const override {
    CheckArguments();
    if (ExprType() == TExprType::ttInteger) return WholeValue();
    return function_ == kPi ? std::numbers::pi : Finite(Calculate(Param(0).AsFloat()));
  }

  int32_t AsInteger() const override {
    CheckArguments();
    if (function_ == kAbs) return Narrowed(std::abs(static_cast<double>(Param(0).AsInteger())));
    return ExprType() == TExprType::ttInteger ? Narrowed(WholeValue()) : TmrExpression::AsInteger();
  }

  TExprType ExprType() const override {
    return function_ == kTrunc || function_ == kRound ? TExprType::ttInteger : TExprType::ttFloat;
  }

 private:
  void CheckArguments() const {
    if (function_ == kPi) return;
    Require(ParameterCount() == (function_ == kPower ? 2 : 1));
    for (int i = 0; i < ParameterCount(); ++i) Require(Param(i).CanReadAs(TExprType::ttFloat));
  }

  // Of TRUNC and ROUND, which judge the argument on its 15-digit decimal form as the number texts
  // do: 1.005 * 100 is 100.49999999999999, and ROUND of it 101.
  double WholeValue() const { return Finite(Calculate(FifteenDigitValue(Param(0).AsFloat()))); }

  static Text WholeText(double whole) {
    return std::abs(whole) < 0x1p63 ? IntText(static_cast<int64_t>(whole)) : FloatText(whole);
  }

  int32_t Narrowed(double whole) const {
    if (!(whole >= INT32_MIN && whole <= INT32_MAX)) {
      throw EExpression(
          Format("%s 的结果 %s 超出了整数[Integer]的范围"_t, Name(), WholeText(whole)));
    }
    return static_cast<int32_t>(whole);
  }

  double Calculate(double x) const {
    switch (function_) {
      case kTrunc:
      case kInt:
        return std::trunc(x);
      case kRound:
        return std::round(x);
      case kAbs:
        return std::abs(x);
      case kArcTan:
        return std::atan(x);
      case kCos:
        return std::cos(x);
      case kExp:
        return std::exp(x);
      case kFrac:
        return x - std::trunc(x);
      case kLn:
        return std::log(x);
      case kSin:
        return std::sin(x);
      case kSqr:
        return x * x;
      case kSqrt:
        return std::sqrt(x);
      default:
        if (x <= 0) FailInvalidOperation();
        return std::pow(x, Param(1).AsFloat());
    }
  }

  MathFunction function_;
};

class TmrStringExpression final : public TmrFunction {
 public:
  using enum StringFunction;

  TmrStringExpression(StringFunction function, TmrParameterList params)
      : TmrFunction(kStringNames[static_cast<int>(function)], std::move(params)),
        function_(function) {}

  Text AsString() const override {
    if (ExprType() != TExprType::ttString) return TmrExpression::AsString();
    CheckArguments();
    const Text text = Param(0).AsString();
    if (function_ == kUpper) return text.Upper();
    if (function_ == kLower) return text.Lower();
    const int32_t position = std::max(Param(1).AsInteger(), 1);
    return text.Mid(position - 1, std::max(Param(2).AsInteger(), 0));
  }

  int32_t AsInteger() const override {
    CheckArguments();
    if (ExprType() != TExprType::ttInteger) return TmrExpression::AsInteger();
    const Text text = Param(0).AsString();
    if (function_ == kLength) return static_cast<int32_t>(text.Size());
    const size_t position = Param(1).AsString().Find(text);
    return text.IsEmpty() || position == Text::npos ? 0 : static_cast<int32_t>(position + 1);
  }

  TExprType ExprType() const override {
    return function_ == kPos || function_ == kLength ? TExprType::ttInteger : TExprType::ttString;
  }

 private:
  void CheckArguments() const {
    if (function_ == kCopy) {
      Require(ParameterCount() == 3 && Param(1).CanReadAs(TExprType::ttInteger) &&
              Param(2).CanReadAs(TExprType::ttInteger));
    } else {
      Require(ParameterCount() == (function_ == kPos ? 2 : 1));
    }
  }

  StringFunction function_;
};

template <class Enum>
std::optional<Enum> Lookup(std::span<const std::string_view> names, const Text& name) {
  const auto found = std::ranges::find(names, name.Gbk());
  if (found == names.end()) return std::nullopt;
  return static_cast<Enum>(found - names.begin());
}

}  // namespace

bool IsStandardFunction(const Text& name) {
  return name == "IF"_t || Lookup<TExprType>(kCastNames, name) ||
         Lookup<MathFunction>(kMathNames, name) || Lookup<StringFunction>(kStringNames, name);
}

ExpressionPtr CreateStandardFunction(const Text& name, TmrParameterList& params) {
  if (name == "IF"_t) return std::make_unique<TmrConditional>(std::move(params));
  if (const auto type = Lookup<TExprType>(kCastNames, name)) {
    return std::make_unique<TmrTypeCast>(*type, std::move(params));
  }
  if (const auto function = Lookup<MathFunction>(kMathNames, name)) {
    return std::make_unique<TmrMathExpression>(*function, std::move(params));
  }
  if (const auto function = Lookup<StringFunction>(kStringNames, name)) {
    return std::make_unique<TmrStringExpression>(*function, std::move(params));
  }
  return nullptr;
}

}  // namespace pq::pqExpressions
