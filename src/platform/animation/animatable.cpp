/*
 * Holds a component type's properties as name and shared pointer pairs, searched in order, and
 * puts the type's name into the key so that equal field names on different types stay apart.
 */
#include "platform/animation/animatable.h"

#include "platform/scene/log.h"

namespace kb {

std::string PropertyKey(const std::type_info& type, std::string_view name) {
  std::string key = type.name();
  key += '.';
  key += name;
  return key;
}

PropertyRef AnimatableTable::Find(std::string_view name) const {
  for (const auto& [n, p] : properties_)
    if (n == name) return p;
  return nullptr;
}

void AnimatableTable::Add(std::string name, AnimatableProperty property) {
  if (Find(name)) {
    Log::Warningf("Animatable: \"{}\" is declared twice; the first declaration stays", name);
    return;
  }
  properties_.emplace_back(std::move(name), std::make_shared<const AnimatableProperty>(std::move(property)));
}

}  // namespace kb
