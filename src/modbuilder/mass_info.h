// The builder's mass label: "Mass: " and the object's mass in kg with four decimals, orange from
// kHeavyMass up (a heavy object is hard to throw), invisible while the preview is empty. It finds
// its target once; later changes show when UpdateMass is called (the collider handles do so when
// a resize ends).
#pragma once

#include <string>

#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace kb {

class AutoMass;
class Text;

class MassInfo : public Component {
 public:
  static constexpr float kHeavyMass = 3.5f;  // kg
  static constexpr Color kHeavyColor{1, 0.6470588f, 0, 1};
  static constexpr Color kLightColor{1, 1, 1, 1};
  static constexpr Color kHiddenColor{1, 1, 1, 0};

  Ref<SceneObject> previewTransform;
  Ref<AutoMass> targetAutoMass;
  Ref<Text> text;

  void OnCreate() override;
  void OnFrame() override;
  void UpdateMass();

  // "Mass: 3.5000".
  static std::string MassText(float mass);
};

}  // namespace kb
