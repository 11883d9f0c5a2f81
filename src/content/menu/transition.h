// The curtain that scene changes and theme changes play on: a black screen-wide image over all
// else, driven by an animator on real time. Each scene opens with the curtain lifting; the trigger
// "Start" lowers it before a scene change; the state "CrossFade_Start_ToEnd" lowers and lifts it
// over a theme change.
#pragma once

#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace kb {

class Animator;

inline constexpr float kCurtainFall = 0.6f;  // seconds of real time: within a scene change's second
inline constexpr float kCurtainLift = 0.5f;
inline constexpr float kCrossFadeHalf = 0.3f;  // the map loader swaps the theme at the dark middle

// On `screenCanvas`, drawn over everything else there.
Ref<Animator> AddTransitionCurtain(Ref<SceneObject> screenCanvas);

}  // namespace kb
