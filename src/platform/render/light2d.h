// 2D lights. Sprites are lit multiplicatively by the sum of the global lights' colours and of the
// point lights around them; with no light at all a scene is drawn unlit. Light values up to 2
// (twice the picture's brightness) are kept.
#pragma once

#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace kb {

enum class LightType { Global, Point };

class Light2D : public Component {
 public:
  LightType type = LightType::Point;
  Color color = Color::White();
  float intensity = 1;
  float innerRadius = 0;  // world units: full intensity inside
  float outerRadius = 3;  // none beyond
  float falloff = 1;      // exponent of the fade between the radii; 1 is linear

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace kb
