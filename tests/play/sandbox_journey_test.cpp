// The whole sandbox by touches alone, as a player on a phone works it: props dragged from the spawn
// menu, a cart pinned together and hung from the world by a rope and a spring, box-selected and
// moved as one while time stands still, a crate resized and mirrored from its context menu, two
// crates welded and unwelded, a joint erased, a spawn undone and the world cleared. Screen points
// come from the `ui` and `world` answers; every change is read back through `world`.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/global_setting.h"
#include "interaction/handles/sizer_stretch.h"
#include "lib/game_fixture.h"
#include "platform/render/camera.h"

namespace kb {
namespace {

class SandboxJourneyTest : public GameTest {
 protected:
  // The time buttons ease the clock in and out; this is long enough for either to settle.
  static constexpr float kClockSettle = 1.5f;
  static constexpr float kMenuOpens = 0.5f;

  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
    Run(0.2f);
  }

  void Run(float seconds) {
    std::string error;
    ASSERT_TRUE(driver().Wait(seconds, &error)) << error;
  }
  void Touch(const char* phase, Vec2 at) {
    std::string error;
    ASSERT_TRUE(driver().Touch(0, phase, at, &error)) << error;
  }
  void TapAt(Vec2 at) {
    Touch("down", at);
    Touch("up", at);
  }
  // Two quick taps, then the context menu's opening animation.
  void DoubleTap(Vec2 at) {
    TapAt(at);
    Run(0.1f);
    TapAt(at);
    Run(kMenuOpens);
  }
  // A finger from `from` to `to` in `steps` frames, then lifted.
  void Drag(Vec2 from, Vec2 to, int steps = 6) {
    Touch("down", from);
    for (int i = 1; i <= steps; i++) Touch("move", glm::mix(from, to, float(i) / steps));
    Touch("up", to);
  }
  // A finger held still long enough to open the selection box, then a box drawn to `to`.
  void BoxSelect(Vec2 from, Vec2 to) {
    Touch("down", from);
    Run(0.3f);
    for (int i = 1; i <= 8; i++) Touch("move", glm::mix(from, to, i / 8.0f));
    Touch("up", to);
    Run(0.3f);
    DismissTip();
  }

  std::optional<UiControl> Control(const std::string& name) {
    for (const UiControl& c : driver().Controls())
      if (c.name == name || (c.label == name && c.name != "Text")) return c;
    return std::nullopt;
  }
  static Vec2 Centre(const UiControl& c) { return {c.rect.x + c.rect.z / 2, c.rect.y + c.rect.w / 2}; }
  void Tap(const std::string& name) {
    std::optional<UiControl> c = Control(name);
    ASSERT_TRUE(c) << "no control " << name;
    TapAt(Centre(*c));
    Run(0.1f);
  }
  std::string LabelOf(const std::string& name) {
    std::optional<UiControl> c = Control(name);
    return c ? c->label : "";
  }
  // Answers a first-time tip when one shows.
  void DismissTip() {
    if (Control("Got it")) Tap("Got it");
  }
  // A menu button dragged sideways off the menu first (an upright drag scrolls the page), then
  // on to screen point `to`, where it is let go.
  void DragOut(const std::string& name, Vec2 to) {
    std::optional<UiControl> c = Control(name);
    ASSERT_TRUE(c) << "no spawn button " << name;
    const Vec2 from = Centre(*c), aside = from - Vec2(150, 0);
    Touch("down", from);
    for (float t : {0.33f, 0.66f, 1.0f}) Touch("move", glm::mix(from, aside, t));
    for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) Touch("move", glm::mix(aside, to, t));
    Touch("up", to);
    Run(0.3f);
    DismissTip();
  }
  void TogglePause() {
    Tap("Pause button");
    Run(kClockSettle);
  }

  // Where a world point shows: the scene's camera is never moved here but by fingers.
  static Vec2 Screen(Vec2 world) { return Camera::Main()->WorldToScreen(Vec3(world, 0)); }

