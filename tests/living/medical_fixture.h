// A standing stock human on flat ground, for the tests of heals, infections and medical items.
#pragma once

#include <gtest/gtest.h>

#include "../core/core_fixture.h"
#include "content/living/human.h"
#include "content/living/human_parts.h"
#include "living/head.h"
#include "living/human_controller.h"
#include "platform/physics/primitive_colliders.h"

namespace kb {

class StandingHumanTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Ref<SceneObject> ground = World::Get().Create("Ground");
    ground->SetPosition(Vec2(0, -0.5f));
    ground->Add<BoxCollider>().size = Vec2(100, 1);
    human = World::Get().Instantiate(HumanTemplate(), Vec3(0, 0, 0));
    RunFor(0.1);  // started and standing
  }
  HumanController& Limb(HumanPart part) { return *LimbObject(part).Get<HumanController>(); }
  SceneObject& LimbObject(HumanPart part) { return *human->FindPath(HumanPartPath(part)); }
  Head& Brain() { return *human->FindPath("Head")->Get<Head>(); }
  // Bursts the limb so that the limbs below it come off as a piece of their own.
  void Burst(HumanPart part) {
    HumanController& limb = Limb(part);
    limb.Hit(limb.Object().Position(), 25000);
    RunFor(0.05);
  }
  Ref<SceneObject> human;
};

}  // namespace kb
