// An activation wire goes with its receiver, also while the rope view hides it.
#include <gtest/gtest.h>

#include "../platform/world_fixture.h"
#include "core/global_setting.h"
#include "devices/activation_rope.h"
#include "interaction/joints/constraint_view.h"
#include "platform/render/line_renderer.h"

namespace kb {
namespace {

class ActivationRopeTest : public WorldTest {
 protected:
  // The view mode is global and outlives the world, so it is put back to All for whichever test
  // runs next.
  void TearDown() override {
    GlobalSetting::ropeViewMode = GlobalSetting::RopeViewMode::All;
    WorldTest::TearDown();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; i++) World::Get().Frame(1.0f / 60);
  }
};

TEST_F(ActivationRopeTest, AWireGoesWithItsReceiverShownOrHidden) {
  for (auto mode : {GlobalSetting::RopeViewMode::All, GlobalSetting::RopeViewMode::NoActivations,
                    GlobalSetting::RopeViewMode::None}) {
    Ref<SceneObject> sender = World::Get().Create("Lever");
    Mechanic& out = sender->Add<Mechanic>();
    Ref<SceneObject> receiver = World::Get().Create("Piston");
    receiver->SetPosition(Vec3(2, 0, 0));
    Mechanic& in = receiver->Add<Mechanic>();
    // The same link goes into the sender's list and into the rope, which lets the test check that
    // the entry disappears from the sender together with the wire.
    const MechanicConnection link{0, Ref<Mechanic>(in), 0, Ref<Mechanic>(out)};
    out.connections.push_back(link);

    Ref<SceneObject> wire = World::Get().Create("Wire", sender);
    wire->Add<LineRenderer>();
    ActivationRope& rope = wire->Add<ActivationRope>();
    rope.parent1 = sender;
    rope.parent3 = receiver;
    rope.connection = link;
    wire->Add<ConstraintView>();
    // Lets the new components start before the view mode changes.
    Frames(2);
    GlobalSetting::ChangeViewMode(static_cast<int>(mode));  // the rope-view button
    // Changing the view may hide the wire but must not destroy it; otherwise the check after the
    // receiver's end would prove nothing.
    EXPECT_TRUE(wire) << static_cast<int>(mode);

    World::Get().Destroy(receiver);
    Frames(2);
    EXPECT_FALSE(wire) << "the wire noticed its receiver go, view mode " << static_cast<int>(mode);
    // The sender is still alive here, so its list must have been emptied and not merely destroyed
    // along with it.
    EXPECT_TRUE(out.connections.empty()) << static_cast<int>(mode);
  }
}

}  // namespace
}  // namespace kb
