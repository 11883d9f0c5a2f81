#include "platform/physics/effectors.h"

#include <numbers>

#include "platform/physics/physics_detail.h"

namespace kb {

using namespace physics_detail;

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// Water given as a circle is measured as a regular polygon of the same area.
constexpr int kWaterCircleSides = 16;
// A solver polygon (at most 8 sides) clipped by a convex water piece (at most 8 sides and the surface
// line) has at most 8 + 9 vertices.
constexpr int kMaxClipVertices = 2 * b2_maxPolygonVertices + 2;

float Cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// A convex polygon, counter-clockwise, in world units. Fixed capacity: measuring allocates nothing.
struct Convex {
  std::array<Vec2, kMaxClipVertices> points;
  int count = 0;
  void Add(Vec2 p) {
    if (count < kMaxClipVertices) points[count++] = p;
  }
};

// The part of `poly` on the left of the directed line a -> b (Sutherland-Hodgman, one edge).
Convex ClipLeftOf(const Convex& poly, Vec2 a, Vec2 b) {
  Convex out;
  Vec2 edge = b - a;
  for (int i = 0; i < poly.count; i++) {
    Vec2 p = poly.points[i], q = poly.points[(i + 1) % poly.count];
    float sp = Cross(edge, p - a), sq = Cross(edge, q - a);
    if (sp >= 0) out.Add(p);
    if ((sp >= 0) != (sq >= 0)) out.Add(p + (q - p) * (sp / (sp - sq)));
  }
  return out;
}

Convex ClipBelow(const Convex& poly, float level) {
  // Below y = level is the left of the line running in -x.
  return ClipLeftOf(poly, Vec2(1, level), Vec2(0, level));
}

Convex ClipInside(Convex subject, const Convex& clip) {
  for (int i = 0; i < clip.count && subject.count >= 3; i++)
    subject = ClipLeftOf(subject, clip.points[i], clip.points[(i + 1) % clip.count]);
  return subject;
}

struct Measure {
  float area = 0;
  Vec2 moment{0};  // area x centroid
  void operator+=(const Measure& m) {
    area += m.area;
    moment += m.moment;
  }
};

Measure MeasurePolygon(const Convex& poly) {
  Measure m;
  if (poly.count < 3) return m;
  for (int i = 0; i < poly.count; i++) {
    Vec2 p = poly.points[i], q = poly.points[(i + 1) % poly.count];
    float cross = Cross(p, q);
    m.area += cross / 2;
    m.moment += (p + q) * cross / 6.0f;
  }
  return m;
}

// The part of a circle (centred on the origin) inside the triangle (origin, p, q), signed by the
// triangle's winding, for a segment p-q that lies wholly inside or wholly outside the circle.
Measure CirclePiece(Vec2 p, Vec2 q, float radius) {
  Measure m;
  Vec2 mid = (p + q) * 0.5f;
  if (glm::dot(mid, mid) <= radius * radius) {
    m.area = Cross(p, q) / 2;
    m.moment = m.area * (p + q) / 3.0f;
    return m;
  }
  float theta = std::atan2(Cross(p, q), glm::dot(p, q));  // the sector's signed angle, radians
  m.area = radius * radius * theta / 2;
  if (std::abs(theta) < 1e-6f) return m;
  float along = 4 * radius * std::sin(std::abs(theta) / 2) / (3 * std::abs(theta));
  float bisector = std::atan2(p.y, p.x) + theta / 2;
  m.moment = m.area * along * Vec2(std::cos(bisector), std::sin(bisector));
  return m;
}

// The exact part of a circle inside a convex polygon: a fan of triangles from the centre, each edge
// split where it crosses the circle into pieces wholly inside (triangles) or outside (sectors).
Measure MeasureCircleIn(Vec2 center, float radius, const Convex& poly) {
  Measure m;
  if (poly.count < 3) return m;
  for (int i = 0; i < poly.count; i++) {
    Vec2 a = poly.points[i] - center, b = poly.points[(i + 1) % poly.count] - center;
    Vec2 d = b - a;
    float dd = glm::dot(d, d);
    if (dd <= 0) continue;
    // |a + t d| = radius, for t in (0, 1).
    float half = glm::dot(a, d) / dd;
    float disc = half * half - (glm::dot(a, a) - radius * radius) / dd;
    std::array<float, 4> cuts{0, 1, 1, 1};
    int n = 1;
    if (disc > 0) {
      float root = std::sqrt(disc);
      for (float t : {-half - root, -half + root})
        if (t > 0 && t < 1) cuts[n++] = t;
    }
    cuts[n++] = 1;
    for (int k = 0; k + 1 < n; k++) m += CirclePiece(a + d * cuts[k], a + d * cuts[k + 1], radius);
  }
  m.moment += center * m.area;
  return m;
}

// The world outline of a solid polygon or circle fixture as a convex polygon (false for others).
bool WorldPolygon(const b2Fixture* f, Convex& out) {
  const b2Transform& xf = f->GetBody()->GetTransform();
  out.count = 0;
  if (f->GetType() == b2Shape::e_polygon) {
    auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
    for (int i = 0; i < p->m_count; i++) out.Add(FromB2(b2Mul(xf, p->m_vertices[i])));
    return true;
  }
  if (f->GetType() == b2Shape::e_circle) {
    auto* c = static_cast<const b2CircleShape*>(f->GetShape());
    Vec2 center = FromB2(b2Mul(xf, c->m_p));
    const float step = 360.0f / kWaterCircleSides;
    // The radius of the regular polygon with the circle's area.
    float radius =
        c->m_radius * std::sqrt(2 * kPi / (kWaterCircleSides * std::sin(2 * kPi / kWaterCircleSides)));
    for (int i = 0; i < kWaterCircleSides; i++) out.Add(center + Rotate(Vec2(radius, 0), step * i));
    return true;
  }
  return false;
}

// The water's pieces below the surface line, reused from step to step (the main thread's only).
std::vector<Convex>& WaterScratch() {
  static std::vector<Convex> pieces;
  return pieces;
}
}  // namespace

