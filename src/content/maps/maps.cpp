/*
 * Defines the ground profiles of the maps, builds their templates and lists them for the menu. A
 * profile function feeds two users: the map builder, which turns it into ground and walls, and the
 * entry table, which keeps it for the tile's silhouette. GroundedMap makes the common part,
 * special maps hang extra objects on its root, and Finish then turns the root into a template. The
 * table holds build functions rather than templates, so listing the maps builds none of them. Each
 * builder keeps its template in a static and builds again when that tests empty.
 */
#include "content/maps/maps.h"

#include <cmath>
#include <numbers>

#include "content/eggs/eggs_content.h"
#include "content/maps/default_map.h"
#include "content/maps/map_art.h"
#include "content/maps/map_kit.h"
#include "content/water/water.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/sprite_renderer.h"

namespace kb {

namespace {

constexpr float kEarthGravity = -9.8f;
constexpr float kMoonGravity = -1.62f;
constexpr float kCameraZ = -10;

// Points every `step` units between the key points, eased with a cosine so slopes meet smoothly.
std::vector<Vec2> Smooth(const std::vector<Vec2>& keys, float step) {
  // Needs at least one key, because the last one is read unconditionally, and keys in order of x.
  std::vector<Vec2> out;
  for (size_t i = 0; i + 1 < keys.size(); i++) {
    const Vec2 a = keys[i], b = keys[i + 1];
    // Rounds down, so the spacing can exceed `step` but a pair of keys always yields at least one
    // point: 14 units at step 2 gives 7 points.
    const int n = std::max(1, int((b.x - a.x) / step));
    for (int k = 0; k < n; k++) {
      const float t = float(k) / float(n);
      // Eased runs from 0 to 1 with no slope at either end. Between (84, 22) and (100, 27) the
      // quarter point is about (88, 22.7) and the midpoint (92, 24.5).
      const float eased = (1 - std::cos(t * std::numbers::pi_v<float>)) / 2;
      out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * eased});
    }
  }
  // Each pair emits its start but not its end, so the final key has to be added here.
  out.push_back(keys.back());
  return out;
}

// Call this last: whatever belongs to the map must already hang under `root`.
Template Finish(Ref<SceneObject> root) {
  return World::Get().MakeTemplate(root);
}

// A plain map: ground under `profile` and walls at its two ends.
Ref<SceneObject> GroundedMap(const char* name, LevelNameType type, const std::vector<Vec2>& profile,
                             const GroundLook& look) {
  // The root must exist before Ground, which registers with its controller. Each wall stands on
  // the profile's height at its own end: on the stairs the left one starts at y = 20 and the right
  // one at 0.
  Ref<SceneObject> root = MapRoot(name, type);
  Ground(root, profile, look);
  Wall(root, "Left bound", profile.front().x, -1, profile.front().y);
  Wall(root, "Right bound", profile.back().x, 1, profile.back().y);
  return root;
}

// ---- profiles ----

constexpr float kFlatgrassLength = 600;
std::vector<Vec2> FlatgrassProfile() {
  return {{0, 0}, {kFlatgrassLength, 0}};
}

// Equal heights in neighbouring keys make the level stretches, 0 to 40 and 156 to 220, where the
// walls stand.
std::vector<Vec2> MountainProfile() {
  return Smooth({{0, 0}, {40, 0}, {62, 9}, {84, 22}, {100, 27}, {114, 22}, {134, 9}, {156, 0}, {220, 0}}, 2);
}

// A high landing, a long flight of steps down, and a yard at the foot.
constexpr float kStairsTop = 20, kStepRise = 1, kStepRun = 2.5f, kLandingEnd = 16, kStairsLength = 140;
std::vector<Vec2> StairsProfile() {
  // Starts at the left edge of the landing; the loop adds the landing's other end as its first
  // point.
  std::vector<Vec2> points{{0, kStairsTop}};
  float x = kLandingEnd, y = kStairsTop;
  // Each turn adds two points at one x, the top and foot of a riser, and the next turn's first
  // point ends the tread. The 20 risers run from x = 16 to x = 63.5, where y is exactly 0, and the
  // yard follows.
  while (y > 0) {
    points.push_back({x, y});
    y -= kStepRise;
    points.push_back({x, y});
    x += kStepRun;
  }
  points.push_back({kStairsLength, 0});
  return points;
}

constexpr float kTinyLength = 30, kTinyHeight = 14;
std::vector<Vec2> TinyProfile() {
  return {{0, 0}, {kTinyLength, 0}};
}