  std::vector<WorldObject> Named(const std::string& name) {
    std::vector<WorldObject> found;
    for (const WorldObject& o : driver().Objects())
      if (o.name == name) found.push_back(o);
    return found;
  }
  std::optional<WorldObject> ById(uint32_t id) {
    for (const WorldObject& o : driver().Objects())
      if (o.id == id) return o;
    return std::nullopt;
  }
  int Joints() {
    int joints = 0;
    for (const WorldObject& o : driver().Objects()) joints += o.joints;
    return joints;
  }
  // The object behind a `world` id, for what `world` does not tell (a mirrored scale).
  static SceneObject* Object(uint32_t id) {
    for (const Ref<SceneObject>& root : World::Get().Roots())
      if (root.GetHandle().index == id) return root.Get();
    return nullptr;
  }
  // The screen point of a resize grip: the tool's canvas is laid out in screen pixels.
  static std::optional<Vec2> Grip(const std::string& holder) {
    if (!GlobalSetting::resizer) return std::nullopt;
    for (SizerStretch* sizer : GlobalSetting::resizer->GetAllInChildren<SizerStretch>())
      if (sizer->Object().name == holder || sizer->Object().ParentPtr()->name == holder)
        return Vec2(sizer->Object().Position());
    return std::nullopt;
  }
};

