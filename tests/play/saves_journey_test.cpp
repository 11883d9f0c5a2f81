// Saves through the whole game: a wired cart carrying a wounded, dressed, bandaged and armed human
// is saved, and after a restart comes back the same from its saves-page button, mirrored from the
// mirrored menu, and pasted from the copy buffer.
#include <gtest/gtest.h>

#include <string>

#include "content/catalogue.h"
#include "content/living/human_parts.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "core/settings_data.h"
#include "devices/machines/lever.h"
#include "devices/machines/motor_wheel.h"
#include "interaction/constraint_controller.h"
#include "interaction/context_menu/save_selection.h"
#include "interaction/spawn/spawn_menu_sorting.h"
#include "lib/game_fixture.h"
#include "living/human_controller.h"
#include "living/medical/bandage.h"
#include "living/pixel.h"
#include "living/wear.h"
#include "persistence/save_data.h"
#include "platform/render/camera.h"
#include "platform/render/editable_picture.h"

namespace kb {
namespace {

// Painted as Color(0, 1, 0, 1) and looked for as exact bytes, all four channels alike, so a save
// that shifts the colour even slightly counts as a lost mark.
constexpr Color32 kMark{0, 255, 0, 255};  // painted on the arm: no human is green

// Each cart stands 20 units from the next (x = 20, 40, 60, 80) and is surveyed in a window 5 units
// to either side, so the counts of one never take in another. A cart added to the test needs a
// free stretch of its own.
class SavesJourneyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
    TipsSeen();
  }
  // Every first-time tip seen already: the pictures show the carts, not the tips.
  static void TipsSeen() {
    SettingsData& settings = *GlobalSetting::settings;
    settings.weaponTutorial = settings.rotationTutorial = settings.contextTutorial = settings.selectTutorial =
        true;
  }
  // The id is the entry's place in the catalogue's current order, looked up afresh on each call.
  // An unknown name gives -1, and Everything() takes no object by a negative id.
  static int IdOf(std::string_view name) {
    auto entries = CatalogueEntries();
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].name == name) return int(i);
    return -1;
  }
  // A catalogue object with the identity the spawner gives it.
  static Ref<SceneObject> Make(std::string_view name, Vec2 at) {
    // The name must be in the catalogue: the entry found is dereferenced at once.
    Ref<SceneObject> o = World::Get().Instantiate(FindCatalogueEntry(name)->get(), Vec3(at, 0));
    // The id goes on the root's Properties where it has them, otherwise on its SaveData, which
    // must then exist. Survey() and Everything() recognise props by this id.
    if (auto* p = o->Get<Properties>())
      p->objectId = IdOf(name);
    else
      o->Get<SaveData>()->objectId = IdOf(name);
    return o;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) driver().RunFrame();
  }
  void Wait(float seconds) {
    std::string error;
    ASSERT_TRUE(driver().Wait(seconds, &error)) << error;
  }
  // Points the camera and writes a picture for a person to look at; the test never compares it
  // with anything.
  void Look(Vec2 at, float size, const std::string& file) {
    std::string error;
    CameraView view;
    ASSERT_TRUE(driver().Camera(at, size, &view, &error)) << error;
    ASSERT_TRUE(driver().Shot(file, &error)) << error;
  }
  void Touch(const char* phase, Vec2 world) {
    std::string error;
    ASSERT_TRUE(driver().Touch(0, phase, Camera::Main()->WorldToScreen(Vec3(world, 0)), &error)) << error;
  }
  void Tool(ConstraintToolId id) {
    GlobalSetting::defaultConstraintController->selectedID = id;
    driver().RunFrame();
  }
  // Takes catalogue names and saved ones alike: "Shirt" as well as "cart" and "Copy".
  void Spawn(const std::string& name, Vec2 at) {
    std::string error;
    uint32_t id = 0;
    ASSERT_TRUE(driver().Spawn(name, at, &id, &error)) << error;
  }
  static std::vector<Properties*> AllProperties() {
    std::vector<Properties*> all;
    for (const Ref<SceneObject>& root : World::Get().Roots())
      if (root && !root->IsDormant())
        for (Properties* p : root->GetAllInChildren<Properties>()) all.push_back(p);
    return all;
  }
  // Looks the part up by its path from the limb's root and compares addresses, so it holds only
  // while the limb hangs at its usual place under that root.
  static bool Is(SceneObject& limb, HumanPart part) {
    return limb.Root().FindPath(HumanPartPath(part)) == &limb;
  }
  // What gets selected for saving: catalogue objects by their id, and limbs by their
  // HumanController whatever their id. The rest of the world, such as the map, has to stay out of
  // the save.
  static std::vector<Ref<SceneObject>> Everything() {
    std::vector<Ref<SceneObject>> all;
    for (Properties* p : AllProperties())
      if (p->objectId >= 0 || p->Object().Get<HumanController>()) all.push_back(p->ObjectRef());
    return all;
  }

  // What a cart with its rider is made of, as the player would check it.
  struct Cart {
    int planks = 0, wheels = 0, pins = 0, wires = 0, shirts = 0, bandages = 0, pistolsHeld = 0;
    int marked = 0;  // arms that show the painted mark
    // Stays -1 when no front upper arm lies in the window, which can't pass for the expected 55.
    float armHealth = -1;
    bool mirrored = false;
  };
  // Tests each object's own position, not its root's, so the window must be wide enough for the
  // lever 2 units from the plank and for every limb of the rider.
  static Cart Survey(float fromX, float toX) {
    Cart cart;
    for (Properties* p : AllProperties()) {
      SceneObject& o = p->Object();
      if (o.Position().x < fromX || o.Position().x > toX) continue;
      if (p->objectId == IdOf("Plank")) {
        cart.planks++;
        // World scale, so a flip held by a parent counts too.
        cart.mirrored = o.WorldScale().x < 0;
      }
      if (o.Get<MotorWheel>()) cart.wheels++;
      // Two wheels are expected to give 2, so a pin must be listed by only one of the two objects
      // it joins.
      for (const Constraint& c : p->constraints)
        if (c.constraintId == int(ConstraintToolId::Pin)) cart.pins++;
      // Wires are counted at the lever's end: one lever wired to two wheels gives 2.
      if (auto* lever = o.Get<Lever>()) cart.wires += int(lever->connections.size());
      if (auto* limb = o.Get<HumanController>()) {
        if (limb->takenObj && limb->takenObj->Get<Properties>()->objectId == IdOf("Pistol"))
          cart.pistolsHeld++;
        for (const Ref<SceneObject>& child : o.Children()) {
          if (child->Get<Bandage>()) cart.bandages++;
          // Wear on other limbs, such as a sleeve, is left out of the count.
          if (child->Get<Wear>() && Is(o, HumanPart::UpperBody)) cart.shirts++;
        }
        if (Is(o, HumanPart::UpperArmFront)) {
          cart.armHealth = limb->health;
          const Pixel* pixel = o.Get<Pixel>();
          const Picture& picture = pixel->texture.value->GetPicture();
          // Stops at the first matching pixel, so the count is of arms and not of pixels.
          for (const Color32& c : picture.pixels)
            if (c.r == kMark.r && c.g == kMark.g && c.b == kMark.b && c.a == kMark.a) {
              cart.marked++;
              break;
            }
        }
      }
    }
    return cart;
  }
};

