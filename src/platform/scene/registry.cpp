#include <cassert>

#include "platform/scene/entity.h"

namespace kb {

// The registry is never destroyed: what is still alive when the process exits (templates, objects
// kept across scenes) must not run its destructors against engine services already torn down.
std::vector<Registry::Slot>& Registry::Slots() {
  static auto* slots = new std::vector<Slot>(1);  // slot 0 stands for the empty handle
  return *slots;
}

std::vector<uint32_t>& Registry::FreeList() {
  static auto* free = new std::vector<uint32_t>;
  return *free;
}

Handle Registry::Allocate() {
  auto& slots = Slots();
  auto& free = FreeList();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[index].reserved = true;
  return {index, slots[index].generation};
}

void Registry::Place(Handle handle, std::unique_ptr<Entity> entity) {
  Slot& slot = Slots()[handle.index];
  assert(slot.reserved && slot.generation == handle.generation && !slot.entity);
  entity->handle_ = handle;
  slot.entity = std::move(entity);
}

void Registry::Free(Handle handle) {
  auto& slots = Slots();
  if (handle.index == 0 || handle.index >= slots.size()) return;
  Slot& slot = slots[handle.index];
  if (slot.generation != handle.generation) return;
  // Bump the generation before deleting, so refs tested from inside the destructor see it dead.
  slot.generation++;
  if (slot.generation == 0) slot.generation = 1;
  std::unique_ptr<Entity> entity = std::move(slot.entity);
  slot.reserved = false;
  entity.reset();
  FreeList().push_back(handle.index);
}

size_t Registry::LiveCount() {
  size_t n = 0;
  for (const Slot& slot : Slots())
    if (slot.entity) n++;
  return n;
}

}  // namespace kb