TEST_F(SandboxJourneyTest, ACartIsBuiltHungMovedAndTheWorldClearedByTouchesAlone) {
  // ---- a cart: a plank with a wheel pinned under each end, built while time stands still ----
  TogglePause();
  Tap("Misc");
  constexpr Vec2 kPlank(7, 4);
  constexpr float kHub = 0.8f;  // the wheels' hubs from the plank's middle
  DragOut("Plank", Screen(kPlank));
  DragOut("Wheel", Screen(kPlank - Vec2(kHub, 0)));
  DragOut("Wheel", Screen(kPlank + Vec2(kHub, 0)));
  ASSERT_EQ(Named("Plank(Clone)").size(), 1u);
  std::vector<WorldObject> wheels = Named("Wheel(Clone)");
  ASSERT_EQ(wheels.size(), 2u);
  for (const WorldObject& wheel : wheels) EXPECT_NEAR(std::abs(wheel.at.x - kPlank.x), kHub, 0.05f);
  const uint32_t plank = Named("Plank(Clone)")[0].id;

  Tap("Pin");
  for (const WorldObject& wheel : wheels) TapAt(wheel.screen);
  EXPECT_EQ(Joints(), 2) << "a pin at each hub";

  // ---- hung from the sky by a rope at one end and a spring at the other ----
  constexpr float kSky = 2.5f;  // above the plank
  Tap("Rope");
  Drag(Screen(kPlank + Vec2(-0.4f, 0.05f)), Screen(kPlank + Vec2(-0.4f, kSky)));
  Tap("Spring");
  Drag(Screen(kPlank + Vec2(0.4f, 0.05f)), Screen(kPlank + Vec2(0.4f, kSky)));
  EXPECT_EQ(Joints(), 4) << "the rope and the spring join the plank to the world";

  TogglePause();
  Run(1);
  std::optional<WorldObject> cart = ById(plank);
  ASSERT_TRUE(cart);
  EXPECT_NEAR(cart->at.y, kPlank.y, 0.3f) << "the rope and spring hold the cart up";
  for (const WorldObject& wheel : Named("Wheel(Clone)"))
    EXPECT_NEAR(wheel.at.y, cart->at.y, 0.3f) << "the wheels stay on the plank";

  // ---- box-selected, then moved as one by a finger while time stands still ----
  Tap("Grab");
  BoxSelect(Screen(kPlank + Vec2(-2, 2.8f)), Screen(kPlank + Vec2(2, -1.5f)));
  TogglePause();
  std::vector<WorldObject> before = driver().Objects();
  const Vec2 shift(2, 1);
  const Vec2 held = ById(plank)->screen;
  Drag(held, held + Screen(shift) - Screen(Vec2(0)), 8);
  Run(0.2f);
  int moved = 0;
  for (const WorldObject& was : before) {
    std::optional<WorldObject> now = ById(was.id);
    ASSERT_TRUE(now) << was.name;
    const bool part = was.name == "Plank(Clone)" || was.name == "Wheel(Clone)";
    const Vec2 delta = now->at - was.at;
    EXPECT_NEAR(delta.x, part ? shift.x : 0, 0.05f) << was.name;
    EXPECT_NEAR(delta.y, part ? shift.y : 0, 0.05f) << was.name;
    moved += part;
  }
  EXPECT_EQ(moved, 3) << "the plank and both wheels moved together, nothing else";
  TogglePause();

  // ---- a crate resized with the resize tool from its context menu, then mirrored ----
  // An empty box clears the selection first: with one, the menu's actions take the selection.
  BoxSelect(Screen({15, 6}), Screen({16, 7}));
  DragOut("Crate", Screen({14, 1.5f}));
  DragOut("Crate", Screen({12.4f, 1.5f}));
  Run(1);
  std::vector<WorldObject> crates = Named("Crate(Clone)");
  ASSERT_EQ(crates.size(), 2u);
  std::sort(crates.begin(), crates.end(), [](auto& a, auto& b) { return a.at.x > b.at.x; });
  const uint32_t big = crates[0].id, small = crates[1].id;
  const float crateMass = crates[0].mass;

  DoubleTap(ById(big)->screen);
  Tap("Resize");
  Run(kMenuOpens);
  std::optional<Vec2> corner = Grip("Corner");
  ASSERT_TRUE(corner) << "the resize tool is open";
  Drag(*corner, *corner + Vec2(40, 40), 8);
  Run(0.2f);
  EXPECT_GT(ById(big)->mass, crateMass * 1.3f) << "a bigger crate weighs more";
  DoubleTap(ById(big)->screen);
  EXPECT_EQ(LabelOf("Resize"), "Done");
  Tap("Resize");
  Run(kMenuOpens);
  EXPECT_FALSE(GlobalSetting::resizer) << "Done closes the tool";

  DoubleTap(ById(big)->screen);
  Tap("Flip");
  Run(kMenuOpens);
  ASSERT_TRUE(Object(big));
  EXPECT_LT(Object(big)->LocalScale().x, 0) << "mirrored";
  EXPECT_GT(Object(big)->LocalScale().y, 1) << "and still the resized size";

  // The corner grip still grows a mirrored crate when dragged outwards; the tool's own close
  // button takes it away.
  const Vec3 mirrored = Object(big)->LocalScale();
  DoubleTap(ById(big)->screen);
  Tap("Resize");
  Run(kMenuOpens);
  corner = Grip("Corner");
  ASSERT_TRUE(corner);
  Drag(*corner, *corner + Vec2(30, 30), 8);
  ASSERT_TRUE(Object(big));
  EXPECT_LT(Object(big)->LocalScale().x, mirrored.x) << "wider, still mirrored";
  EXPECT_GT(Object(big)->LocalScale().y, mirrored.y);
  Tap("Close");
  Run(kMenuOpens);
  EXPECT_FALSE(GlobalSetting::resizer);
  Run(1);

  // ---- the small crate welded on to the big one, then unwelded from it ----
  const Vec2 smallAt = ById(small)->at;
  ASSERT_TRUE(Object(small));
  const Ref<SceneObject> part = Object(small)->Self();
  BoxSelect(Screen(smallAt + Vec2(-0.7f, 2)), Screen(smallAt + Vec2(0.7f, -0.2f)));
  DoubleTap(ById(big)->screen);
  EXPECT_EQ(LabelOf("Parent"), "Weld");
  Tap("Parent");
  Run(kMenuOpens);
  EXPECT_FALSE(ById(small)) << "a welded part is no longer an object of its own";
  ASSERT_TRUE(part);
  EXPECT_EQ(part->ParentPtr(), Object(big)) << "a part of the big crate now";

  DoubleTap(Screen(smallAt));
  EXPECT_EQ(LabelOf("Parent"), "Unweld") << "the part under the finger comes off";
  Tap("Parent");
  Run(kMenuOpens);
  std::optional<WorldObject> loose = ById(small);
  ASSERT_TRUE(loose) << "back at the top of the world";
  EXPECT_EQ(loose->root, small);
  EXPECT_NEAR(loose->mass, crateMass, 0.01f) << "with its own mass";

  // ---- a pin erased with the erase tool: its wheel falls off ----
  Tap("Erase");
  const int joints = Joints();
  wheels = Named("Wheel(Clone)");
  ASSERT_EQ(wheels.size(), 2u);
  TapAt(wheels[0].screen);
  Run(1);
  EXPECT_EQ(Joints(), joints - 1);
  const Vec2 cartAt = ById(plank)->at;
  EXPECT_GT(glm::distance(ById(wheels[0].id)->at, cartAt), 2 * kHub) << "the loose wheel fell away";
  EXPECT_NEAR(glm::distance(ById(wheels[1].id)->at, cartAt), kHub, 0.1f) << "the other stays on";
  Tap("Grab");

  // ---- undo takes back the last spawn; clear takes the rest, the map stays ----
  const size_t objects = driver().Objects().size();
  Tap("Undo");
  Run(0.2f);
  EXPECT_EQ(driver().Objects().size(), objects - 1);
  EXPECT_FALSE(ById(small)) << "the crate spawned last went";
  EXPECT_TRUE(ById(big));

  Tap("Clear");
  Run(0.6f);
  Tap("Clear everything");
  Tap("Clear everything");
  Run(0.3f);
  // Only the map is left: its world body among the roots, its walls under the map object.
  for (const WorldObject& o : driver().Objects()) EXPECT_EQ(o.name, "World body");
  EXPECT_NE(World::Get().Find("Left bound"), nullptr);
  EXPECT_NE(World::Get().Find("Right bound"), nullptr);
}

