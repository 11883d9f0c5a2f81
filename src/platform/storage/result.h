// Errors as values: a Result holds either a value or an error message meant for a developer
// (for files, "path:line: what is wrong"). Loaders return these instead of throwing, so bad input
// never escapes as an exception or aborts.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace kb {

struct Error {
  std::string message;
};

template <class T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Error error) : state_(std::move(error)) {}

  bool Ok() const { return state_.index() == 0; }
  explicit operator bool() const { return Ok(); }

  // Value() is only meaningful when Ok(); Error() is empty when Ok().
  T& Value() { return std::get<0>(state_); }
  const T& Value() const { return std::get<0>(state_); }
  const std::string& ErrorMessage() const {
    static const std::string none;
    return Ok() ? none : std::get<1>(state_).message;
  }

 private:
  std::variant<T, Error> state_;
};

// For operations that produce nothing but may fail.
struct Done {};
using Status = Result<Done>;

}  // namespace kb