// Land, a lake basin and land again; the water's surface lies just under the shores.
constexpr float kLakeLeft = 30, kLakeRight = 124, kLakeBottom = -8, kLakeSurface = -0.4f,
                kWaterMapLength = 170;
// The basin slopes down from x = 30 to 44, lies level at -8 until 110 and rises again to the shore
// at 124.
std::vector<Vec2> WaterProfile() {
  return Smooth(
      {{0, 0}, {kLakeLeft, 0}, {44, kLakeBottom}, {110, kLakeBottom}, {kLakeRight, 0}, {kWaterMapLength, 0}},
      2);
}

// A bowl with a quarter-pipe at each side and a deck above each.
constexpr float kPipeRadius = 8, kDeck = 12, kBowlFloor = 44;
// 24 of decks, 16 of pipes and 44 of floor: 84 units.
constexpr float kSkateLength = 2 * kDeck + 2 * kPipeRadius + kBowlFloor;
std::vector<Vec2> SkateProfile() {
  constexpr int kArcSteps = 16;
  constexpr float kQuarter = std::numbers::pi_v<float> / 2;
  std::vector<Vec2> points{{0, kPipeRadius}};
  // The arc centres sit at deck height, one radius in from each deck's edge: (20, 8) and (64, 8).
  // The floor needs no points of its own, as the straight line between the two arcs is the floor.
  const Vec2 leftCentre(kDeck + kPipeRadius, kPipeRadius),
      rightCentre(kSkateLength - kDeck - kPipeRadius, kPipeRadius);
  for (int i = 0; i <= kArcSteps; i++) {  // from the left deck's edge down to the floor
    // From half a turn to three quarters: the first point is (12, 8), level with the deck, and the
    // last is (20, 0).
    const float a = 2 * kQuarter + kQuarter * float(i) / kArcSteps;
    points.push_back(leftCentre + kPipeRadius * Vec2(std::cos(a), std::sin(a)));
  }
  for (int i = 0; i <= kArcSteps; i++) {  // from the floor up to the right deck's edge
    // From three quarters to a full turn: (64, 0) up to (72, 8).
    const float a = 3 * kQuarter + kQuarter * float(i) / kArcSteps;
    points.push_back(rightCentre + kPipeRadius * Vec2(std::cos(a), std::sin(a)));
  }
  points.push_back({kSkateLength, kPipeRadius});
  return points;
}

// Rolling hills: two waves of different lengths over a long field.
constexpr float kHillsLength = 300;
std::vector<Vec2> HillsProfile() {
  std::vector<Vec2> points;
  // Multiples of 1.5 are exact in a float, so the last point falls on 300 itself and the right
  // wall stands at the full length.
  for (float x = 0; x <= kHillsLength; x += 1.5f) {
    // Scales the waves up over the first 20 units and down over the last 20: at x = 10 they have
    // half their height, and at both ends the ground is at 0. In between it stays within -3.5 and
    // 7.1.
    const float rise = std::min(x / 20, 1.0f) * std::min((kHillsLength - x) / 20, 1.0f);  // flat ends
    points.push_back({x, rise * (3.5f * std::sin(x / 13) + 1.8f * std::sin(x / 6.5f + 1) + 1.8f)});
  }
  return points;
}

// Grey plains pocked with craters, each a dip with raised rims.
constexpr float kMoonLength = 200;
std::vector<Vec2> MoonProfile() {
  struct Crater {
    float x, radius, depth;
  };
  static constexpr Crater kCraters[] = {
      {38, 6, 1.6f}, {70, 10, 2.6f}, {104, 4, 1}, {138, 8, 2.2f}, {172, 5, 1.3f}};
  std::vector<Vec2> points;
  for (float x = 0; x <= kMoonLength; x += 1) {
    // A gentle swell of a quarter unit, which the craters are then added to.
    float y = 0.25f * std::sin(x / 5);
    for (const Crater& c : kCraters) {
      // Distance from the crater's centre in radii. Bowl and rim are both 0 at d = 1, and the rim
      // is 0 again at 1.5, so the pieces join without a step. The crater at x = 70 is 2.6 deep,
      // and its rim peaks 0.91 high at x = 57.5 and 82.5.
      const float d = std::abs(x - c.x) / c.radius;
      if (d < 1)
        y -= c.depth * (1 - d * d);  // the bowl
      else if (d < 1.5f)
        y += c.depth * 0.35f * std::sin((d - 1) * 2 * std::numbers::pi_v<float>);  // the rim
    }
    points.push_back({x, y});
  }
  return points;
}

