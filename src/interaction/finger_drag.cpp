/*
 * Touches drive joints, one per holding finger. A touch that begins makes Grab attach a joint and
 * file it in `held_` under the finger id; later phases find it there to move its target or, at the
 * end, destroy it.
 */
#include "interaction/finger_drag.h"

#include "platform/input/input.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace kb {

void FingerDrag::OnFrame() {
  Camera* camera = Get<Camera>();
  if (!camera) return;
  for (const Touch& touch : Input::Get().Touches()) {
    Vec2 world(camera->ScreenToWorld(touch.position));
    switch (touch.phase) {
      case TouchPhase::Began:
        Grab(touch.fingerId, world);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        // A finger that went down on no dynamic body has no entry, and a joint may be gone before
        // its finger lifts; both are passed over.
        if (auto it = held_.find(touch.fingerId); it != held_.end())
          if (TargetJoint* joint = it->second.Get()) joint->target = world;
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        if (auto it = held_.find(touch.fingerId); it != held_.end()) {
          World::Get().Destroy(Ref<Component>(it->second));
          held_.erase(it);
        }
        break;
    }
  }
}

void FingerDrag::Grab(int finger, Vec2 world) {
  for (const Ref<Collider>& hit : Physics::Get().OverlapPoint(world)) {
    Body* body = hit ? hit->AttachedBody() : nullptr;
    // Hits that cannot be dragged are skipped, so a dynamic body overlapping them is still found.
    if (!body || body->Type() != BodyType::Dynamic) continue;
    TargetJoint& joint = body->Object().Add<TargetJoint>();
    // The anchor is in the body's own space and the target in world space. Both start at the
    // touched point, so the grab itself causes no pull.
    joint.anchor = Vec2(body->Object().InverseTransformPoint(Vec3(world, 0)));
    joint.target = world;
    held_[finger] = Ref<TargetJoint>(joint);
    return;
  }
}

}  // namespace kb
