/*
 * Interns tag names in one process-wide table: an id is the name's index in the vector, and the
 * map leads from name to id.
 */
#include "platform/scene/tag.h"

#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace kb {

namespace {
struct TagNames {
  std::vector<std::string> names{"Untagged"};
  std::unordered_map<std::string, uint16_t> ids{{"Untagged", 0}};
};
TagNames& Names() {
  static TagNames names;
  return names;
}
}  // namespace

Tag::Tag(std::string_view name) {
  TagNames& t = Names();
  auto it = t.ids.find(std::string(name));
  if (it != t.ids.end()) {
    id_ = it->second;
    return;
  }
  if (t.names.size() >= 0xffff) throw std::length_error("too many tags");
  // "Untagged" holds 0, so the first new name gets 1.
  id_ = static_cast<uint16_t>(t.names.size());
  t.names.emplace_back(name);
  t.ids.emplace(std::string(name), id_);
}

const std::string& Tag::Name() const {
  return Names().names[id_];
}

}  // namespace kb
