// GateLine: one wire on the chip editor's canvas, a thin rectangle from an output pin (its pivot)
// to an input pin (its height). White when the types agree (or the input takes any type), dark red
// when they do not; it removes itself once its output pin is gone.
#pragma once

#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kb {

class GateInput;
class GateOutput;
class Image;
class RectTransform;

class GateLine : public Component {
 public:
  static Color MatchColor() { return Color::White(); }
  static Color MismatchColor() { return {0.6f, 0, 0, 1}; }

  Ref<GateInput> gateInput;
  Ref<GateOutput> gateOutput;
  Ref<RectTransform> line;
  Ref<Image> image;

  // Lays the wire from its output pin towards `toScreen` (a screen point).
  void Stretch(Vec2 toScreen);
  void OnLateFrame() override;
};

}  // namespace kb