constexpr float kBladeLength = 100;
std::vector<Vec2> BladeProfile() {
  return {{0, 0}, {kBladeLength, 0}};
}

// ---- the maps ----

Template FlatgrassMap() {
  static Template map;
  if (map) return map;
  Ref<SceneObject> root = GroundedMap("Flatgrass", LevelNameType::Flatgrass, FlatgrassProfile(), kGrassLook);
  // Added before Finish, so that the eggs are part of the template.
  AddFlatgrassEggs(root);
  map = Finish(root);
  return map;
}

Template MountainMap() {
  static Template map;
  if (!map) map = Finish(GroundedMap("Mountain", LevelNameType::Mountain, MountainProfile(), kRockLook));
  return map;
}

Template StairsMap() {
  static Template map;
  if (!map) map = Finish(GroundedMap("Stairs", LevelNameType::Stairs, StairsProfile(), kRockLook));
  return map;
}

Template TinyMap() {
  static Template map;
  if (map) return map;
  Ref<SceneObject> root = GroundedMap("Tiny", LevelNameType::Tiny, TinyProfile(), kGrassLook);
  // Spans wall to wall, which closes the room at 14 units high.
  Ceiling(root, 0, kTinyLength, kTinyHeight);
  map = Finish(root);
  return map;
}

Template WaterMap() {
  static Template map;
  if (map) return map;
  Ref<SceneObject> root = GroundedMap("Water", LevelNameType::Water, WaterProfile(), kGrassLook);
  Ref<SceneObject> lake = World::Get().Create("Water", root);
  // 94 x 7.6 units, centred at (77, -4.2), which puts the top at -0.4. The box keeps its full
  // width down to the lake bed, so its lower corners lie inside the sloping banks and leave no dry
  // gap.
  const Vec2 size(kLakeRight - kLakeLeft, kLakeSurface - kLakeBottom);
  lake->SetLocalPosition(Vec3((kLakeLeft + kLakeRight) / 2, kLakeBottom + size.y / 2, 0));
  MakeWaterBody(*lake, size);
  map = Finish(root);
  return map;
}

Template SkateMap() {
  static Template map;
  if (!map) map = Finish(GroundedMap("Skate", LevelNameType::Skate, SkateProfile(), kRockLook));
  return map;
}

Template HillsMap() {
  static Template map;
  if (!map) map = Finish(GroundedMap("Hills", LevelNameType::Hills, HillsProfile(), kGrassLook));
  return map;
}

Template MoonMap() {
  static Template map;
  if (!map) map = Finish(GroundedMap("Moon", LevelNameType::Moon, MoonProfile(), kDustLook));
  return map;
}

// A steel blade as long as a bus, turning on a post in the middle of the arena: it sweeps just
// over the ground and bats whatever stands in its way.
constexpr float kBladeSpan = 14, kBladeThickness = 0.5f, kBladeHubHeight = 8;
// The tips reach 7 units from a hub 8 units up, so they pass about 1 unit above the ground. At 40
// degrees a second a turn takes 9 seconds.
constexpr float kBladeMass = 400;     // kg: a ragdoll does not slow it
constexpr float kBladeSpeed = -40;    // deg/s: clockwise
constexpr float kBladeTorque = 2e6f;  // N m: enough to carry a heap round
constexpr float kPostWidth = 0.8f;
Template BladeMap() {
  static Template map;
  if (map) return map;
  Ref<SceneObject> root = GroundedMap("Blade", LevelNameType::Blade, BladeProfile(), kGrassLook);
  const Vec2 hub(kBladeLength / 2, kBladeHubHeight);

  // A picture alone, with no body or collider, so neither the blade nor loose objects touch it.
  // Centred at half the hub's height, it reaches from the ground to the hub.
  Ref<SceneObject> post = World::Get().Create("Blade post", root);
  post->SetLocalPosition(Vec3(hub.x, hub.y / 2, 0));
  auto& postPicture = post->Add<SpriteRenderer>();
  postPicture.sprite = BladePostSprite();
  postPicture.drawMode = SpriteDrawMode::Sliced;
  postPicture.size = Vec2(kPostWidth, hub.y);
  postPicture.sortingLayer = "Background";
  postPicture.orderInLayer = 5;

  Ref<SceneObject> blade = World::Get().Create("Blade", root);
  blade->tag = Tag("Bound");
  blade->SetLocalPosition(Vec3(hub, 0));
  auto& body = blade->Add<Body>();
  // Dynamic, so that the hinge's motor drives it and collisions act on it; the hinge alone holds
  // it up.
  body.SetType(BodyType::Dynamic);
  body.SetMass(kBladeMass);
  auto& box = blade->Add<BoxCollider>();
  box.size = Vec2(kBladeSpan, kBladeThickness);
  box.material = {"Metal", 0.3f, 0};
  auto& picture = blade->Add<SpriteRenderer>();
  picture.sprite = BladeSprite();
  // No second body is named: this is a one-ended joint, which holds to the scene's world body. The
  // blade's origin is already at the hub.
  auto& hinge = blade->Add<HingeJoint>();
  hinge.useMotor = true;
  hinge.motorSpeed = kBladeSpeed;
  // A limit, not a constant push: a load that needs more than this slows the blade.
  hinge.maxMotorTorque = kBladeTorque;
  map = Finish(root);
  return map;
}