TEST_F(SavesJourneyTest, AWiredCartWithItsRiderComesBackFromASaveMirroredAndPasted) {
  Ref<SceneObject> plank = Make("Plank", Vec2(20, 0.7f));
  Ref<SceneObject> back = Make("Motor wheel", Vec2(19.2f, 0.6f));
  Ref<SceneObject> front = Make("Motor wheel", Vec2(20.8f, 0.6f));
  Ref<SceneObject> lever = Make("Lever", Vec2(18, 0.1f));
  CameraView view;
  std::string error;
  ASSERT_TRUE(driver().Camera(Vec2(20, 1.5f), 3, &view, &error)) << error;
  Frames(40);
  // Pinned to the plank at their hubs and wired from the lever, as the joint tools make them.
  ConstraintController& tools = *GlobalSetting::defaultConstraintController;
  for (const Ref<SceneObject>& wheel : {back, front}) {
    // The wheel's centre in the plank's own space, read after the frames above have run. Were
    // nothing to move, the back wheel would give (19.2 - 20, 0.6 - 0.7) = (-0.8, -0.1).
    const Vec2 hub(plank->InverseTransformPoint(wheel->Position()));
    tools.AddConstraint(wheel, plank, Vec2(0), int(ConstraintToolId::Pin), hub, Vec2(0), true, 0, false, {});
    // The link names the wheel's Mechanic first and the lever's second, while the call below takes
    // the lever first.
    MechanicConnection link{0, Ref<Mechanic>(*wheel->GetInChildren<Mechanic>()), 0,
                            Ref<Mechanic>(*lever->GetInChildren<Mechanic>())};
    tools.AddConstraint(lever, wheel, Vec2(0), int(ConstraintToolId::ActivationWire), Vec2(0), Vec2(0), true,
                        0, false, link);
  }
  Ref<SceneObject> human = Make("Human", Vec2(20, 1.0f));
  Frames(40);

  // The rider: a wounded arm with a mark painted on it, a shirt, a bandage and a pistol in hand.
  SceneObject& arm = *human->FindPath(HumanPartPath(HumanPart::UpperArmFront));
  arm.Get<HumanController>()->health = 55;
  EditablePicture& skin = *arm.Get<Pixel>()->texture.value;
  skin.SetPixel(skin.Width() / 2, skin.Height() / 2, Color(0, 1, 0, 1));
  skin.Apply();
  // The shirt is only dropped at the body and has to be put on during the wait below; the bandage
  // and pistol are attached by direct calls.
  Spawn("Shirt", Vec2(human->FindPath(HumanPartPath(HumanPart::UpperBody))->Position()));
  SceneObject& forearm = *human->FindPath(HumanPartPath(HumanPart::LowerArmBack));
  Make("Bandage", Vec2(forearm.Position()))->Get<Bandage>()->WearToObj(forearm.Self(), false);
  SceneObject& hand = *human->FindPath(HumanPartPath(HumanPart::LowerArmFront));
  hand.Get<HumanController>()->TakeObject(Make("Pistol", Vec2(hand.Position())));
  Wait(0.3f);
  // Holds plain numbers only, so it outlives the restart, unlike the object references above. A
  // badly built cart stops the test here, before anything is saved.
  const Cart built = Survey(15, 25);
  ASSERT_EQ(built.planks, 1);
  ASSERT_EQ(built.pins, 2);
  ASSERT_EQ(built.wires, 2);
  ASSERT_GE(built.shirts, 1) << "the shirt is on";
  ASSERT_EQ(built.bandages, 1);
  ASSERT_EQ(built.pistolsHeld, 1);
  ASSERT_EQ(built.marked, 1);
  Look(Vec2(20, 1.6f), 2.2f, "/tmp/saves_built.png");

  std::vector<uint32_t> ids;
  for (const Ref<SceneObject>& o : Everything()) ids.push_back(o.GetHandle().index);
  int selected = 0;
  ASSERT_TRUE(driver().Select(ids, &selected, &error)) << error;
  ASSERT_TRUE(driver().Save("cart", &error)) << error;

  // A restart on the same data folder: the cart comes back from its file alone.
  ASSERT_TRUE(driver().Start({.dataDir = DataDir(), .seed = kSeed}, &error)) << error;
  // SetUp() doesn't run again after Start(), so the scene and the tips are prepared by hand.
  ASSERT_TRUE(driver().Scene("Game", &error)) << error;
  TipsSeen();
  Wait(0.3f);
  // The window covers every later spawn point, so any plank found afterwards came from a save.
  ASSERT_EQ(Survey(0, 200).planks, 0) << "the restarted world starts empty";

  auto expectSame = [&](const Cart& again, const char* how) {
    EXPECT_EQ(again.planks, 1) << how;
    EXPECT_EQ(again.wheels, 2) << how;
    EXPECT_EQ(again.pins, 2) << how;
    EXPECT_EQ(again.wires, 2) << how;
    EXPECT_EQ(again.shirts, built.shirts) << how;
    EXPECT_EQ(again.bandages, 1) << how;
    EXPECT_EQ(again.pistolsHeld, 1) << how;
    EXPECT_EQ(again.marked, 1) << how << ": the wound picture came back";
    // An exact comparison: the short run after loading must not change the health either.
    EXPECT_EQ(again.armHealth, 55) << how;
  };
  Spawn("cart", Vec2(40, 1.2f));
  Wait(0.3f);
  expectSame(Survey(35, 45), "from the saves page");
  EXPECT_FALSE(Survey(35, 45).mirrored);
  Look(Vec2(40, 1.6f), 2.2f, "/tmp/saves_loaded.png");

  // Switches the menu to mirrored spawning; the second call further down switches it back before
  // the paste.
  GlobalSetting::spawnMenu->Revert();
  Wait(1);
  Spawn("cart", Vec2(60, 1.2f));
  Wait(0.3f);
  const Cart mirrored = Survey(55, 65);
  expectSame(mirrored, "mirrored");
  EXPECT_TRUE(mirrored.mirrored);
  Look(Vec2(60, 1.6f), 2.2f, "/tmp/saves_mirrored.png");
  GlobalSetting::spawnMenu->Revert();
  Wait(1);

  std::vector<uint32_t> loadedIds;
  // Only the unmirrored cart at x = 40; the mirrored one at 60 stays unselected.
  for (const Ref<SceneObject>& o : Everything())
    if (o->Position().x > 35 && o->Position().x < 45) loadedIds.push_back(o.GetHandle().index);
  ASSERT_TRUE(driver().Select(loadedIds, &selected, &error)) << error;
  // Saves a cart that was itself loaded, so the paste also shows that nothing is lost in a second
  // round of saving.
  ASSERT_TRUE(SaveSelection({}, "Copy"));
  Spawn("Copy", Vec2(80, 1.2f));
  Wait(0.3f);
  expectSame(Survey(75, 85), "pasted");
}

}  // namespace
}  // namespace kb
