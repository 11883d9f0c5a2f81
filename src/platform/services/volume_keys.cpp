#include "platform/services/volume_keys.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace kb {

VolumeKeys& VolumeKeys::Get() {
  static VolumeKeys keys;
  return keys;
}

VolumeKeys::VolumeKeys() {
  // Input installs its own update in the input phase when first used: touching it first puts this
  // reader after it, so it sees this frame's keys.
  Input& input = Input::Get();
  World::Get().AddSystem(Phase::Input, [this, &input] {
    if (int direction = input.VolumeKey()) Press(direction);
  });
}

void VolumeKeys::Register(std::string_view objectName) {
  if (objectName.empty()) {
    Log::Warning("Volume keys: a listener needs an object name");
    return;
  }
  if (std::find(listeners_.begin(), listeners_.end(), objectName) != listeners_.end()) return;
  if (listeners_.size() >= kMaxListeners) {
    Log::Warningf("Volume keys: more than {} listeners; '{}' is not registered", kMaxListeners, objectName);
    return;
  }
  listeners_.emplace_back(objectName);
}

void VolumeKeys::Unregister(std::string_view objectName) {
  std::erase(listeners_, objectName);
}

void VolumeKeys::Press(int direction) {
  if (direction < -1 || direction > 1) {
    Log::Warningf("Volume keys: a press goes -1, 0 or 1, not {}", direction);
    return;
  }
  level_ = std::clamp(level_ + direction, 0, kMaxLevel);
  std::string text = std::to_string(direction);
  // A listener may unregister (or register another) while handling the key: walk a copy.
  std::vector<std::string> listeners = listeners_;
  for (const std::string& name : listeners) {
    SceneObject* object = World::Get().Find(name);
    if (!object) {
      Log::Warningf("Volume keys: no active object named '{}' to tell", name);
      continue;
    }
    object->Send(kMessage, text, /*requireReceiver=*/true);
  }
}

void VolumeKeys::Reset() {
  listeners_.clear();
  level_ = kDefaultLevel;
}

}  // namespace kb
