// RotateObject: the rotation handle that the joint tool puts beside an object. The object hovers
// (its Properties levitate while the handle targets it) and turns each frame so that its shown
// front, its local +x side also when mirrored, faces the handle; the player drags the handle around
// it. On an object tagged "Weapon" the handle is a trigger too: 2 world units or more from the
// object it fires, closer it holds the weapon off.
//
// The handle lives on the screen canvas; its grow and shrink animation runs on unscaled time, so
// it works while the world is paused. Positions: `positionAddition` is world units from the
// object's position; the handle's own position is in screen pixels (the canvas's world space).
#pragma once

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/event_system.h"

namespace kb {

class Body;
class CameraMovementForPhone;
class RectTransform;
class UISmoothSlide;

class RotateObject : public Component, public DragHandler {
 public:
  static constexpr float kOpenSize = 100;             // canvas units, the grown handle's side
  static constexpr float kGaugePerWorldUnit = 0.25f;  // gauge value per world unit of pull
  static constexpr float kFireLevel = 0.5f;           // gauge value from which the weapon fires

  Ref<SceneObject> trg;  // the object the handle turns; set by the joint tool right after creation
  Ref<Body> targetBody;  // trg's body, found again each frame
  Ref<RectTransform> rectTransform;
  Ref<CameraMovementForPhone> cameraMovement;  // for its trigger gauge
  Vec2 targetScale{0}, startScale{0};          // end and start of the size animation, canvas units
  Vec2 positionAddition{0};                    // the handle's place relative to trg, world units
  double timeStartedLerping = 0;               // unscaled seconds
  float lerpTime = 0.3f;                       // seconds of the size animation

  // Puts the handle under the screen point: the next frame turns the object towards it.
  void Drag(Vec2 screenPoint);
  // Shrinks the handle to nothing; it stays, and keeps turning its object.
  void Close();
  void ActivateWeapon();
  void DeactivateWeapon();

  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;
  void OnDrag(const PointerEvent& e) override { Drag(e.position); }

 private:
  UISmoothSlide* GaugePanel() const;
  void TurnTarget(SceneObject& target, Vec3 handleWorld);
  void Trigger(const SceneObject& target, Vec3 handleWorld);
};

}  // namespace kb
