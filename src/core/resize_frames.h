// ResizeFrames: four frame bars, children of a resizable object, that keep a constant thickness
// in world units however the object is stretched. Resize() runs before the object's first frame
// and after each Properties::ResizeColliders().
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kb {

class ResizeFrames : public Component {
 public:
  static constexpr float kThickness = 0.02f;    // world units across each bar
  static constexpr float kLength = 0.4f;        // local length of each bar along its side
  static constexpr float kInset = 0.19f;        // local distance of a bar from the centre at scale 1
  static constexpr float kInsetGrowth = 0.01f;  // how far the bars move out as the scale grows

  Ref<SceneObject> right, left, top, bottom;

  // Places the bars for the object's current scale; a zero or non-finite scale leaves them alone.
  void Resize();

  void OnStart() override { Resize(); }
};

}  // namespace kb
