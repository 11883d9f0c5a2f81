// Tags mark kinds of objects ("Weapon", "Ragdoll", "Bound", ...). Names are interned, so comparing
// two tags compares two small integers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kb {

class Tag {
 public:
  constexpr Tag() = default;  // "Untagged"
  explicit Tag(std::string_view name);
  const std::string& Name() const;
  bool operator==(const Tag&) const = default;

 private:
  uint16_t id_ = 0;
};

}  // namespace kb