void AreaEffector::Apply(Body& body, const Collider&) {
  if (!std::isfinite(forceAngle) || !std::isfinite(forceMagnitude)) return;
  body.AddForce(Rotate(Vec2(forceMagnitude, 0), forceAngle));
}

void PointEffector::Apply(Body& body, const Collider&) {
  if (!std::isfinite(forceMagnitude)) return;
  Vec2 away = body.WorldCenterOfMass() - Vec2(Object().Position());
  float distance = std::max(glm::length(away), kMinDistance);
  Vec2 direction = glm::length(away) > 0 ? away / glm::length(away) : Vec2(0, 1);
  float scale = 1;
  if (falloff == Falloff::InverseLinear) scale = 1 / distance;
  if (falloff == Falloff::InverseSquared) scale = 1 / (distance * distance);
  body.AddForce(direction * forceMagnitude * scale);
}

// The submerged part of each solid fixture is its overlap with the effector's trigger colliders
// below the surface line: polygons clipped exactly, circles measured exactly.
void BuoyancyEffector::Apply(Body& body, const Collider&) {
  const BodyState* s = Physics::Impl::Get().StateOf(body);
  if (!s || !std::isfinite(surfaceLevel) || !std::isfinite(density)) return;
  float level = Object().Position().y + surfaceLevel;
  std::vector<Convex>& water = WaterScratch();
  water.clear();
  Convex piece;
  for (const Ref<Component>& ref : Object().Components()) {
    auto* trigger = dynamic_cast<Collider*>(ref.Get());
    const ColliderState* ts = trigger ? Physics::Impl::Get().StateOf(*trigger) : nullptr;
    if (!ts || trigger->IsDestroyPending() || !trigger->isTrigger || !trigger->IsActiveAndEnabled()) continue;
    for (const b2Fixture* f : ts->fixtures)
      if (WorldPolygon(f, piece))
        if (Convex below = ClipBelow(piece, level); below.count >= 3) water.push_back(below);
  }
  Measure submerged;
  float total = 0;
  for (const b2Fixture* f = s->body->GetFixtureList(); f; f = f->GetNext()) {
    const ColliderState* cs = Physics::Impl::StateOf(f);
    if (f->IsSensor() || !cs || (colliderMask & LayerBit(cs->layer)) == 0) continue;
    if (f->GetType() == b2Shape::e_circle) {
      auto* c = static_cast<const b2CircleShape*>(f->GetShape());
      Vec2 center = FromB2(b2Mul(f->GetBody()->GetTransform(), c->m_p));
      total += kPi * c->m_radius * c->m_radius;
      for (const Convex& w : water) submerged += MeasureCircleIn(center, c->m_radius, w);
    } else if (WorldPolygon(f, piece)) {
      total += MeasurePolygon(piece).area;
      for (const Convex& w : water) submerged += MeasurePolygon(ClipInside(piece, w));
    }
  }
  if (!(submerged.area > 0) || !(total > 0)) return;
  Vec2 center = submerged.moment / submerged.area;
  float fraction = std::min(submerged.area / total, 1.0f);
  Vec2 gravity = Physics::Get().Gravity();
  body.AddForceAtPosition(-gravity * density * submerged.area, center);
  body.AddForceAtPosition(
      -body.GetPointVelocity(center) * (NonNegative(linearDrag, 0, "linear drag") * body.Mass() * fraction),
      center);
  body.AddTorque(-Rad(body.AngularVelocity()) * NonNegative(angularDrag, 0, "angular drag") * body.Inertia() *
                 fraction);
  if (std::isfinite(flowAngle) && std::isfinite(flowMagnitude) && flowMagnitude != 0)
    body.AddForceAtPosition(Rotate(Vec2(flowMagnitude * submerged.area, 0), flowAngle), center);
}

}  // namespace kb
