// The link slot picker opened by the wire tool: its buttons, the link it makes, and a device that
// goes while the player chooses.
#include <gtest/gtest.h>

#include "../interaction/game_scene_fixture.h"
#include "core/properties.h"
#include "devices/link_picker.h"
#include "devices/mechanic.h"
#include "interaction/constraint_controller.h"

namespace kb {
namespace {

// A sender with two named outputs, as a range finder has.
class Finder : public Mechanic {
 public:
  // Appends to a list that already holds one output, so "dist" becomes the second button and has
  // index 1.
  void AddInputData() override { outputData.emplace_back("dist", 0); }
};

class LinkPickerTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    sender = World::Get().Create("Sender");
    sender->Add<Properties>();
    sender->Add<Finder>();
    receiver = World::Get().Create("Receiver");
    receiver->Add<Mechanic>();
    rope = World::Get().Create("Wire", sender);
    const Template& window = GlobalSetting::defaultConstraintController->ActivationSelectMenu;
    ASSERT_TRUE(window);
    // The window is created and filled in by hand, as the wire tool would do it. Both devices,
    // both objects and the rope must be set before the first frame, which gives the picker its
    // chance to build the buttons.
    Ref<SceneObject> menu = World::Get().Instantiate(window.Root(), camera->Object().Child(0).Self());
    picker = menu->GetInChildren<GetInputAndOutputData>();
    picker->inputMechanic = receiver->Get<Mechanic>();
    picker->outputMechanic = sender->Get<Finder>();
    picker->endObject = receiver;
    picker->target = sender;
    picker->rope = rope;
    Frame();
  }
  std::vector<ConnectionButton*> Buttons(const Ref<SceneObject>& column) const {
    return column->GetAllInChildren<ConnectionButton>();
  }

  Ref<SceneObject> sender, receiver, rope;
  Ref<GetInputAndOutputData> picker;
};

TEST_F(LinkPickerTest, ListsTheActivationInputAndTheNamedOutputsAndLinksTheChosenOne) {
  ASSERT_EQ(Buttons(picker->leftContainer).size(), 1u);
  std::vector<ConnectionButton*> outputs = Buttons(picker->rightContainer);
  ASSERT_EQ(outputs.size(), 2u);
  // Only an output is chosen. The input side is left alone and falls back to its first entry,
  // hence inputID 0 below.
  outputs[1]->Select();
  picker->Select();
  const std::vector<MechanicConnection>& links = sender->Get<Finder>()->connections;
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].outputID, 1);
  EXPECT_EQ(links[0].inputID, 0);
  // A link is recorded twice, as a connection on the sending device and as a constraint in its
  // Properties.
  ASSERT_EQ(sender->Get<Properties>()->constraints.size(), 1u);
  EXPECT_EQ(sender->Get<Properties>()->constraints[0].constraintId, 13);
}

TEST_F(LinkPickerTest, ConfirmingAfterTheReceiverWentMakesNoLink) {
  // The picker still refers to the receiver when the choice is confirmed, so Select has to notice
  // that it is gone.
  World::Get().Destroy(receiver);
  picker->Select();
  // Gives the rope's removal a frame to take effect before its reference is checked.
  Frame();
  EXPECT_TRUE(sender->Get<Finder>()->connections.empty());
  EXPECT_TRUE(sender->Get<Properties>()->constraints.empty());
  EXPECT_FALSE(rope) << "the half-made wire goes";
}

}  // namespace
}  // namespace kb
