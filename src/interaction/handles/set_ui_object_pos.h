// SetUIObjectPos: the resize tool's overlay. It sits on the screen canvas over its target (one
// object, or the middle of a selection), its first child turning with a single target, and holds
// the SizerStretch handles. It grows from `start` to `target` when opened and shrinks to nothing
// once `isDetroying` is set (its close button, Resize chosen again, or its single target gone),
// then removes itself. Sizes are canvas units; times are unscaled, so it works while paused.
#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kb {

class CameraMovementForPhone;
class RectTransform;

class SetUIObjectPos : public Component {
 public:
  static constexpr float kOpenSize = 1000;

  Ref<SceneObject> trgObject;  // the single target, or the selection group of a stretch under way
  // The selection being resized, read live from the touch controller's own list (not a copy).
  // None when a single object is resized.
  Ref<CameraMovementForPhone> trgObjectsOf;
  float lerpTime = 0.2f;
  bool isDetroying = false;
  Ref<RectTransform> rectTrasform;
  double timeStartedLerping = 0;
  float target = kOpenSize;
  float start = 1;  // must not be 0: the overlay removes itself whenever its width is 0

  // The selection (empty for a single target).
  const std::vector<Ref<SceneObject>>& TrgObjects() const;
  void Close() { isDetroying = true; }

  void OnStart() override;
  void OnFrame() override;

 private:
  void PlaceOverSelection(const std::vector<Ref<SceneObject>>& selection);
};

}  // namespace kb
