// Emission: where each new particle starts, which way it goes and how it looks at birth.
#include <algorithm>

#include "platform/particles/particle_system.h"
#include "platform/render/atlas.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"

namespace kb {
namespace {

// A birth place in the shape's space (world units before the object's scale) and a unit direction.
struct Spot {
  Vec2 position{0};
  // Box and Edge leave this default in place, which is how their particles come to travel along
  // +y.
  Vec2 direction{0, 1};
  const Color32* color = nullptr;  // the sprite pixel's, for the sprite shape
};

Vec2 UnitAt(float degrees) {
  return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
}

float Finite(float v, float fallback) {
  return std::isfinite(v) ? v : fallback;
}

Vec2 Finite(Vec2 v) {
  return IsFinite(v) ? v : Vec2(0);
}

// A radius inside the rim's share `thickness` of `radius`, uniform over the area.
float RadiusIn(Random& random, float radius, float thickness) {
  // Drawing the squared radius evenly makes equal areas equally likely; drawing the radius itself
  // would crowd the centre. Radius 2 with thickness 0.5 gives squares from 1 to 4, and the middle
  // draw of 2.5 lands at about 1.58, not 1.5.
  float inner = radius * (1 - Clamp01(thickness));
  float r2 = random.Range(inner * inner, radius * radius);
  return std::sqrt(std::max(r2, 0.0f));
}

}  // namespace

ParticleSystem::Placement ParticleSystem::PlacementNow(Vec2 worldOrigin) const {
  const SceneObject& o = Object();
  return {worldOrigin, o.Angle(), Vec2(o.WorldScale())};
}

const ParticleSystem::SpritePixels& ParticleSystem::PixelsOf(const Sprite& sprite) {
  SpritePixels& cache = pixels_.value;
  // Reading the atlas and scanning its pixels is done once per slot and rect. Play() empties the
  // cache when it starts a stopped system, and the alpha threshold is applied again at that point
  // as well.
  if (cache.slot == sprite.Slot() && cache.rect == sprite.Rect()) return cache;
  cache = {};
  cache.slot = sprite.Slot();
  cache.rect = sprite.Rect();
  if (!sprite) return cache;
  Picture picture = Atlas::Get().Read(*sprite.Slot(), sprite.Rect());
  cache.width = picture.width;
  cache.colors = std::move(picture.pixels);
  // The added 0.5 rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128.
  auto threshold = uint8_t(std::clamp(Finite(shape.alphaThreshold, 0.5f), 0.0f, 1.0f) * 255 + 0.5f);
  threshold = std::max<uint8_t>(threshold, 1);  // a fully transparent pixel never emits
  for (size_t i = 0; i < cache.colors.size(); i++)
    if (cache.colors[i].a >= threshold) cache.opaque.push_back(int(i));
  return cache;
}

void ParticleSystem::EmitWith(const Placement& at, int count, const Color* color) {
  std::vector<Particle>& ps = particles_.value;
  // Only the free room is filled: with a capacity of 1000 and 990 alive, a request for 25 emits
  // 10. Negative counts and a full system end at the next line.
  count = std::min(count, Capacity() - int(ps.size()));
  if (count <= 0) return;
  Random& random = Rng();
  const ShapeModule& sh = shape;
  const SpritePixels* pixels = nullptr;
  if (sh.enabled && sh.type == ShapeType::Sprite) {
    pixels = &PixelsOf(sh.sprite);
    if (pixels->opaque.empty()) return;  // nothing opaque: a sprite shape emits from nothing else
  }
  float radius = std::max(Finite(sh.radius, 0), 0.0f);
  // A negative scale mirrors the directions, but its magnitude must not change the speed, so only
  // the sign is applied to them. Sizes take the magnitude alone.
  Vec2 sign(at.scale.x < 0 ? -1 : 1, at.scale.y < 0 ? -1 : 1);
  Vec2 sizeScale = glm::abs(Finite(at.scale));
  for (int n = 0; n < count; n++) {
    Spot spot;
    switch (sh.enabled ? sh.type : ShapeType::Point) {
      case ShapeType::Point:
        spot.direction = UnitAt(random.Range(0.0f, 360.0f));
        break;
      case ShapeType::Circle: {
        float a = random.Range(0.0f, std::clamp(Finite(sh.arc, 360), 0.0f, 360.0f));
        spot.direction = UnitAt(a);
        spot.position = spot.direction * RadiusIn(random, radius, sh.radiusThickness);
        break;
      }
      case ShapeType::Cone: {
        float half = std::clamp(Finite(sh.angle, 0), 0.0f, 180.0f);
        // Here the thickness narrows the base around its centre instead of hollowing it out as it
        // does for the circle.
        spot.position = {random.Range(-radius, radius) * Clamp01(sh.radiusThickness), 0};
        spot.direction = Rotate({0, 1}, random.Range(-half, half));
        break;
      }
      case ShapeType::Box: {
        Vec2 half = glm::abs(Finite(sh.boxSize)) * 0.5f;
        spot.position = {random.Range(-half.x, half.x), random.Range(-half.y, half.y)};
        break;
      }
      case ShapeType::Edge:
        spot.position = {random.Range(-radius, radius), 0};
        break;
      case ShapeType::Sprite: {
        const Sprite& sprite = sh.sprite;
        int index = pixels->opaque[size_t(random.Range(0, int(pixels->opaque.size())))];
        // The index counts row by row: 13 in a picture 5 wide is column 3, row 2. The random
        // fractions spread births over the pixel's area, so they do not line up on a grid.
        Vec2 pixel(index % pixels->width + random.Value(), index / pixels->width + random.Value());
        Vec2 pivot = sprite.Pivot() * Vec2(sprite.Rect().width, sprite.Rect().height);
        spot.position = (pixel - pivot) / sprite.PixelsPerUnit();
        float len = glm::length(spot.position);
        // A spot exactly on the pivot has no outward direction, and dividing by its zero length
        // would give NaN.
        spot.direction = len > 0 ? spot.position / len : UnitAt(random.Range(0.0f, 360.0f));
        spot.color = &pixels->colors[size_t(index)];
        break;
      }
    }
    if (sh.randomDirection) spot.direction = UnitAt(random.Range(0.0f, 360.0f));
    float shapeTurn = sh.enabled ? Finite(sh.rotation, 0) : 0;
    // The order matters: the shape is turned about its own origin, then offset, then scaled,
    // turned and moved with the object. Scaling after the object's turn would skew the shape.
    Vec2 local = (sh.enabled ? Finite(sh.position) : Vec2(0)) + Rotate(spot.position, shapeTurn);
    Vec2 world = at.origin + Rotate(local * Finite(at.scale), at.angle);
    Vec2 direction = Rotate(Rotate(spot.direction, shapeTurn) * sign, at.angle);

    Particle p;
    float speed = Finite(main.startSpeed.Sample(random), 0);
    float sizeX = Finite(main.startSize.Sample(random), 0);
    float sizeY = main.separateSizes ? Finite(main.startSizeY.Sample(random), 0) : sizeX;
    p.startSize = Vec2(sizeX, sizeY) * sizeScale;
    p.startLifetime = std::max(Finite(main.startLifetime.Sample(random), 0), 0.0f);
    p.remainingLifetime = p.startLifetime;
    p.rotation = Finite(main.startRotation.Sample(random), 0);
    p.angularVelocity = Finite(main.startAngularVelocity.Sample(random), 0);
    // A colour passed by the caller beats the pixel's, and the pixel's beats the start colour. The
    // start colour is sampled only when it is used, so the choice also changes how many random
    // numbers are drawn.
    p.startColor = color                             ? *color
                   : spot.color && sh.useSpriteColor ? Color(*spot.color)
                                                     : main.startColor.Sample(random);
    p.randomSeed = uint32_t(random.NextU64());
    p.position = FromWorld(world);
    Vec2 velocity = direction * speed;
    // Velocity is stored in the simulation's space like the position, so a local system turns it
    // back by the object's angle.
    p.velocity =
        main.simulationSpace == SimulationSpace::World ? velocity : Rotate(velocity, -Object().Angle());
    // Tested after all the sampling, so a particle that is never born still uses up its random
    // draws and its place in `count`.
    if (p.startLifetime <= 0) continue;
    ps.push_back(p);
    if (subEmitters.enabled) SubEmit(SubEmitterTrigger::Birth, p);
  }
}

}  // namespace kb