// At each screen shape a player meets, every control of the game screen lies on the screen and
// apart from the others, on the first page and on the longest, and a prop dragged out lands where
// the finger let go.
TEST_F(SandboxJourneyTest, EveryControlIsOnScreenAndApartAtEachShapeAndPropsStillDragOut) {
  for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(2400, 1080), glm::ivec2(1024, 768)}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    std::string error;
    ASSERT_TRUE(driver().Start({.dataDir = DataDir(), .seed = kSeed, .size = size}, &error)) << error;
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
    Run(0.5f);
    for (const char* page : {"Living", "Misc"}) {
      Tap(page);
      Run(0.3f);
      const std::vector<UiControl> controls = driver().Controls();
      constexpr float kSlack = 0.5f;  // pixels of rounding
      for (size_t i = 0; i < controls.size(); i++) {
        const Vec4 a = controls[i].rect;
        EXPECT_TRUE(a.x >= -kSlack && a.y >= -kSlack && a.x + a.z <= size.x + kSlack &&
                    a.y + a.w <= size.y + kSlack)
            << page << ": " << controls[i].name << " leaves the screen";
        for (size_t j = i + 1; j < controls.size(); j++) {
          const Vec4 b = controls[j].rect;
          const float across = std::min(a.x + a.z, b.x + b.z) - std::max(a.x, b.x);
          const float up = std::min(a.y + a.w, b.y + b.w) - std::max(a.y, b.y);
          EXPECT_FALSE(across > kSlack && up > kSlack)
              << page << ": " << controls[i].name << " overlaps " << controls[j].name;
        }
      }
    }
    // The clear panel opens below the whole top bar, also when it wraps on to a second row: its
    // own button stays there to close it again.
    Tap("Clear");
    Run(0.6f);
    ASSERT_TRUE(Control("Clear everything"));
    EXPECT_TRUE(Control("Clear")) << "the open panel covers its own button";
    if (Control("Clear")) Tap("Clear");
    Run(0.6f);
    EXPECT_FALSE(Control("Clear everything")) << "closed by its button";

    // Into the middle of the open world, between the tool bar and the spawn menu.
    const std::optional<UiControl> toolBar = Control("Grab"), menu = Control("Crate");
    ASSERT_TRUE(toolBar && menu);
    const float left = toolBar->rect.x + toolBar->rect.z, right = menu->rect.x;
    const Vec2 drop((left + right) / 2, size.y * 0.4f);
    DragOut("Crate", drop);
    std::vector<WorldObject> crates = Named("Crate(Clone)");
    ASSERT_EQ(crates.size(), 1u);
    EXPECT_NEAR(crates[0].screen.x, drop.x, 0.05f * size.x);
  }
}

}  // namespace
}  // namespace kb
