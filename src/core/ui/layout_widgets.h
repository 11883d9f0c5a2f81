// Layout widgets: small components that fix sizes and positions the toolkit's own layout does not
// handle the way the menus need. Each works on its own rectangle or its neighbours'.
#pragma once

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kb {

class CanvasScaler;
class RectTransform;
class ScrollRect;
class SceneObject;
class VerticalLayoutGroup;

// Forces its vertical group to be laid out again over the next three frame ends (a size panel
// above changes its children's sizes while it eases).
class VerticalLayoutGroupUpdate : public Component {
 public:
  static constexpr int kRebuildFrames = 3;
  static constexpr float kSpacingNudge = 0.000001f;  // the spacing touched to mark the group changed
  Ref<VerticalLayoutGroup> verticalLayoutGroup;      // on its own object, found before the first frame

  void OnStart() override;
  // Soon: after the next physics step, or at once while the world is paused (no step would come).
  void UpdateLayout();
  void InstantUpdateLayout();

 private:
  Routine AfterStep();
  Routine Rebuild();
};

// Takes its parent's height once, 0.01 s of real time after it begins, and lifts itself by twice
// its own height.
class UseParentScale : public Component {
 public:
  static constexpr double kDelaySeconds = 0.01;
  Ref<RectTransform> parent;
  Ref<RectTransform> thisRect;

  void OnStart() override;

 private:
  Routine Apply();
};

// Holds a scroll view's content between its first and its last buttons, and stops the glide dead
// at either end instead of letting it run past.
class ScrollClamp : public Component {
 public:
  bool vertical = true;
  bool inverse = false;  // the content moves towards negative positions
  float buttonsSize = 130;
  float maxButtonsCount = 3;  // buttons the view shows at once
  Ref<ScrollRect> scrollRect;
  Ref<RectTransform> rectTransform;  // its own, found
  float decelerationRate = 0;        // the view's own rate, taken before the first frame

  void OnStart() override;
  void OnFrame() override;
};

// Sizes itself to its child 0, never beyond the viewport, keeping its top edge on a top anchor.
class SizeFitterClamped : public Component {
 public:
  Ref<RectTransform> viewPort;
  bool verticalSize = true;
  bool horizontalSize = true;
  Ref<RectTransform> rectTransform;        // found
  Ref<RectTransform> childsRectTransform;  // child 0's, found
  float verticalValue = 0, horizontalValue = 0;

  void OnStart() override;
  void OnFrame() override;
};

// Once, before the first frame: every active rectangle of its subtree takes its own width.
class ChangeChildrenWidth : public Component {
 public:
  void OnStart() override;
};

// Follows the player's UI-scale setting: a larger setting makes a smaller reference resolution and
// so a larger interface. 170 - 50 = 120 gives 1920 x 1080.
class UIScaler : public Component {
 public:
  static constexpr int kUnitsPerStep = 16;  // the reference is (defResolusion - UIScale) x 16:9
  Ref<CanvasScaler> canvasScaler;           // on its own object, found
  int defResolusion = 170;

  void OnStart() override;
  void OnFrame() override;
};

// Shifts itself horizontally against the movement of `root`, by `paralaxEffect` of it.
class UIParalax : public Component {
 public:
  Ref<SceneObject> root;
  float paralaxEffect = 0;
  Vec3 lastPos{0};

  void OnStart() override;
  void OnFrame() override;
};

// Keeps a world canvas 415 units high and as wide as the main camera's viewport shape.
class WorldCanvasToCamera : public Component {
 public:
  static constexpr float kHeight = 415;
  Ref<RectTransform> rectTransform;  // found

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace kb
