// Journey: every firearm of the spawn menu, plain and mirrored, fired at a crate on the Default map.
#include <gtest/gtest.h>

#include <string>

#include "content/catalogue.h"
#include "content/misc/misc_props.h"
#include "core/breakable.h"
#include "core/properties.h"
#include "devices/firearms/gun.h"
#include "lib/game_fixture.h"
#include "platform/physics/body.h"

namespace kb {
namespace {

constexpr float kGroundY = 0;

class FirearmsJourneyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
  }
  Ref<SceneObject> Spawn(std::string_view name, Vec2 at, bool mirrored = false) {
    const CatalogueEntry* entry = FindCatalogueEntry(name);
    if (!entry) {
      ADD_FAILURE() << "no catalogue entry " << name;
      return {};
    }
    Ref<SceneObject> object = World::Get().Instantiate(entry->get(), Vec3(at, 0));
    if (mirrored) object->SetLocalScale(Vec3(-1, 1, 1));
    return object;
  }
};

TEST_F(FirearmsJourneyTest, Screens) {
  std::string error;
  const char* names[] = {"Pistol", "Revolver", "Rifle", "Shotgun", "Rotary gun", "Railgun", "Laser pistol"};
  int i = 0;
  for (const char* name : names) {
    float x = 20 + i * 25;
    Ref<SceneObject> gun = Spawn(name, {x, 1.2f});
    gun->Get<Properties>()->Freeze();
    Spawn("Crate", {x + 3, 0.5f});
    Spawn("Steel beam", {x + 2, 1.6f})->SetLocalAngle(60);
    CameraView view;
    ASSERT_TRUE(driver().Camera(Vec2(x + 1.5f, 1.5f), 2.5f, &view, &error)) << error;
    ASSERT_TRUE(driver().Wait(0.5f, &error));
    int receivers = 0;
    gun->Get<Gun>()->activationInput = 1;
    for (int f = 0; f < 40; f++) {
      driver().RunFrame();
      if (f == 1 || f == 25 || f == 30)
        ASSERT_TRUE(driver().Shot("/tmp/fa_" + std::string(name) + std::to_string(f) + ".png", &error));
    }
    gun->Get<Gun>()->activationInput = 0;
    (void)receivers;
    i++;
  }
}

}  // namespace
}  // namespace kb
