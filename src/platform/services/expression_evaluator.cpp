/*
 * Evaluates typed arithmetic in a single pass over the text, with no syntax tree: each grammar
 * rule is a method that returns the value of what it consumed. Evaluate limits the length, then
 * Run starts at the lowest precedence and each rule calls the next tighter one. The methods share
 * a read position and a failure flag; once the flag is set the loops stop, and Run returns the
 * recorded error instead of a value.
 */
#include "platform/services/expression_evaluator.h"

#include <charconv>
#include <cmath>
#include <string>

#include <fmt/format.h>

namespace kb {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}

// Recursive descent over the grammar
//   sum     = product { ("+" | "-") product }
//   product = unary { ("*" | "/" | "%") unary }
//   unary   = ("-" | "+") unary | primary
//   primary = number | "(" sum ")"
// Every descent through `unary` or "(" counts against kMaxDepth, so recursion is bounded.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  Result<double> Run() {
    double value = Sum(0);
    SkipSpaces();
    // A complete sum may end before the text does: "2 3" stops after the 2 and fails at column 3.
    if (!failed_ && at_ < text_.size()) Fail("unexpected text");
    if (failed_) return Error{error_};
    return value;
  }

 private:
  double Sum(int depth) {
    double value = Product(depth);
    while (!failed_) {
      char op = Peek();
      if (op != '+' && op != '-') break;
      at_++;
      double right = Product(depth);
      // Folding into `value` at once makes the operators group from the left: 8-3-2 is 5, then 3.
      value = Checked(op == '+' ? value + right : value - right);
    }
    return value;
  }

  double Product(int depth) {
    double value = Unary(depth);
    while (!failed_) {
      char op = Peek();
      if (op != '*' && op != '/' && op != '%') break;
      size_t opAt = at_++;
      double right = Unary(depth);
      // A failed operand comes back as 0; leaving here keeps it from being taken for a zero
      // divisor.
      if (failed_) break;
      if (op == '*') {
        value = Checked(value * right);
      } else if (right == 0) {
        Fail(op == '/' ? "division by zero" : "remainder by zero", opAt);
      } else {
        value = Checked(op == '/' ? value / right : std::fmod(value, right));
      }
    }
    return value;
  }

  double Unary(int depth) {
    if (failed_) return 0;
    // Signs and parentheses pass on depth + 1, while operators pass depth unchanged, so a long
    // 1+1+1 uses up no nesting.
    if (depth >= ExpressionEvaluator::kMaxDepth) return Fail("nested too deeply");
    char c = Peek();
    if (c == '-' || c == '+') {
      at_++;
      // The sign binds before any operator sees the value: -7%4 is fmod(-7, 4), which is -3.
      double value = Unary(depth + 1);
      return c == '-' ? -value : value;
    }
    if (c == '(') {
      at_++;
      double value = Sum(depth + 1);
      if (failed_) return 0;
      if (Peek() != ')') return Fail("missing ')'");
      at_++;
      return value;
    }
    return Number();
  }

  // Digits with at most one '.', at least one digit in all ("5", "5.", ".5"). No exponent, no
  // "inf" or "nan": the span is scanned here before from_chars sees it.
  double Number() {
    size_t start = at_;
    size_t digits = 0;
    bool point = false;
    while (at_ < text_.size()) {
      char c = text_[at_];
      if (IsDigit(c)) {
        digits++;
      } else if (c == '.' && !point) {
        // A second point ends the number, so "1.2.3" reads 1.2 and Run rejects the rest at column
        // 4.
        point = true;
      } else {
        break;
      }
      at_++;
    }
    if (digits == 0) {
      // Step back over a lone "." so that the reported column points at it.
      at_ = start;
      return Fail(at_ < text_.size() ? "expected a number" : "expected a number at the end");
    }
    std::string span(text_.substr(start, at_ - start));
    if (span.back() == '.') span.pop_back();  // from_chars takes "5." as "5" and stops early
    if (span.front() == '.') span.insert(span.begin(), '0');
    double value = 0;
    auto [end, ec] = std::from_chars(span.data(), span.data() + span.size(), value);
    if (ec != std::errc() || end != span.data() + span.size()) return Fail("number out of range", start);
    return value;
  }

  char Peek() {
    SkipSpaces();
    return at_ < text_.size() ? text_[at_] : '\0';
  }
  void SkipSpaces() {
    while (at_ < text_.size() && IsSpace(text_[at_])) at_++;
  }
  double Checked(double value) {
    if (!std::isfinite(value)) Fail("the result is not a finite number");
    return value;
  }
  double Fail(std::string_view what) { return Fail(what, at_); }
  // Keeps the first error only, since later ones follow from it. Columns count from 1. The 0
  // returned is a filler that lets callers write `return Fail(...)`.
  double Fail(std::string_view what, size_t column) {
    if (!failed_) error_ = fmt::format("{} at column {}", what, column + 1);
    failed_ = true;
    return 0;
  }

  std::string_view text_;
  size_t at_ = 0;
  bool failed_ = false;
  std::string error_;
};

}  // namespace

Result<double> ExpressionEvaluator::Evaluate(std::string_view text) {
  if (text.size() > kMaxLength) return Error{fmt::format("longer than {} characters", kMaxLength)};
  return Parser(text).Run();
}

}  // namespace kb
