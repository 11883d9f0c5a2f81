// Arithmetic on numbers the player types into fields: "2*3", "-(1.5+2)%4". Decimal numbers with
// '.' as the decimal point whatever the locale, + - * / and % (the remainder, with the sign of the
// dividend, as fmod), unary minus and plus, parentheses and spaces, with the usual precedence
// (unary signs first, then * / %, then + -, each left to right). Everything else is an error, and
// so is a result that is not finite.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/storage/result.h"

namespace kb {

class ExpressionEvaluator {
 public:
  // Typed fields hold a few characters; longer text is not an expression the player meant.
  static constexpr size_t kMaxLength = 256;
  // Parentheses and unary signs nest at most this deep, so hostile text cannot exhaust the stack.
  static constexpr int kMaxDepth = 32;

  static Result<double> Evaluate(std::string_view text);
};

}  // namespace kb
