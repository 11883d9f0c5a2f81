#include "interaction/mouse/camera_movement.h"

#include <algorithm>

#include "core/global_setting.h"
#include "platform/input/input.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"

namespace kb {

Vec3 CameraMovement::PointerWorld() const {
  const Camera* camera = mainCamera.Get();
  return camera ? camera->ScreenToWorld(pointer_) : Vec3(pointer_, 0);
}

void CameraMovement::OnStart() {
  if (!mainCamera)
    mainCamera = GlobalSetting::mainCamera ? GlobalSetting::mainCamera : Ref<Camera>(Get<Camera>());
  mousePos = PointerWorld();
}

void CameraMovement::OnFrame() {
  const Input& input = Input::Get();
  WheelZoom();
  // The input also turns the wheel into a short two-finger pinch: those fingers are not the
  // button, so frames with more than one finger leave the press as it is.
  if (input.TouchCount() > 1) return;
  bool held = input.TouchCount() == 1;
  TouchPhase phase = held ? input.GetTouch(0).phase : TouchPhase::Ended;
  if (held) pointer_ = input.GetTouch(0).position;
  bool released = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
  if (held && phase == TouchPhase::Began) Press();
  if (held && !released) Hold();
  // A joint left from a press whose finger went without an end (lost focus) goes too.
  if (released || (!held && (grabTarget || trgJoint))) Release();
  mousePos = PointerWorld();
}

void CameraMovement::WheelZoom() {
  Camera* camera = mainCamera.Get();
  int wheel = Input::Get().WheelThisFrame();
  if (!camera || wheel == 0) return;
  camera->orthographicSize =
      std::clamp(camera->orthographicSize - wheel * scrollSensitivity, kMinSize, kMaxSize);
}

void CameraMovement::Press() {
  Vec3 world = PointerWorld();
  std::optional<RayHit> first = Physics::Get().RaycastFirst(Vec2(world), Vec2(1, 0), 0);
  hit = first.value_or(RayHit{});
  Collider* collider = hit.collider.Get();
  SceneObject* object = collider ? &collider->Object() : nullptr;
  // Any body type: a static one holds against the joint and simply does not move.
  if (object && object->Get<Body>()) {
    grabTarget = object->Self();
    TargetJoint& joint = object->Add<TargetJoint>();
    joint.anchor = Vec2(object->InverseTransformPoint(world));
    joint.target = Vec2(world);
    joint.frequency = kGrabFrequency;
    trgJoint = Ref<TargetJoint>(joint);
  }
  canDrag = !EventSystem::Get().IsPointerOverUI(pointer_);
  mousePos = world;
}

void CameraMovement::Hold() {
  if (grabTarget) {
    if (TargetJoint* joint = trgJoint.Get()) joint->target = Vec2(PointerWorld());
    return;
  }
  if (canDrag) Object().SetPosition(Object().Position() + mousePos - PointerWorld());
}

void CameraMovement::Release() {
  if (trgJoint) World::Get().Destroy(Ref<Component>(trgJoint));
  trgJoint = {};
  grabTarget = {};
  canDrag = false;
}

}  // namespace kb