float Highest(const std::vector<Vec2>& profile) {
  // Starting from 0 keeps the result from going negative for ground that lies below the zero line.
  float top = 0;
  for (Vec2 p : profile) top = std::max(top, p.y);
  return top;
}

MapEntry Entry(std::string key, LevelNameType type, Template (*build)(), Vec3 cameraStart, Vec2 cameraMax,
               float gravity, std::vector<Vec2> profile, std::string caption) {
  // Measured before the profile is moved into the entry. The last point's x counts as the width,
  // so a profile must start at x = 0 and end at its rightmost point.
  const Vec2 extent(profile.back().x, Highest(profile));
  return {std::move(key),    type, build, cameraStart, cameraMax, gravity, std::move(profile), extent,
          std::move(caption)};
}

}  // namespace

// Made on the first call and kept, profiles included. A change to a map's length must reach its
// profile and its camera limit alike; most rows share a constant for this, but the mountain's 220
// is written out in both places.
const std::vector<MapEntry>& MapEntries() {
  static const std::vector<MapEntry> entries = {
      Entry("Default", LevelNameType::Default, DefaultMapTemplate, kDefaultMapLimits.cameraStart,
            kDefaultMapLimits.cameraMax, kEarthGravity, {{0, 0}, {kDefaultGroundLength, 0}},
            "Flat ground to build on"),
      Entry("Flatgrass", LevelNameType::Flatgrass, FlatgrassMap, {12, 3.5f, kCameraZ}, {kFlatgrassLength, 60},
            kEarthGravity, FlatgrassProfile(), "A long, wide field"),
      Entry("Mountain", LevelNameType::Mountain, MountainMap, {48, 6, kCameraZ}, {220, 70}, kEarthGravity,
            MountainProfile(), "Roll it down the slopes"),
      Entry("Stairs", LevelNameType::Stairs, StairsMap, {14, kStairsTop + 3.5f, kCameraZ},
            {kStairsLength, 60}, kEarthGravity, StairsProfile(), "A long flight of steps"),
      Entry("Tiny", LevelNameType::Tiny, TinyMap, {15, 5, kCameraZ}, {kTinyLength - 6, kTinyHeight - 6},
            kEarthGravity, TinyProfile(), "A room with a roof"),
      Entry("Water", LevelNameType::Water, WaterMap, {30, 3, kCameraZ}, {kWaterMapLength, 50}, kEarthGravity,
            WaterProfile(), "A lake that floats wood"),
      Entry("Skate", LevelNameType::Skate, SkateMap, {kDeck + kPipeRadius + 6, 5, kCameraZ},
            {kSkateLength, 40}, kEarthGravity, SkateProfile(), "A bowl with two ramps"),
      Entry("Hills", LevelNameType::Hills, HillsMap, {12, 5, kCameraZ}, {kHillsLength, 60}, kEarthGravity,
            HillsProfile(), "Rolling hills for wheels"),
      Entry("Moon", LevelNameType::Moon, MoonMap, {30, 3.5f, kCameraZ}, {kMoonLength, 80}, kMoonGravity,
            MoonProfile(), "Light, slow and muffled"),
      Entry("Blade", LevelNameType::Blade, BladeMap, {kBladeLength / 2 + 3, 5.5f, kCameraZ},
            {kBladeLength, 40}, kEarthGravity, BladeProfile(), "Mind the spinning blade"),
  };
  return entries;
}

}  // namespace kb
