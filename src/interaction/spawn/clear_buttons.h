// The clear panel: buttons that remove things from the world in bulk (everything, decals, the
// living, gibs, corpses). Each must be pressed twice: the first press arms it and turns it red, the
// red fades back to grey on real time, and a second press while it is still clearly red acts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"

namespace kb {

class Image;

struct ClearButton {
  std::string name;            // the label and the button object's name
  std::function<void()> func;  // the clear action
};

class ClearButtonFoolTest : public Component {
 public:
  static constexpr float kConfirmAbove = 0.2f;   // the meter must be above this for a second press
  static constexpr float kFadeStep = 0.01f;      // meter lost per fade step
  static constexpr float kFadeSeconds = 0.004f;  // real seconds between fade steps (at least a frame)
  static Color IdleColor() { return {0.4078f, 0.4078f, 0.4078f, 1}; }
  static Color ArmedColor() { return {0.5176f, 0.0352f, 0.0352f, 1}; }

  std::function<void()> onConfirm;
  Ref<Image> image;       // the button's own image, taken before the first frame
  float foolTester = 0;   // the arming meter: 1 just after the first press, falling to 0
  bool lerpTime = false;  // the fade routine is running

  void OnStart() override;
  void Press();

 private:
  Routine Fade();
};

class ClearButtons : public Component {
 public:
  static constexpr float kSettleSeconds = 0.01f;  // real time before the panel moves into place

  std::vector<ClearButton> buttons;  // (scene)
  Template buttonPreset;             // a button with a ClearButtonFoolTest, its label on child 0 (scene)

  void OnStart() override;

  // Everything with a body, every human and set of clothes, everything tagged "Container" or
  // "Particle", but the map's bounds and easter eggs; also stops the camera shake, empties the undo
  // history and asks for an ad. A human is a root tagged "Ragdoll" or one whose limbs are (the
  // catalogue's humans carry the tag on their limbs only).
  static void ClearEverything();
  static void ClearDecals();
  static void ClearLiving();  // every human
  static void ClearGibs();
  static void ClearCorpses();  // the humans whose main body part is dead

 private:
  Routine MoveIntoPlace();
};

}  // namespace kb
