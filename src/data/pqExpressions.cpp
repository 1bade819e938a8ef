#include "data/pqExpressions.h"

#include <typeinfo>

#include "data/expressions/functions.h"
#include "data/expressions/parser.h"

namespace pq::pqExpressions {
namespace {

// Each mention of a field copies its text, so a short expression could ask for gigabytes.
constexpr size_t kMaxResolvedBytes = 16 << 20;

class TreeBuilder {
 public:
  explicit TreeBuilder(const TIdentifierResolver& resolver) : resolver_(resolver) {}

  ExpressionPtr Run(const Program& program) {
    stack_.reserve(program.steps.size());
    for (const Step& step : program.steps) {
      stack_.push_back(std::visit([this](const auto& content) { return Make(content); }, step));
    }
    return Pop();
  }

 private:
  ExpressionPtr Make(step::Nothing) { return nullptr; }
  ExpressionPtr Make(const Text& value) { return TmrStringLiteral::Create(value); }
  ExpressionPtr Make(double value) { return TmrFloatLiteral::Create(value); }
  ExpressionPtr Make(int32_t value) { return TmrIntegerLiteral::Create(value); }
  ExpressionPtr Make(bool value) { return TmrBooleanLiteral::Create(value); }
  ExpressionPtr Make(step::Unary step) { return std::make_unique<TmrUnaryOp>(step.op, Pop()); }
  ExpressionPtr Make(step::Binary step) { return Combine<TmrBinaryOp>(step.op); }
  ExpressionPtr Make(step::Comparison step) { return Combine<TmrRelationalOp>(step.op); }

  ExpressionPtr Make(const step::Name& step) {
    TmrParameterList params;
    const auto first = stack_.end() - step.argumentCount;
    for (auto argument = first; argument != stack_.end(); ++argument) {
      params.Add(std::move(*argument));
    }
    stack_.erase(first, stack_.end());

    // Built once for each record, so the name is not looked up each time.
    ExpressionPtr node = step.isStandard ? CreateStandardFunction(step.name, params) : nullptr;
    if (!node && resolver_) node = resolver_(step.name, std::move(params));
    if (!node) throw EExpression(Format("不能识别的标识符 %s"_t, step.name));
    // The class is final: comparing types is a good deal cheaper than a cast, once for each name.
    if (const TmrExpression& resolved = *node; typeid(resolved) == typeid(TmrStringLiteral)) {
      resolvedBytes_ += static_cast<const TmrStringLiteral&>(resolved).Size();
      if (resolvedBytes_ > kMaxResolvedBytes) throw EExpression("表达式用到的文本过长"_t);
    }
    return node;
  }

  ExpressionPtr Make(const step::Fault& step) {
    step.raise();
    return nullptr;
  }

  template <class Node>
  ExpressionPtr Combine(TOperator op) {
    ExpressionPtr right = Pop();
    return std::make_unique<Node>(op, Pop(), std::move(right));
  }

  ExpressionPtr Pop() {
    ExpressionPtr node = std::move(stack_.back());
    stack_.pop_back();
    return node;
  }

  const TIdentifierResolver& resolver_;
  std::vector<ExpressionPtr> stack_;
  size_t resolvedBytes_ = 0;
};

}  // namespace

ExpressionPtr CreateExpression(const Text& text, const TIdentifierResolver& resolver) {
  return TreeBuilder(resolver).Run(Parse(text));
}

ParsedExpression::ParsedExpression(const Text& text)
    : program_(std::make_shared<const Program>(Parse(text))) {}

ExpressionPtr ParsedExpression::Build(const TIdentifierResolver& resolver) const {
  return TreeBuilder(resolver).Run(*program_);
}

}  // namespace pq::pqExpressions
