// The operators of the language and their nodes.
#pragma once

#include <optional>

#include "data/expressions/expression.h"

namespace pq::pqExpressions {

// By level, tightest first: prefix, multiplicative, additive, relational.
enum class TOperator {
  kNot,
  kMult,
  kDivide,
  kDiv,
  kMod,
  kAnd,
  kShl,
  kShr,
  kPlus,
  kMinus,
  kOr,
  kXor,
  kEq,
  kNeq,
  kLt,
  kGt,
  kLte,
  kGte,
};

// The name that messages show, such as "opMult".
Text OperatorName(TOperator op);
// The operator written as `token`, such as "<=" or "DIV".
std::optional<TOperator> FindOperator(const Text& token);

// Each constructor throws EExpression for an operator of another kind and for a missing operand.
// Unary and binary nodes fix the type of their operands when they are made.

class TmrUnaryOp final : public TmrExpression {
 public:
  TmrUnaryOp(TOperator op, ExpressionPtr operand);

  double AsFloat() const override;
  int32_t AsInteger() const override;
  bool AsBoolean() const override;
  TExprType ExprType() const override;

 private:
  TOperator op_;
  ExpressionPtr operand_;
  TExprType operandType_;
};

class TmrBinaryOp final : public TmrExpression {
 public:
  TmrBinaryOp(TOperator op, ExpressionPtr left, ExpressionPtr right);

  Text AsString() const override;
  double AsFloat() const override;
  int32_t AsInteger() const override;
  bool AsBoolean() const override;
  TExprType ExprType() const override;

 private:
  TOperator op_;
  ExpressionPtr left_;
  ExpressionPtr right_;
  TExprType operandType_;
};

class TmrRelationalOp final : public TmrExpression {
 public:
  TmrRelationalOp(TOperator op, ExpressionPtr left, ExpressionPtr right);

  bool AsBoolean() const override;
  TExprType ExprType() const override { return TExprType::ttBoolean; }

 private:
  std::partial_ordering Compare() const;

  TOperator op_;
  ExpressionPtr left_;
  ExpressionPtr right_;
};

}  // namespace pq::pqExpressions
