// SizerStretch: one handle of the resize tool. A bar handle stretches its target's height
// (`vertical`) or width; the corner handle (`bothSides`) scales both, keeping the proportions.
// Dragging its grip changes the target's local scale and refits the colliders of every Properties
// involved; the end of the drag recomputes a single target's mass. A selection is stretched as one
// through a group made at the drag start and dissolved at its end.
//
// A bar rests at kRestLength canvas units and follows the drag between kShortest and kLongest; at
// either stop the scale has changed by 0.9 x the camera's orthographic size, so one drag on screen
// means more when zoomed out. Scales stay within [kMinScale, kMaxScale] in magnitude, and a
// mirrored target stays mirrored.
#pragma once

#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/event_system.h"

namespace kb {

class Properties;
class RectTransform;
class SetUIObjectPos;

class SizerStretch : public Component, public DragHandler {
 public:
  static constexpr float kRestLength = 70, kShortest = 25, kLongest = 115;  // canvas units
  static constexpr float kUnitsPerSize = 50;  // bar units per orthographic size of scale change
  static constexpr float kCornerShare = 6;    // the corner takes a sixth of the canvas per screen
  static constexpr float kMinScale = 0.1f, kMaxScale = 30;

  Ref<RectTransform> mainRect;                 // the bar, or the square the corner handle measures
  Ref<RectTransform> button;                   // the grip at the bar's end
  Ref<RectTransform> mainObjectRectTransform;  // the overlay's; its position is the overlay's centre
  Ref<SceneObject> trgObject;                  // the target, or the selection group during a stretch
  Ref<SceneObject> mainObject;                 // the overlay
  Template resizerContainer;                   // the selection group
  float lerpTime = 0.2f;
  bool vertical = true;
  bool bothSides = false;
  Ref<SetUIObjectPos> setUIObjectPos;
  Ref<Properties> properties;                 // the single target's
  std::vector<Ref<Properties>> propertieses;  // everything in the selection group
  Vec2 mainRectStartPos{0};                   // the pointer's screen point at the drag start
  Vec2 startDist{0};                          // mainRect's size at the drag start
  Vec2 startObjectDist{0};                    // the target's local scale at the drag start
  bool isStreching = false;
  bool inverse = false;  // the target was mirrored at the drag start
  double timeStartedLerping = 0;
  float target = kRestLength, start = 0;  // the bar's length animation

  void OnStretchStart(Vec2 pointer);
  void OnStretch(Vec2 pointer);
  void OnStretchEnd();
  // A bar shrinks to nothing; the corner handle ignores it.
  void Close();

  void OnStart() override;
  void OnFrame() override;
  void OnBeginDrag(const PointerEvent& e) override { OnStretchStart(e.position); }
  void OnDrag(const PointerEvent& e) override { OnStretch(e.position); }
  void OnEndDrag(const PointerEvent&) override { OnStretchEnd(); }

 private:
  const std::vector<Ref<SceneObject>>& TrgObjects() const;
  float BarLength() const;
  void SetBarLength(float length);
  void RestartBar(float from, float to);
  void FormGroup();
  void DissolveGroup();
  Vec3 CornerScale(Vec2 pointer, float size) const;
  Vec3 BarScale(Vec2 pointer, float size);
  void RefitColliders();

  Vec2 gripStart_{0};    // the grip's screen point at the drag start
  Vec2 centreStart_{0};  // the overlay's centre's screen point at the drag start
};

}  // namespace kb
