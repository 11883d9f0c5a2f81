#include "platform/physics/effectors.h"

#include "platform/physics/physics_detail.h"

namespace kb {

using namespace physics_detail;

namespace {
constexpr int kCircleSides = 16;  // circles are measured as polygons for the submerged area

// The part of a convex polygon below the line y = level: area and centroid (Sutherland-Hodgman).
void AreaBelow(const std::vector<Vec2>& poly, float level, float& area, Vec2& centroid) {
  std::vector<Vec2> clipped;
  for (size_t i = 0; i < poly.size(); i++) {
    Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    bool aIn = a.y <= level, bIn = b.y <= level;
    if (aIn) clipped.push_back(a);
    if (aIn != bIn) clipped.push_back(a + (b - a) * ((level - a.y) / (b.y - a.y)));
  }
  area = 0;
  centroid = Vec2(0);
  if (clipped.size() < 3) return;
  for (size_t i = 0; i < clipped.size(); i++) {
    Vec2 p = clipped[i], q = clipped[(i + 1) % clipped.size()];
    float cross = p.x * q.y - p.y * q.x;
    area += cross / 2;
    centroid += (p + q) * cross / 6.0f;
  }
  if (std::abs(area) > 0) centroid /= area;
  area = std::abs(area);
}

// The world outline of a solid fixture as a convex polygon, or empty for a chain.
std::vector<Vec2> WorldOutline(const b2Fixture* f) {
  const b2Transform& xf = f->GetBody()->GetTransform();
  std::vector<Vec2> out;
  if (f->GetType() == b2Shape::e_polygon) {
    auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
    for (int i = 0; i < p->m_count; i++) out.push_back(FromB2(b2Mul(xf, p->m_vertices[i])));
  } else if (f->GetType() == b2Shape::e_circle) {
    auto* c = static_cast<const b2CircleShape*>(f->GetShape());
    Vec2 center = FromB2(b2Mul(xf, c->m_p));
    for (int i = 0; i < kCircleSides; i++)
      out.push_back(center + Rotate(Vec2(c->m_radius, 0), 360.0f * static_cast<float>(i) / kCircleSides));
  }
  return out;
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

void BuoyancyEffector::Apply(Body& body, const Collider&) {
  const BodyState* s = Physics::Impl::Get().StateOf(body);
  if (!s || !std::isfinite(surfaceLevel) || !std::isfinite(density)) return;
  float level = Object().Position().y + surfaceLevel;
  float submerged = 0, total = 0;
  Vec2 moment(0);
  for (const b2Fixture* f = s->body->GetFixtureList(); f; f = f->GetNext()) {
    const ColliderState* cs = Physics::Impl::StateOf(f);
    if (f->IsSensor() || !cs || (colliderMask & LayerBit(cs->layer)) == 0) continue;
    std::vector<Vec2> outline = WorldOutline(f);
    if (outline.empty()) continue;
    float area, whole;
    Vec2 centroid, unused;
    AreaBelow(outline, level, area, centroid);
    AreaBelow(outline, INFINITY, whole, unused);
    submerged += area;
    total += whole;
    moment += centroid * area;
  }
  if (submerged <= 0 || total <= 0) return;
  Vec2 center = moment / submerged;
  float fraction = submerged / total;
  Vec2 gravity = Physics::Get().Gravity();
  body.AddForceAtPosition(-gravity * density * submerged, center);
  body.AddForceAtPosition(
      -body.GetPointVelocity(center) * (NonNegative(linearDrag, 0, "linear drag") * body.Mass() * fraction),
      center);
  body.AddTorque(-Rad(body.AngularVelocity()) * NonNegative(angularDrag, 0, "angular drag") * body.Inertia() *
                 fraction);
  if (std::isfinite(flowAngle) && std::isfinite(flowMagnitude) && flowMagnitude != 0)
    body.AddForceAtPosition(Rotate(Vec2(flowMagnitude * submerged, 0), flowAngle), center);
}

}  // namespace kb
