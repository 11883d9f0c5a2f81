/*
 * Hands out the group's serial on first request; zero means none given yet.
 */
#include "platform/render/sorting_group.h"

#include "platform/render/registry.h"

namespace kb {

uint64_t SortingGroup::Serial() const {
  if (!serial_.value) serial_.value = RenderRegistry::Get().NewSerial();
  return serial_.value;
}

}  // namespace kb
