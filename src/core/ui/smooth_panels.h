// Animated panels: each eases one property of an interface element between its rest value (taken
// once, before the first frame) and an open value, on unscaled time so that menus move while the
// world is paused.
//
// A command (Open, Close) restarts the ease from the value at that moment towards the new target,
// over the whole duration: `lerpTime` with `customLerpSpeed`, else GlobalSetting::menuLerpTime,
// read every frame. A panel is open exactly when its target is not the rest value; Toggle decides
// by the target, never by where the value stands.
#pragma once

#include <vector>

#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kb {

class Animator;
class Image;
class LayoutElement;
class RectTransform;
class SceneObject;
class VerticalLayoutGroupUpdate;

// What the four panels share: timing, the animation controller and its toggle parameter.
class SmoothPanelBase : public Component {
 public:
  Ref<Animator> animator;  // optional: Toggle writes its bool "Toggle"
  float lerpTime = 0.3f;   // seconds, used with customLerpSpeed
  bool customLerpSpeed = false;
  bool toggle = true;             // the value written to "Toggle" next
  double timeStartedLerping = 0;  // unscaled seconds of the last command

  virtual void Open() = 0;
  virtual void Close() = 0;
  // Opens when the panel is headed for rest, else closes; then flips the controller's toggle.
  virtual void Toggle();

 protected:
  // Whether the current target is the rest value.
  virtual bool HeadedForRest() const = 0;
  float Duration() const;
  // Writes `toggle` to the controller, when there is one, and flips it.
  void FlipAnimatorToggle();
};

// Shared by the colour, layout and size panels: a deactivation rule that shows `deactivatedObject`
// while the panel is away from rest and hides it once a close has finished. It arms 0.02 s of real
// time after the panel begins, and only with both `deactivate` and `deactivateOnClose`.
class SmoothPanelWithObject : public SmoothPanelBase {
 public:
  static constexpr double kArmDelaySeconds = 0.02;
  Ref<SceneObject> deactivatedObject;
  bool deactivate = false;
  bool deactivateOnClose = false;
  bool started = false;

 protected:
  void ArmDeactivation();
  void ApplyDeactivation(bool atRest);

 private:
  Routine Arm();
};

// Eases its own image's colour towards `targetColor` (an absolute colour). The fraction is the
// square root of smoothstep: colour changes rush at first and settle late.
class UISmoothColor : public SmoothPanelWithObject {
 public:
  Ref<Image> image;   // found on its own object before the first frame
  Color startColor;   // rest
  Color targetColor;  // open (scene)
  Color start, target;

  void OnStart() override;
  void OnFrame() override;
  void Open() override;
  void Close() override;

 private:
  bool HeadedForRest() const override;
  void Command(Color to);
};

// Eases a layout element's flexible width and height by `targetPos` from their rest values.
class UISmoothLayout : public SmoothPanelWithObject {
 public:
  Ref<LayoutElement> element;  // scene
  Vec2 startPos{0};            // rest: (flexible width, flexible height)
  Vec2 targetPos{0};           // offset to the open value (scene)
  Vec2 start{0}, target{0};

  void OnStart() override;
  void OnFrame() override;
  void Open() override;
  void Close() override;

 private:
  bool HeadedForRest() const override;
  Vec2 Current() const;
  void Command(Vec2 to);
};

// Slides a rectangle's anchored position by `targetPos`. A routine moves it only while it is away
// from its target; `isMoving` is set meanwhile (the touch controller waits on it).
class UISmoothSlide : public SmoothPanelBase {
 public:
  Ref<RectTransform> rectTransform;  // scene
  Vec2 startPos{0};                  // rest: the anchored position before the first frame
  Vec2 targetPos{0};                 // offset to the open position (scene)
  Vec2 start{0}, target{0};
  bool deactivate = false;
  std::vector<Ref<SceneObject>> deactivateList;  // shown while the panel is away from rest
  bool hold = false;                             // while set, Open, Close and Toggle are ignored
  bool isMoving = false;                         // set while the slide routine moves the panel

  static void DeclareMessages(Messages<UISmoothSlide>& m);
  void OnStart() override;
  // Ignored while held; Open also while its own object is inactive.
  void Open() override;
  void Close() override;
  void Toggle() override;
  // Close after `dt` seconds of game time: it waits while the world is paused.
  void DelayedClose(float dt);

 private:
  bool HeadedForRest() const override;
  void Command(Vec2 to);
  Routine Slide();
  void SetListActive(bool active);
};

// Eases a rectangle's size delta by `targetSize`, asking the vertical group above it for an
// instant rebuild each frame so that its neighbours follow.
class SmoothOpen : public SmoothPanelWithObject {
 public:
  Ref<RectTransform> rectTransform;  // scene
  Vec2 startSize{0};                 // rest: the size delta at creation
  Vec2 targetSize{0};                // offset to the open size (scene)
  Vec2 start{0}, target{0};
  Ref<VerticalLayoutGroupUpdate> layoutGroupUpdate;  // found among the parents at creation

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void Open() override;
  void Close() override;

 private:
  bool HeadedForRest() const override;
  void TakeRest();
  void Command(Vec2 to);
  bool restTaken_ = false;
};

// A wipe band that sweeps across the whole screen canvas: Open enters from the negative end of
// its axis, covers the canvas at the midpoint of `lerpTime` and leaves at the positive end; Close
// runs the same path backwards. The band is anchored at the canvas centre.
class GradientMenu : public Component {
 public:
  static constexpr float kOverhang = 600;  // canvas units the band reaches past the canvas, in all
  Ref<RectTransform> rectTransform;        // the band (scene)
  bool vertical = false;                   // sweep along y instead of x
  float lerpTime = 1;                      // seconds of unscaled time per sweep
  bool invert = false;                     // true while closing
  double timeStartedLerping = 0;           // unscaled time at which the current sweep ends
  Ref<RectTransform> canvasRect;           // the screen canvas, found before the first frame

  void OnStart() override;
  void OnFrame() override;
  void Open();
  void Close();
  // The band's position and size along the sweep at sweep fraction p (0 to 1), for a canvas of
  // `canvasSize`: exposed so that the geometry can be checked without a clock.
  struct BandPose {
    Vec2 anchoredPosition{0};
    Vec2 sizeDelta{0};
  };
  BandPose PoseAt(float p, Vec2 canvasSize) const;

 private:
  void Begin(bool closing);
};

}  // namespace kb
