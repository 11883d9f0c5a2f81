// The frost staff's blast and the energy blade's switch.
#include <gtest/gtest.h>

#include "../platform/world_fixture.h"
#include "core/properties.h"
#include "devices/blades/light_saber.h"
#include "devices/blades/staff.h"
#include "platform/physics/body.h"
#include "platform/physics/contact.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/sprite_renderer.h"

namespace kb {
namespace {

class StaffTest : public WorldTest {
 protected:
  Properties& Thing(const char* name, Vec2 at, Ref<SceneObject> parent = {}) {
    Ref<SceneObject> thing = World::Get().Create(name, parent);
    thing->SetPosition(at);
    thing->Add<BoxCollider>().size = {0.3f, 0.3f};
    return thing->Add<Properties>();
  }
};

TEST_F(StaffTest, AHardBlowFreezesWhatIsWithinTwoUnitsButNotTheStaff) {
  Properties& own = Thing("Staff", {0, 0});
  Staff& staff = own.Object().Add<Staff>();
  // The staff's own box lies at the centre of the blast; this reference names the Properties that
  // belong to the staff itself.
  staff.localProperties = Ref<Properties>(&own);
  Properties& near = Thing("Near", {1.5f, 0});
  // Its box is 0.3 wide, so its nearest edge is at 2.85, clearly outside the radius of 2, while
  // Near at 1.5 is well inside.
  Properties& far = Thing("Far", {3, 0});
  // A part without Properties counts for its root.
  Ref<SceneObject> root = World::Get().Create("Root");
  root->SetPosition(Vec3(0, 1.2f, 0));
  Properties& rootProperties = root->Add<Properties>();
  Ref<SceneObject> part = World::Get().Create("Part", root);
  part->Add<BoxCollider>().size = {0.3f, 0.3f};
  World::Get().Step();
  // Set after the step, so each object starts the blow at exactly 20 whatever the step did to it.
  for (Properties* p : {&own, &near, &far, &rootProperties}) p->temperature = 20;

  Contact blow;
  blow.relativeVelocity = {0, -Staff::kFreezeSpeed};
  staff.OnContactBegin(blow);
  EXPECT_EQ(near.temperature, 20) << "a blow of exactly 8 does nothing";

  blow.relativeVelocity = {0, -8.5f};
  staff.OnContactBegin(blow);
  EXPECT_EQ(near.temperature, Staff::kFrozenTemperature);
  EXPECT_EQ(rootProperties.temperature, Staff::kFrozenTemperature);
  EXPECT_EQ(far.temperature, 20);
  EXPECT_EQ(own.temperature, 20);
  // The staff's own cold comes from its physics step and not from the blast, which is why it was
  // still 20 on the line before.
  staff.OnPhysicsStep();
  EXPECT_EQ(own.temperature, Staff::kOwnTemperature);
}

TEST_F(StaffTest, AnEnergyBladeShowsOnlyOnceActiveAndStaysOn) {
  Ref<SceneObject> hilt = World::Get().Create("Hilt");
  hilt->Add<Properties>();
  Ref<SceneObject> beam = World::Get().Create("Blade", hilt);
  beam->Add<SpriteRenderer>();
  LightSaber& saber = hilt->Add<LightSaber>();
  saber.blade = beam;
  // The test leaves the beam active; it is the saber's first frame that hides it.
  World::Get().Frame(1.f / 60);
  EXPECT_FALSE(beam->ActiveSelf());
  hilt->Send("Active");
  World::Get().Frame(1.f / 60);
  EXPECT_TRUE(beam->ActiveSelf());
  hilt->Send("Active");
  World::Get().Frame(1.f / 60);
  EXPECT_TRUE(beam->ActiveSelf()) << "a second Active does not switch it off";
  // Compared with the material of a newly made SpriteRenderer: if the two shared values, a change
  // to this blade would show on other sprites too.
  EXPECT_FALSE(saber.loaclBladeMaterial->SharesValuesWith(SpriteRenderer().material)) << "its own copy";
}

}  // namespace
}  // namespace kb
