// Effects applied to the screen after the scene is drawn, found by name and switched on or off.
#pragma once

#include <string_view>

#include "platform/math/color.h"

namespace kb {

struct BloomSettings {
  bool enabled = false;
  float threshold = 0.8f;  // brightness (max of r, g, b) from which pixels glow
  float intensity = 1;     // how much of the glow is added back
};

struct VignetteSettings {
  bool enabled = false;
  float intensity = 0.35f;  // 0..1: how dark the corners get
  float smoothness = 0.5f;  // 0..1: how far in the darkening starts
  Color color = Color::Black();
};

class PostEffects {
 public:
  static PostEffects& Get();

  BloomSettings bloom;
  VignetteSettings vignette;

  // "Bloom" or "Vignette"; an unknown name is refused with a warning and reads as off.
  bool Set(std::string_view effect, bool enabled);
  bool IsEnabled(std::string_view effect) const;
  bool AnyEnabled() const { return bloom.enabled || vignette.enabled; }
  void Reset() { *this = PostEffects(); }
};

}  // namespace kb
