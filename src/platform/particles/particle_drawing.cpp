// Drawing: every particle as one quad of the system's item, so a system is one draw at most and
// systems sharing a page and material batch together.
#include "platform/particles/particle_detail.h"
#include "platform/particles/particle_system.h"
#include "platform/render/draw_list.h"
#include "platform/scene/scene_object.h"

namespace kb {
namespace {

constexpr float kMinStretchSpeed = 1e-4f;  // world units per second; slower stretched particles face up

const Sprite& FrameOf(const ParticleSystem& s, const Particle& p, const Sprite& fallback) {
  const TextureSheetModule& sheet = s.textureSheet;
  if (!sheet.enabled || sheet.frames.empty()) return fallback;
  size_t n = sheet.frames.size();
  size_t frame = 0;
  if (sheet.mode == TextureSheetMode::RandomFrame) {
    frame = p.randomSeed % n;
  } else {
    float cycles = std::isfinite(sheet.cycles) ? std::max(sheet.cycles, 0.0f) : 1;
    // With 4 frames and 1 cycle, an age of 0.6 gives 2.4, so frame 2. At age 1 the product is 4,
    // and the modulo keeps the index inside the list.
    frame = size_t(p.Age01() * cycles * float(n)) % n;
  }
  const Sprite& chosen = sheet.frames[frame];
  // The item is begun with the fallback's page, so a frame from another page would be drawn with
  // the wrong texture.
  return chosen && chosen.Slot()->page == fallback.Slot()->page ? chosen : fallback;
}

}  // namespace

void ParticleSystem::Emit(DrawList& list) const {
  const std::vector<Particle>& ps = particles_.value;
  if (ps.empty()) return;
  // The sheet's first frame wins, then the renderer's sprite, then the dot. The choice also fixes
  // the page for the whole item.
  const Sprite* first = &particle_detail::DefaultDot();
  if (textureSheet.enabled && !textureSheet.frames.empty() && textureSheet.frames.front())
    first = &textureSheet.frames.front();
  else if (renderer.sprite)
    first = &renderer.sprite;
  if (!*first) return;
  float z = Object().Position().z;
  bool local = main.simulationSpace == SimulationSpace::Local;
  float turn = local ? Object().Angle() : 0;
  list.Begin(*this, first->Slot()->page);
  for (const Particle& p : ps) {
    Vec2 size = CurrentSize(p);
    // Written as a negated test so that a NaN size is skipped too.
    if (!(size.x > 0 && size.y > 0)) continue;
    const Sprite& sprite = FrameOf(*this, p, *first);
    Vec2 centre = ToWorld(p.position);
    Vec2 axisX, axisY;  // half extents along the quad's sides
    Vec2 velocity = local ? Rotate(p.velocity, turn) : p.velocity;
    float speed = glm::length(velocity);
    if (renderer.renderMode == ParticleRenderMode::Stretched && speed > kMinStretchSpeed) {
      Vec2 along = velocity / speed;
      // The quad's y side follows the motion and size.x sets its length, while size.y becomes the
      // width. With size.x 0.2, lengthScale 1, speed 3 and velocityScale 0.1 the length is 0.2 +
      // 0.3 = 0.5.
      float length = size.x * renderer.lengthScale + speed * renderer.velocityScale;
      axisY = along * (length * 0.5f);
      axisX = Vec2(along.y, -along.x) * (size.y * 0.5f);
    } else {
      // A local particle's rotation is relative to the object, so the object's angle is added; for
      // world space `turn` is 0.
      float angle = p.rotation + turn;
      axisX = Rotate({size.x * 0.5f, 0}, angle);
      axisY = Rotate({0, size.y * 0.5f}, angle);
    }
    auto at = [&](Vec2 v) { return Vec3(v, z); };
    std::array<Vec3, 4> corners = {at(centre - axisX - axisY), at(centre + axisX - axisY),
                                   at(centre + axisX + axisY), at(centre - axisX + axisY)};
    RectInt r = sprite.Rect();
    Vec2 uv0 = PageUv(*sprite.Slot(), {r.x, r.y});
    Vec2 uv1 = PageUv(*sprite.Slot(), {r.x + r.width, r.y + r.height});
    list.AddQuad(corners, uv0, uv1, CurrentColor(p).To32());
  }
  list.End();
}

}  // namespace kb
