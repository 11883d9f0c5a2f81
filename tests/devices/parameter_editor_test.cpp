// The device parameter window: its rows, typed values, refused text and a device that went.
#include <gtest/gtest.h>

#include <algorithm>

#include "../interaction/game_scene_fixture.h"
#include "content/devices/parameter_window.h"
#include "core/ui/messages.h"
#include "devices/mechanic.h"
#include "devices/parameter_editor.h"
#include "platform/ui/text.h"

namespace kb {
namespace {

// A device with one named setting and one hidden, as a motor wheel has.
class Dial : public Mechanic {
 public:
  void AddInputData() override {
    // Slot 0, "activation", comes from the base class, so this named slot has index 1 and the
    // unnamed one index 2.
    inputData.emplace_back("max torque", 5000);
    inputData.emplace_back("", 50);
  }
};

class ParameterEditorTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    device = World::Get().Create("Wheel");
    device->Add<Dial>();
    window = World::Get().Instantiate(ParameterWindowTemplate(World::Get()).Root(),
                                      camera->Object().Child(0).Self());
    // The device is handed over before the first frame runs, so the rows can be read as soon as
    // set-up ends.
    Menu().mechanic = device->Get<Dial>();
    Frame();
  }
  MechanicDataMenu& Menu() const { return *window->Get<MechanicDataMenu>(); }
  std::vector<SetInputData*> Rows() const { return Menu().container->GetAllInChildren<SetInputData>(); }
  Dial& Device() const { return *device->Get<Dial>(); }

  Ref<SceneObject> device, window;
};

TEST_F(ParameterEditorTest, ListsNamedSlotsOnlyAndReplacesTheTypedOne) {
  std::vector<SetInputData*> rows = Rows();
  ASSERT_EQ(rows.size(), 2u) << "the hidden slot is left out";
  EXPECT_EQ(rows[0]->label->text, "activation");
  EXPECT_EQ(rows[1]->label->text, "max torque");
  EXPECT_EQ(rows[1]->index, 1);

  // Text is put in the slot beforehand so that the check below can tell a replaced record from one
  // where just the number changed.
  Device().inputData[1].text = "carried along a link";
  rows[1]->SetData("250.5");
  const GateData& slot = Device().inputData[1];
  EXPECT_EQ(slot.value, 250.5f);
  EXPECT_EQ(slot.dataName, "max torque");
  EXPECT_EQ(slot.text, "") << "the whole record is replaced";
  rows[0]->SetData("1");
  EXPECT_EQ(Device().inputData[0].value, 1);
  EXPECT_EQ(Device().activationInput, 0) << "only a link turns slot 0 into the activation";
}

TEST_F(ParameterEditorTest, TextThatIsNoFiniteNumberChangesNothing) {
  SetInputData& row = *Rows()[1];
  // These cover empty text, words, the non-finite names, a number beyond the float range (1e39
  // against about 3.4e38) and one with a valid start but trailing characters. The slot must still
  // hold its initial 5000 after each.
  for (const char* text : {"", "abc", "nan", "inf", "-inf", "1e39", "1.2.3"}) {
    row.SetData(text);
    EXPECT_EQ(Device().inputData[1].value, 5000) << text;
  }
  EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                          [](const std::string& w) { return w.starts_with("Not a number"); }),
            7)
      << "each refusal is logged";
}

TEST_F(ParameterEditorTest, EditingAfterTheDeviceWentClosesTheWindow) {
  // The row belongs to the window, not to the device, so this reference stays usable after the
  // device is destroyed.
  SetInputData& row = *Rows()[1];
  World::Get().Destroy(device);
  Frame();
  row.SetData("7");
  EXPECT_TRUE(window->Get<Tutorial>()->isClosing);
  // Closing takes several frames: the flag is set by the edit, and the reference turns false
  // later, once the window is gone.
  Frames(30);
  EXPECT_FALSE(window) << "shrunk away";
}

}  // namespace
}  // namespace kb
