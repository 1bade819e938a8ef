#include "data/expressions/parser.h"

#include "data/expressions/functions.h"
#include "platform/core/scope.h"
#include "platform/text/numbers.h"

namespace pq::pqExpressions {
namespace {

using enum TOperator;

constexpr size_t kMaxNumberSize = 28;
constexpr size_t kMaxStringSize = 256;

// Parsing recurses into every factor, and reading a tree into every level of it.
constexpr int kMaxNesting = 200;
constexpr int kMaxHeight = 1000;
// IF reads its condition twice, for the type and for the value, so each IF inside a condition
// doubles the work.
constexpr int kMaxNestedConditions = 12;
// Those IFs may read each node 4,096 times, in every row.
constexpr size_t kMaxSteps = 10000;

bool IsBlank(unsigned char c) { return c >= 1 && c <= ' '; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsComparisonSign(char c) { return c == '<' || c == '=' || c == '>'; }
bool BeginsName(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}
bool IsBooleanWord(const Text& word) { return word == "TRUE"_t || word == "FALSE"_t; }

[[noreturn]] void Fail(const Text& message) { throw EExpression(message); }
[[noreturn]] void FailTooComplex() { Fail("表达式过长或嵌套层次过深"_t); }
[[noreturn]] void FailNumber() { Fail("无效的 numeric 数据格式"_t); }

// Each Parse function adds the steps for one node and returns the height of its tree, which is 0
// when there is no node.
class Parser {
 public:
  Parser(const Text& text, std::vector<Step>& steps) : text_(text), steps_(steps) {}

  int ParseExpression() {
    if (AtExpressionEnd()) return Emit(step::Nothing{}, 0);
    int height = ParseSimpleExpression();
    if (IsComparisonSign(Peek())) {
      const TOperator op = ScanComparison();
      height = Emit(step::Comparison{op}, std::max(height, ParseSimpleExpression()) + 1);
    }
    if (!AtExpressionEnd()) Fail(Format("表达式后有多余的内容 %s"_t, text_.Mid(at_)));
    return height;
  }

 private:
  int ParseSimpleExpression() {
    int height = ParseTerm();
    while (const auto op = AcceptOperator(kPlus, kXor)) {
      height = Emit(step::Binary{*op}, std::max(height, ParseTerm()) + 1);
    }
    return height;
  }

  int ParseTerm() {
    int height = ParseFactor();
    while (const auto op = AcceptOperator(kMult, kShr)) {
      height = Emit(step::Binary{*op}, std::max(height, ParseFactor()) + 1);
    }
    CheckTermEnd();
    return height;
  }

  // Only an operator or the end of the expression may follow an operand.
  void CheckTermEnd() {
    if (AtExpressionEnd()) return;
    const Text token = PeekToken();
    if (FindOperator(token)) return;
    if (IsBooleanWord(token)) Fail("此处不应出现 逻辑类型"_t);
    Fail(Format(BeginsName(Peek()) ? "在此处不能出现标识符 %s"_t : "不应出现字符 %s"_t, token));
  }

  int ParseFactor() {
    const ScopedValue nesting(nesting_, nesting_ + 1);
    if (nesting_ > kMaxNesting) FailTooComplex();
    if (AtExpressionEnd()) Fail("非正常的结束"_t);
    if (Accept('+')) return ParsePrefixed(kPlus);
    if (Accept('-')) return ParsePrefixed(kMinus);
    if (Accept('\'')) return Emit(ScanString(), 1);
    if (IsDigit(Peek())) return Emit(ScanNumber(), 1);
    if (BeginsName(Peek())) return ParseWord();
    if (!Accept('(')) return Emit(step::Nothing{}, 0);
    const int height = ParseExpression();
    if (!Accept(')')) Fail("缺少匹配的 ) "_t);
    return height;
  }

  int ParsePrefixed(TOperator op) { return Emit(step::Unary{op}, ParseFactor() + 1); }

  int ParseWord() {
    const Text word = PeekToken();
    at_ += word.Size();
    if (IsBooleanWord(word)) return Emit(word == "TRUE"_t, 1);
    const auto op = FindOperator(word);
    if (!op) return ParseName(word);
    if (*op != kNot) Fail(Format("%s 在此处不被许可"_t, OperatorName(*op)));
    return ParsePrefixed(kNot);
  }

  int ParseName(const Text& name) {
    SkipBlanks();
    int count = 0;
    int height = 0;
    if (Accept('(')) {
      SkipBlanks();
      if (!AtEnd() && Peek() != ')') {
        do {
          height = std::max(height, ParseArgument(name, count++));
        } while (Accept(','));
      }
      if (!Accept(')')) Fail("没有右括号"_t);
    }
    return Emit(step::Name{name, count, IsStandardFunction(name)}, height + 1);
  }

  int ParseArgument(const Text& function, int index) {
    const bool isCondition = index == 0 && function == "IF"_t;
    const ScopedValue conditions(conditions_, conditions_ + (isCondition ? 1 : 0));
    if (conditions_ > kMaxNestedConditions) FailTooComplex();
    const int height = ParseExpression();
    if (height == 0 && !AtEnd()) Fail(Format("%s 的参数不能为空"_t, function));
    return height;
  }

  int Emit(auto step, int height) {
    if (height > kMaxHeight || steps_.size() == kMaxSteps) FailTooComplex();
    steps_.emplace_back(std::move(step));
    return height;
  }

  std::optional<TOperator> AcceptOperator(TOperator first, TOperator last) {
    if (AtExpressionEnd()) return std::nullopt;
    const Text token = PeekToken();
    const auto op = FindOperator(token);
    if (!op || *op < first || *op > last) return std::nullopt;
    at_ += token.Size();
    return op;
  }

  TOperator ScanComparison() {
    const size_t start = at_++;
    if (IsComparisonSign(Peek())) ++at_;
    const Text token = text_.Mid(start, at_ - start);
    const auto op = FindOperator(token);
    if (!op) Fail(Format("%s 非法的操作符"_t, token));
    return *op;
  }

  // After the opening quote.
  Text ScanString() {
    Text value;
    while (!Accept('\'') || Peek() == '\'') {
      if (AtEnd()) Fail("未结束的字符串"_t);
      if (value.Size() == kMaxStringSize) Fail("字符串长度太大"_t);
      value += text_[at_++];
    }
    return value;
  }

  Step ScanNumber() {
    const size_t start = at_;
    SkipDigits();
    const size_t wholeEnd = at_;
    if (Accept('.')) SkipDigits();
    if (Accept('E') || Accept('e')) {
      Accept('-');
      if (!IsDigit(Peek())) FailNumber();
      SkipDigits();
    }
    if (Peek() == '.' || Peek() == 'E' || Peek() == 'e' || at_ - start > kMaxNumberSize) {
      FailNumber();
    }
    const Text number = text_.Mid(start, at_ - start);
    return at_ == wholeEnd ? Step(ToInt(number)) : Step(ToFloat(number));
  }

  // The name at the cursor in upper case, or else the one character there.
  Text PeekToken() const {
    if (!BeginsName(Peek())) return text_.Mid(at_, 1);
    size_t end = at_;
    while (end < text_.Size() && (BeginsName(text_[end]) || IsDigit(text_[end]))) {
      end += text_.CharSizeAt(end);
    }
    return text_.Mid(at_, end - at_).Upper();
  }

  // Skips blanks first.
  bool AtExpressionEnd() {
    SkipBlanks();
    return AtEnd() || Peek() == ')' || Peek() == ',';
  }

  bool AtEnd() const { return at_ == text_.Size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
  bool Accept(char c) {
    if (Peek() != c) return false;
    ++at_;
    return true;
  }
  void SkipBlanks() {
    while (IsBlank(Peek())) ++at_;
  }
  void SkipDigits() {
    while (IsDigit(Peek())) ++at_;
  }

  const Text& text_;
  std::vector<Step>& steps_;
  size_t at_ = 0;
  int nesting_ = 0;
  int conditions_ = 0;
};

// Throws a copy each time, because those who catch it may reword it.
template <class Failure>
step::Fault FaultOf(const Failure& failure) {
  return {[failure] { throw failure; }};
}

}  // namespace

Program Parse(const Text& text) {
  Program program;
  try {
    Parser(text, program.steps).ParseExpression();
  } catch (const EExpression& failure) {
    program.steps.emplace_back(FaultOf(failure));
  } catch (const EConvertError& failure) {
    program.steps.emplace_back(FaultOf(failure));
  }
  return program;
}

}  // namespace pq::pqExpressions
