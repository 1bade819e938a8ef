#include "data/expressions/operators.h"

#include "data/expressions/arithmetic.h"

namespace pq::pqExpressions {
namespace {

using enum TOperator;

struct Spelling {
  std::string_view token;
  std::string_view name;
};

// In the order of TOperator.
constexpr Spelling kSpellings[] = {
    {"NOT", "opNot"}, {"*", "opMult"},  {"/", "opDivide"}, {"DIV", "opDiv"}, {"MOD", "opMod"},
    {"AND", "opAnd"}, {"SHL", "opShl"}, {"SHR", "opShr"},  {"+", "opPlus"},  {"-", "opMinus"},
    {"OR", "opOr"},   {"XOR", "opXor"}, {"=", "opEq"},     {"<>", "opNEQ"},  {"<", "opLT"},
    {">", "opGT"},    {"<=", "opLTE"},  {">=", "opGTE"},
};

constexpr int kNotOfWrongTypeCode = 6;
constexpr int kNoLogicalOperatorCode = 13;

[[noreturn]] void Fail(const Text& pattern, TOperator op) {
  throw EExpression(Format(pattern, OperatorName(op)));
}

[[noreturn]] void FailInternally(int code) {
  throw EExpression(Format("表达式内部解析错误. 代码[%d]"_t, code));
}

void RequireOperand(TOperator op, const ExpressionPtr& operand) {
  if (!operand) Fail("操作符 %s 两端的操作数不能为空"_t, op);
}

bool Applies(TOperator op, TExprType operand) {
  switch (operand) {
    case TExprType::ttString:
      return op == kPlus;
    case TExprType::ttFloat:
      return op == kMult || op == kDivide || op == kPlus || op == kMinus;
    case TExprType::ttInteger:
      return true;
    default:
      return op == kNot || op == kAnd || op == kOr || op == kXor;
  }
}

TExprType ResultType(TOperator op, TExprType operand) {
  if (!Applies(op, operand)) {
    throw EExpression(
        Format("操作符 %s 不能与 %s 一起运算"_t, OperatorName(op), TypeName(operand)));
  }
  return op == kDivide ? TExprType::ttFloat : operand;
}

TExprType CommonType(const TmrExpression& left, const TmrExpression& right) {
  const TExprType leftType = left.ExprType();
  return std::min(leftType, right.ExprType());
}

template <class Number>
Number Divisor(Number value) {
  if (value == 0) throw EMathError("除数不能为零"_t);
  return value;
}

double CalculateFloat(TOperator op, double left, double right) {
  switch (op) {
    case kMult:
      return left * right;
    case kDivide:
      return left / Divisor(right);
    case kPlus:
      return left + right;
    default:
      return left - right;
  }
}

int64_t CalculateInteger(TOperator op, int64_t left, int64_t right) {
  switch (op) {
    case kMult:
      return left * right;
    case kDiv:
      return left / Divisor(right);
    case kMod:
      return left % Divisor(right);
    case kAnd:
      return left & right;
    case kShl:
      return static_cast<uint32_t>(left) << (right & 31);
    case kShr:
      return static_cast<uint32_t>(left) >> (right & 31);
    case kPlus:
      return left + right;
    case kMinus:
      return left - right;
    case kOr:
      return left | right;
    default:
      return left ^ right;
  }
}

// The left operand is read first, so that its failure is the one reported.
template <class T>
std::pair<T, T> ReadBoth(const TmrExpression& left, const TmrExpression& right,
                         T (TmrExpression::*read)() const) {
  return {(left.*read)(), (right.*read)()};
}

template <class T>
std::partial_ordering Order(const std::pair<T, T>& values) {
  return values.first <=> values.second;
}

}  // namespace

Text OperatorName(TOperator op) { return Text::FromGbk(kSpellings[static_cast<int>(op)].name); }

std::optional<TOperator> FindOperator(const Text& token) {
  const auto* found = std::ranges::find(kSpellings, token.Gbk(), &Spelling::token);
  if (found == std::end(kSpellings)) return std::nullopt;
  return static_cast<TOperator>(found - kSpellings);
}

TmrUnaryOp::TmrUnaryOp(TOperator op, ExpressionPtr operand)
    : op_(op), operand_(std::move(operand)) {
  if (op != kNot && op != kPlus && op != kMinus) Fail("%s 不是一个简单的一元操作符"_t, op);
  RequireOperand(op, operand_);
  operandType_ = operand_->ExprType();
}

double TmrUnaryOp::AsFloat() const {
  if (op_ == kNot) return TmrExpression::AsFloat();
  return op_ == kMinus ? -operand_->AsFloat() : operand_->AsFloat();
}

int32_t TmrUnaryOp::AsInteger() const {
  if (op_ == kPlus) return operand_->AsInteger();
  if (op_ == kMinus) return Wrapped(-int64_t{operand_->AsInteger()});
  if (operandType_ == TExprType::ttInteger) return ~operand_->AsInteger();
  if (operandType_ != TExprType::ttBoolean) FailInternally(kNotOfWrongTypeCode);
  return AsBoolean() ? 1 : 0;
}

bool TmrUnaryOp::AsBoolean() const {
  return op_ == kNot ? !operand_->AsBoolean() : TmrExpression::AsBoolean();
}

TExprType TmrUnaryOp::ExprType() const { return ResultType(op_, operandType_); }

TmrBinaryOp::TmrBinaryOp(TOperator op, ExpressionPtr left, ExpressionPtr right)
    : op_(op), left_(std::move(left)), right_(std::move(right)) {
  if (op < kMult || op > kXor) Fail("%s 不是一个简单的数字操作符"_t, op);
  RequireOperand(op, left_);
  RequireOperand(op, right_);
  operandType_ = CommonType(*left_, *right_);
}

Text TmrBinaryOp::AsString() const {
  if (ExprType() != TExprType::ttString) return TmrExpression::AsString();
  auto [left, right] = ReadBoth(*left_, *right_, &TmrExpression::AsString);
  return std::move(left) + right;
}

double TmrBinaryOp::AsFloat() const {
  if (ExprType() != TExprType::ttFloat) return TmrExpression::AsFloat();
  const auto [left, right] = ReadBoth(*left_, *right_, &TmrExpression::AsFloat);
  return Finite(CalculateFloat(op_, left, right));
}

int32_t TmrBinaryOp::AsInteger() const {
  if (ExprType() != TExprType::ttInteger) return TmrExpression::AsInteger();
  const auto [left, right] = ReadBoth(*left_, *right_, &TmrExpression::AsInteger);
  return Wrapped(CalculateInteger(op_, left, right));
}

bool TmrBinaryOp::AsBoolean() const {
  if (op_ == kAnd) return left_->AsBoolean() && right_->AsBoolean();
  if (op_ == kOr) return left_->AsBoolean() || right_->AsBoolean();
  if (op_ != kXor) FailInternally(kNoLogicalOperatorCode);
  const auto [left, right] = ReadBoth(*left_, *right_, &TmrExpression::AsBoolean);
  return left != right;
}

TExprType TmrBinaryOp::ExprType() const { return ResultType(op_, operandType_); }

TmrRelationalOp::TmrRelationalOp(TOperator op, ExpressionPtr left, ExpressionPtr right)
    : op_(op), left_(std::move(left)), right_(std::move(right)) {
  if (op < kEq) Fail("%s 不是一个关系操作符"_t, op);
  RequireOperand(op, left_);
  RequireOperand(op, right_);
}

bool TmrRelationalOp::AsBoolean() const {
  const std::partial_ordering order = Compare();
  switch (op_) {
    case kEq:
      return std::is_eq(order);
    case kNeq:
      return std::is_neq(order);
    case kLt:
      return std::is_lt(order);
    case kGt:
      return std::is_gt(order);
    case kLte:
      return std::is_lteq(order);
    default:
      return std::is_gteq(order);
  }
}

std::partial_ordering TmrRelationalOp::Compare() const {
  switch (CommonType(*left_, *right_)) {
    case TExprType::ttString:
      return Order(ReadBoth(*left_, *right_, &TmrExpression::AsString));
    case TExprType::ttFloat:
      return Order(ReadBoth(*left_, *right_, &TmrExpression::AsFloat));
    case TExprType::ttInteger:
      return Order(ReadBoth(*left_, *right_, &TmrExpression::AsInteger));
    default:
      if (op_ != kEq && op_ != kNeq) Fail("不能将 %s 应用到 逻辑型[boolean]操作数 "_t, op_);
      return Order(ReadBoth(*left_, *right_, &TmrExpression::AsBoolean));
  }
}

}  // namespace pq::pqExpressions
