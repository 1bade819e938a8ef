// The nodes of an expression as callers and resolvers see them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/exception.h"

namespace pq::pqExpressions {

PQ_EXCEPTION(EExpression, Exception);
// A division by zero, or a calculation without a finite result. No read gives INF or NAN.
PQ_EXCEPTION(EMathError, Exception);

// A value can be read as its own type and as every type before it.
enum class TExprType { ttString, ttFloat, ttInteger, ttBoolean };

// "String", "Float", "Integer" or "Boolean".
const Text& TypeName(TExprType type);

// Each read evaluates the node anew, and may throw EExpression or EMathError. A node overrides the
// read of its own type; the others convert from that one where the language allows it.
class TmrExpression {
 public:
  TmrExpression() = default;
  TmrExpression(const TmrExpression&) = delete;
  TmrExpression& operator=(const TmrExpression&) = delete;
  virtual ~TmrExpression() = default;

  virtual Text AsString() const;
  virtual double AsFloat() const;
  virtual int32_t AsInteger() const;
  virtual bool AsBoolean() const;
  virtual TExprType ExprType() const = 0;

  bool CanReadAs(TExprType type) const { return ExprType() >= type; }
};

using ExpressionPtr = std::unique_ptr<TmrExpression>;

class TmrStringLiteral final : public TmrExpression {
 public:
  explicit TmrStringLiteral(Text value) : value_(std::move(value)) {}
  static ExpressionPtr Create(Text value) {
    return std::make_unique<TmrStringLiteral>(std::move(value));
  }

  size_t Size() const { return value_.Size(); }
  Text AsString() const override { return value_; }
  TExprType ExprType() const override { return TExprType::ttString; }

 private:
  Text value_;
};

class TmrFloatLiteral final : public TmrExpression {
 public:
  explicit TmrFloatLiteral(double value) : value_(value) {}
  static ExpressionPtr Create(double value) { return std::make_unique<TmrFloatLiteral>(value); }

  void SetValue(double value) { value_ = value; }
  double AsFloat() const override { return value_; }
  TExprType ExprType() const override { return TExprType::ttFloat; }

 private:
  double value_;
};

class TmrIntegerLiteral final : public TmrExpression {
 public:
  explicit TmrIntegerLiteral(int32_t value) : value_(value) {}
  static ExpressionPtr Create(int32_t value) { return std::make_unique<TmrIntegerLiteral>(value); }

  int32_t AsInteger() const override { return value_; }
  TExprType ExprType() const override { return TExprType::ttInteger; }

 private:
  int32_t value_;
};

class TmrBooleanLiteral final : public TmrExpression {
 public:
  explicit TmrBooleanLiteral(bool value) : value_(value) {}
  static ExpressionPtr Create(bool value) { return std::make_unique<TmrBooleanLiteral>(value); }

  bool AsBoolean() const override { return value_; }
  TExprType ExprType() const override { return TExprType::ttBoolean; }

 private:
  bool value_;
};

// The arguments of a call, counted from 0. An index outside the list throws EListError.
class TmrParameterList {
 public:
  void Add(ExpressionPtr argument) { arguments_.push_back(std::move(argument)); }

  int Count() const { return static_cast<int>(arguments_.size()); }
  bool IsEmpty() const { return arguments_.empty(); }
  const TmrExpression& Param(int index) const {
    return *arguments_[CheckedIndex(index, arguments_.size())];
  }
  Text AsString(int index) const { return Param(index).AsString(); }
  int32_t AsInteger(int index) const { return Param(index).AsInteger(); }

 private:
  std::vector<ExpressionPtr> arguments_;
};

}  // namespace pq::pqExpressions
