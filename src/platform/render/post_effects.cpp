/*
 * Keeps the single shared set of post effect settings and maps the names "Bloom" and "Vignette" to
 * their switches. Names match exactly, and an unknown one changes nothing and returns false.
 */
#include "platform/render/post_effects.h"

#include "platform/scene/log.h"

namespace kb {

PostEffects& PostEffects::Get() {
  static PostEffects effects;
  return effects;
}

bool PostEffects::Set(std::string_view effect, bool enabled) {
  if (effect == "Bloom") {
    bloom.enabled = enabled;
  } else if (effect == "Vignette") {
    vignette.enabled = enabled;
  } else {
    Log::Warningf("Unknown post effect \"{}\"", effect);
    return false;
  }
  return true;
}

bool PostEffects::IsEnabled(std::string_view effect) const {
  if (effect == "Bloom") return bloom.enabled;
  if (effect == "Vignette") return vignette.enabled;
  return false;
}

}  // namespace kb
