#include "data/pqExpressions.h"

#include <algorithm>
#include <typeinfo>

#include "data/expressions/functions.h"
#include "data/expressions/parser.h"
#include "platform/core/shortcuts.h"

namespace pq::pqExpressions {
namespace {

// Each mention of a field copies its text, so a short expression could ask for gigabytes.
constexpr size_t kMaxResolvedBytes = 16 << 20;

bool IsLiteral(const TmrExpression& node) {
  const std::type_info& type = typeid(node);
  return type == typeid(TmrStringLiteral) || type == typeid(TmrFloatLiteral) ||
         type == typeid(TmrIntegerLiteral) || type == typeid(TmrBooleanLiteral);
}

// Counts the texts that the resolver gives for one build.
class ResolvedBytes {
 public:
  void Add(const TmrExpression& resolved) {
    // The class is final: comparing types is a good deal cheaper than a cast, once for each name.
    if (typeid(resolved) != typeid(TmrStringLiteral)) return;
    bytes_ += static_cast<const TmrStringLiteral&>(resolved).Size();
    if (bytes_ > kMaxResolvedBytes) throw EExpression("表达式用到的文本过长"_t);
  }

 private:
  size_t bytes_ = 0;
};

[[noreturn]] void FailUnknown(const Text& name) {
  throw EExpression(Format("不能识别的标识符 %s"_t, name));
}

}  // namespace

// A resolved name in a tree that is kept from record to record: it reads as the literal that the
// resolver gave for the current record.
class NameSlot final : public TmrExpression {
 public:
  NameSlot(const Text& name, ExpressionPtr value) : name_(name), value_(std::move(value)) {}

  const Text& Name() const { return name_; }
  const TmrExpression& Value() const { return *value_; }
  void SetValue(ExpressionPtr value) { value_ = std::move(value); }
  // Where the slot holds a float, gives it `value`.
  bool SetFloat(double value) {
    // Named first: clang takes a dereference inside typeid for an expression with side effects.
    TmrExpression& held = *value_;
    if (typeid(held) != typeid(TmrFloatLiteral)) return false;
    static_cast<TmrFloatLiteral&>(held).SetValue(value);
    return true;
  }

  Text AsString() const override { return value_->AsString(); }
  double AsFloat() const override { return value_->AsFloat(); }
  int32_t AsInteger() const override { return value_->AsInteger(); }
  bool AsBoolean() const override { return value_->AsBoolean(); }
  TExprType ExprType() const override { return value_->ExprType(); }

 private:
  const Text& name_;  // In the steps of the program, which the tree's owner keeps.
  ExpressionPtr value_;
};

namespace {

class TreeBuilder {
 public:
  // With `slots`, each literal that the resolver gives is put in a slot, listed there.
  explicit TreeBuilder(const TIdentifierResolver& resolver, std::vector<NameSlot*>* slots = nullptr)
      : resolver_(resolver), slots_(slots) {}

  // Whether every name that the resolver was asked for went into a slot.
  bool IsAllInSlots() const { return isAllInSlots_; }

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
    if (node) return node;
    if (resolver_) node = resolver_(step.name, std::move(params));
    if (!node) FailUnknown(step.name);
    resolvedBytes_.Add(*node);
    if (!slots_) return node;
    if (!IsLiteral(*node)) {
      isAllInSlots_ = false;
      return node;
    }
    auto slot = std::make_unique<NameSlot>(step.name, std::move(node));
    slots_->push_back(slot.get());
    return slot;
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
  std::vector<NameSlot*>* slots_;
  bool isAllInSlots_ = true;
  std::vector<ExpressionPtr> stack_;
  ResolvedBytes resolvedBytes_;
};

// Whether each build of the program makes nodes whose construction reads nothing of the values
// that the names resolve to, beyond the classes of those literals.
class KeepabilityCheck {
 public:
  bool Run(const Program& program) {
    for (const Step& step : program.steps) {
      if (!std::visit([this](const auto& content) { return Take(content); }, step)) return false;
    }
    return true;
  }

 private:
  // A unary or binary node takes the type of its operands when made, and an IF reads its
  // condition for its type.
  bool Take(const step::Unary&) { return Operands(1, true); }
  bool Take(const step::Binary&) { return Operands(2, true); }
  bool Take(const step::Comparison&) { return Operands(2, false); }
  bool Take(const step::Name& step) {
    // The resolver reads the arguments of what it is asked for.
    if (!step.isStandard && step.argumentCount > 0) return false;
    if (!Operands(step.argumentCount, false)) return false;
    isIf_.back() = step.isStandard && step.name == "IF"_t;
    return true;
  }
  bool Take(const step::Fault&) { return false; }
  template <class Literal>
  bool Take(const Literal&) {
    isIf_.push_back(false);
    return true;
  }

  // Replaces `count` operands by the node made of them.
  bool Operands(int count, bool takesTheirTypes) {
    if (count < 0 || std::ssize(isIf_) < count) return false;
    const auto first = isIf_.end() - count;
    if (takesTheirTypes && std::find(first, isIf_.end(), true) != isIf_.end()) return false;
    isIf_.erase(first, isIf_.end());
    isIf_.push_back(false);
    return true;
  }

  std::vector<bool> isIf_;  // For each node on the stack, whether an IF made it.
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

RecordTree::RecordTree(ParsedExpression expression)
    : expression_(std::move(expression)),
      isKeepable_(KeepabilityCheck().Run(*expression_.program_)) {}

RecordTree::RecordTree(RecordTree&&) noexcept = default;
RecordTree& RecordTree::operator=(RecordTree&&) noexcept = default;
RecordTree::~RecordTree() = default;

const TmrExpression* RecordTree::Build(const TIdentifierResolver& resolver,
                                       const FloatOfName& floatOfName) {
  if (isKept_ && shortcuts::Enabled() && Refill(resolver, floatOfName)) return tree_.get();
  isKept_ = false;
  slots_.clear();
  tree_.reset();
  const bool keeps = isKeepable_ && shortcuts::Enabled();
  TreeBuilder builder(resolver, keeps ? &slots_ : nullptr);
  tree_ = builder.Run(*expression_.program_);
  isKept_ = keeps && builder.IsAllInSlots();
  return tree_.get();
}

// The same calls of the resolver as a build, in the same order, and so the same failures: the nodes
// made between them were made before of literals of the same classes. A float given in place of a
// call is what that call gives, and no call that it replaces fails.
bool RecordTree::Refill(const TIdentifierResolver& resolver, const FloatOfName& floatOfName) {
  if (!resolver) return false;
  values_.clear();
  values_.resize(slots_.size());
  ResolvedBytes resolvedBytes;
  for (size_t i = 0; i < slots_.size(); ++i) {
    NameSlot* const slot = slots_[i];
    if (const auto number = floatOfName ? floatOfName(slot->Name()) : std::nullopt) {
      if (slot->SetFloat(*number)) continue;
    }
    ExpressionPtr value = resolver(slot->Name(), TmrParameterList());
    if (!value) FailUnknown(slot->Name());
    resolvedBytes.Add(*value);
    const TmrExpression& resolved = *value;
    const TmrExpression& before = slot->Value();
    if (typeid(resolved) != typeid(before)) return false;
    values_[i] = std::move(value);
  }
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (values_[i]) slots_[i]->SetValue(std::move(values_[i]));
  }
  return true;
}

}  // namespace pq::pqExpressions
