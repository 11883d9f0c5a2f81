#include "devices/mechanic.h"

#include <gtest/gtest.h>

#include <vector>

#include "../platform/world_fixture.h"
#include "platform/scene/world.h"

namespace kb {
namespace {

// A sensor with a second named output and a hidden input, as a range finder has.
class TwoOutputDevice : public Mechanic {
 public:
  float reading = 0;
  void AddInputData() override {
    inputData.emplace_back("", 7);
    outputData.emplace_back("dist", 0);
  }
  void GetOutputData() override { outputData[1].value = reading; }
};

class MechanicTest : public WorldTest {
 protected:
  template <class T = Mechanic>
  T& Device(const char* name) {
    return World::Get().Create(name)->Add<T>();
  }
};

TEST_F(MechanicTest, CreationGivesSlotZeroThenTheClassSlots) {
  auto& device = Device<TwoOutputDevice>("Sensor");
  ASSERT_EQ(device.inputData.size(), 2u);
  ASSERT_EQ(device.outputData.size(), 2u);
  EXPECT_EQ(device.inputData[0].dataName, "activation");
  EXPECT_EQ(device.outputData[0].dataName, "activation");
  EXPECT_EQ(device.inputData[1].value, 7);
  EXPECT_EQ(device.outputData[1].dataName, "dist");
  EXPECT_EQ(device.NamedOutputCount(), 2);
}

TEST_F(MechanicTest, ActiveTogglesBetweenExactlyZeroAndOne) {
  auto& device = Device("Switch");
  for (const auto& [before, after] :
       std::vector<std::pair<float, float>>{{0, 1}, {1, 0}, {0.5f, 0}, {-1, 0}}) {
    device.activationInput = before;
    device.Object().Send("Active");
    EXPECT_EQ(device.activationInput, after) << before;
  }
}

// A link copies value, text, object and vector into the receiver's slot, keeps the slot's name
// and switches the receiver by its slot 0; removing the link leaves the last value.
TEST_F(MechanicTest, LinkCarriesTheSendersOutputAndLeavesTheLastValue) {
  auto& sender = Device<TwoOutputDevice>("Sensor");
  auto& receiver = Device("Piston");
  World::Get().Step();
  sender.reading = 0.5f;
  sender.outputData[1].text = "far";
  sender.outputData[1].vector = Vec3(1, 2, 3);
  sender.connections.push_back({0, Ref<Mechanic>(receiver), 1, Ref<Mechanic>(sender)});
  World::Get().Step();
  EXPECT_EQ(receiver.inputData[0].value, 0.5f);
  EXPECT_EQ(receiver.inputData[0].text, "far");
  EXPECT_EQ(receiver.inputData[0].vector, Vec3(1, 2, 3));
  EXPECT_EQ(receiver.inputData[0].dataName, "activation");
  EXPECT_TRUE(receiver.IsOn());
  EXPECT_TRUE(sender.RemoveConnection(sender.connections.front()));
  sender.reading = 0;
  World::Get().Step();
  EXPECT_EQ(receiver.activationInput, 0.5f) << "nothing resets a receiver";
}

// A link with a slot that does not exist stops the sender's pass at that link, every step: the
// links before it work, those after it do not.
TEST_F(MechanicTest, FaultyLinkStopsThePassAtItself) {
  auto& sender = Device("Switch");
  auto& first = Device("First");
  auto& last = Device("Last");
  World::Get().Step();
  sender.activationInput = 1;
  sender.connections = {{0, Ref<Mechanic>(first), 0, Ref<Mechanic>(sender)},
                        {5, Ref<Mechanic>(first), 0, Ref<Mechanic>(sender)},
                        {0, Ref<Mechanic>(last), 0, Ref<Mechanic>(sender)}};
  World::Get().Step();
  World::Get().Step();
  EXPECT_EQ(first.activationInput, 1);
  EXPECT_EQ(last.activationInput, 0);
}

// A receiver destroyed this frame gets nothing through its link before its wire notices.
TEST_F(MechanicTest, DestroyedReceiverIsNotServed) {
  auto& sender = Device("Switch");
  auto& receiver = Device("Piston");
  World::Get().Step();
  sender.activationInput = 1;
  sender.connections.push_back({0, Ref<Mechanic>(receiver), 0, Ref<Mechanic>(sender)});
  World::Get().Destroy(receiver.ObjectRef());
  World::Get().Step();
  World::Get().Step();
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
}  // namespace kb
