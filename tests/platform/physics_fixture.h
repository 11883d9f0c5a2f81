// Shared fixture of the physics tests: a fresh world per test, any "Exception" line fails the test,
// and warnings are counted so that refused input can be checked.
#pragma once

#include <gtest/gtest.h>

#include "platform/physics/body.h"
#include "platform/physics/contact.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics.h"
#include "platform/physics/polygon_colliders.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "world_fixture.h"

namespace kb {

class PhysicsTest : public WorldTest {
 protected:
  static Physics& physics() { return Physics::Get(); }
  static void Steps(int n) {
    for (int i = 0; i < n; i++) World::Get().Step();
  }
  // A box with a dynamic body of 1 kg.
  static Body& DynamicBox(const char* name, Vec2 at, Vec2 size = Vec2(1), Ref<SceneObject> parent = {}) {
    Ref<SceneObject> o = World::Get().Create(name, parent);
    o->SetPosition(at);
    o->Add<BoxCollider>().size = size;
    return o->Add<Body>();
  }
  // A static box of ground whose top is at y = 0.
  static BoxCollider& Ground(float width = 40) {
    Ref<SceneObject> o = World::Get().Create("Ground");
    o->SetPosition(Vec2(0, -0.5f));
    BoxCollider& box = o->Add<BoxCollider>();
    box.size = {width, 1};
    return box;
  }

 private:
};

}  // namespace kb
