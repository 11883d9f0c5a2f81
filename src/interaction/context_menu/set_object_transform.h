// SetObjectTransform: the transform editor window, where an object's position, scale and angle are
// typed as numbers. Positions are world units, kept within the map (-1 to its limits + 1); angles
// are degrees about z. A field that does not read as a finite number (or a zero scale) stops the
// update there: the steps before it stay applied, the rest are left alone.
#pragma once

#include <optional>
#include <string_view>

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kb {

class InputField;

class SetObjectTransform : public Component {
 public:
  static constexpr float kLimitMargin = 1;  // world units beyond the map either way

  Ref<SceneObject> trg;
  Ref<InputField> xPosInputField, yPosInputField, xScaleInputField, yScaleInputField, rotationInputField;
  Vec2 posLimits{0};  // the map's upper limits, taken when the window opens

  // Applies the typed values (bound to the window's apply button).
  void UpdateTransform();

  void OnStart() override;
  // An editor whose object has gone closes.
  void OnFrame() override;

  // A plain decimal number, or nothing for anything else (NaN and infinities too).
  static std::optional<float> ReadNumber(std::string_view text);
  static std::string WriteNumber(float value);
};

}  // namespace kb
