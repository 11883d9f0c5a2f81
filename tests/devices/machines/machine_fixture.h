// The machines' own templates on a flat static floor (top at y = 0), stepped one physics step at a
// time where a test counts steps.
#pragma once

#include <gtest/gtest.h>

#include "../../core/core_fixture.h"
#include "content/devices/machines.h"
#include "content/misc/misc_props.h"
#include "platform/physics/body.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"

namespace kb {

class MachineTest : public CoreTest {
 protected:
  static constexpr float kStep = 0.005f;  // one physics step

  void SetUp() override {
    CoreTest::SetUp();
    Ref<SceneObject> floor = World::Get().Create("Floor");
    floor->SetPosition(Vec2(0, -0.5f));
    floor->Add<Body>().SetType(BodyType::Static);
    floor->Add<BoxCollider>().size = Vec2(200, 1);
  }
  static Ref<SceneObject> Spawn(const char* name, Vec2 at, bool mirrored = false) {
    Ref<SceneObject> machine = World::Get().Instantiate(MachineTemplate(name), Vec3(at, 0));
    if (mirrored) machine->SetLocalScale(Vec3(-1, 1, 1));
    return machine;
  }
  static Ref<SceneObject> Prop(const char* name, Vec2 at) {
    return World::Get().Instantiate(MiscProp(name), Vec3(at, 0));
  }
  static void Steps(int n) {
    for (int i = 0; i < n; i++) World::Get().Frame(kStep);
  }
  static void NoGravity() { Physics::Get().SetGravity({0, 0}); }
};

}  // namespace kb
