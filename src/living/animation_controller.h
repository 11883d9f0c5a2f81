// AnimationController: feeds the human's animator from the feet and the head each frame (speed,
// lean, walking forward or backward, fire), and carries the posture chosen from the context menu.
//
// The human walks forward when its head leans 0.1 to 0.16 ahead of its lower body in its facing
// direction, backward when it leans as far behind, and not at all otherwise or when it does not
// stand on both feet.
#pragma once

#include <memory>
#include <string>

#include "platform/animation/animation_clip.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kb {

class Animator;
class Body;
class HumanController;
class IsOnGround;
class Properties;

class AnimationController : public Component {
 public:
  static constexpr float kWalkLeanMin = 0.1f;   // world units of lean that start a step
  static constexpr float kWalkLeanMax = 0.16f;  // beyond this the human falls, not walks

  enum Posture { kNone = 0, kSit = 1, kWalkPermanently = 2 };

  Ref<Animator> animator;  // template
  Ref<Body> foot1, foot2;  // template
  Ref<IsOnGround> grounded, grounded2;
  Ref<HumanController> groundedController, groundedController2;
  Ref<HumanController> headController;
  Ref<SceneObject> head;  // template
  Ref<Properties> headProperties;
  Ref<SceneObject> lowerBody;  // template
  ClipRef panic;               // template
  ClipRef walk;                // template
  std::string animationName;   // a trigger fired before the first frame when not empty
  bool animationDebug = false;
  int animationIndex = kNone;

  // The context menu's postures: "Sit", "WalkPermanently" and "StopAnimation".
  void Sit();
  void WalkPermanently();
  void StopAnimation();
  // As a loaded save restores it: the same index as now, or 0, fires nothing.
  void RestoreAnimation(int index);

  static bool isInRange(float a, float b, float c);

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace kb
