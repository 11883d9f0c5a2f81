// World queries. Each first places the solver's shapes from the scene if the scene changed, so that
// it sees objects moved by game code while the game is paused (physics.h has the rule). A query
// costs about what the solver's own costs: no allocation but its result, no std::function.
#include <algorithm>

#include "platform/physics/physics_detail.h"
#include "platform/scene/log.h"

namespace kb {

using namespace physics_detail;

namespace {
constexpr float kMinRayLength = 1e-6f;  // world units; shorter rays are point queries

bool InMask(const b2Fixture* f, LayerMask mask) {
  const ColliderState* s = Physics::Impl::StateOf(f);
  return s && (mask & LayerBit(s->layer)) != 0;
}

// Collects the distinct colliders whose fixtures pass a test, in the order found.
template <class Test>
struct OverlapQuery : b2QueryCallback {
  LayerMask mask = kAllLayers;
  Test test;
  const ColliderState* exclude = nullptr;
  std::vector<Ref<Collider>> found;
  std::vector<const ColliderState*> seen;
  OverlapQuery(LayerMask m, Test t) : mask(m), test(std::move(t)) {}
  bool ReportFixture(b2Fixture* f) override {
    const ColliderState* s = Physics::Impl::StateOf(f);
    if (!s || s == exclude || !InMask(f, mask)) return true;
    if (std::find(seen.begin(), seen.end(), s) != seen.end()) return true;
    if (!test(f)) return true;
    seen.push_back(s);
    found.emplace_back(s->owner);
    return true;
  }
};

b2AABB PointBox(Vec2 p) {
  b2AABB box;
  box.lowerBound = ToB2(p - Vec2(kMinRayLength));
  box.upperBound = ToB2(p + Vec2(kMinRayLength));
  return box;
}
}  // namespace

std::vector<Ref<Collider>> Physics::OverlapPoint(Vec2 point, LayerMask mask) {
  impl_->SyncForQuery();
  if (!IsFinite(point)) {
    Log::Warning("Physics: OverlapPoint needs a finite point");
    return {};
  }
  OverlapQuery q(mask, [point](b2Fixture* f) { return f->TestPoint(ToB2(point)); });
  impl_->world->QueryAABB(&q, PointBox(point));
  return q.found;
}

std::vector<Ref<Collider>> Physics::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
  if (!IsFinite(center) || !std::isfinite(radius) || radius < 0) {
    Log::Warning("Physics: OverlapCircle needs a finite centre and radius >= 0");
    return {};
  }
  if (radius < kMinRayLength) return OverlapPoint(center, mask);
  impl_->SyncForQuery();
  b2CircleShape circle;
  circle.m_radius = radius;
  circle.m_p = ToB2(center);
  b2Transform identity;
  identity.SetIdentity();
  OverlapQuery q(mask, [&](b2Fixture* f) {
    for (int i = 0; i < f->GetShape()->GetChildCount(); i++)
      if (b2TestOverlap(&circle, 0, f->GetShape(), i, identity, f->GetBody()->GetTransform())) return true;
    return false;
  });
  b2AABB box;
  circle.ComputeAABB(&box, identity, 0);
  impl_->world->QueryAABB(&q, box);
  return q.found;
}

std::vector<Ref<Collider>> Physics::OverlapCollider(const Collider& collider, LayerMask mask) {
  impl_->SyncForQuery();
  const ColliderState* s = impl_->StateOf(collider);
  if (!s) return {};
  b2Fixture* mine = nullptr;
  OverlapQuery q(mask, [&mine](b2Fixture* f) {
    for (int i = 0; i < mine->GetShape()->GetChildCount(); i++)
      for (int k = 0; k < f->GetShape()->GetChildCount(); k++)
        if (b2TestOverlap(mine->GetShape(), i, f->GetShape(), k, mine->GetBody()->GetTransform(),
                          f->GetBody()->GetTransform()))
          return true;
    return false;
  });
  q.exclude = s;
  for (b2Fixture* fixture : s->fixtures) {
    mine = fixture;
    for (int i = 0; i < mine->GetShape()->GetChildCount(); i++) impl_->world->QueryAABB(&q, mine->GetAABB(i));
  }
  return q.found;
}

namespace {
// A fixture found for a batch of moves, with the bounds of each of its children.
struct FoundShape {
  b2Fixture* fixture;
  int child;
  b2AABB box;
};

bool BoxesOverlap(const b2AABB& a, const b2AABB& b) {
  return b2TestOverlap(a, b);
}

// The nearest hit of one move among the shapes, if any.
bool CastOneMove(Vec2 from, Vec2 to, const std::vector<FoundShape>& shapes, MoveHit& best) {
  b2AABB box;
  box.lowerBound = ToB2(glm::min(from, to) - Vec2(kMinRayLength));
  box.upperBound = ToB2(glm::max(from, to) + Vec2(kMinRayLength));
  Vec2 d = to - from;
  float length = glm::length(d);
  bool found = false;
  best.fraction = 2;
  for (const FoundShape& s : shapes) {
    if (!BoxesOverlap(box, s.box)) continue;
    const ColliderState* state = Physics::Impl::StateOf(s.fixture);
    // A move that starts inside a shape leaves it freely: only entering counts.
    if (length < kMinRayLength || s.fixture->TestPoint(ToB2(from))) continue;
    b2RayCastInput input{ToB2(from), ToB2(to), 1};
    b2RayCastOutput output;
    if (s.fixture->RayCast(&output, input, s.child) && output.fraction < best.fraction) {
      best = {0, Ref<Collider>(state->owner), from + d * output.fraction, FromB2(output.normal),
              output.fraction};
      found = true;
    }
  }
  return found;
}
}  // namespace

void Physics::CastMoves(std::span<const Vec2> from, std::span<const Vec2> to, LayerMask mask,
                        bool includeTriggers, std::vector<MoveHit>& hits) {
  size_t count = std::min(from.size(), to.size());
  b2AABB bounds;
  bool any = false;
  for (size_t i = 0; i < count; i++) {
    if (!IsFinite(from[i]) || !IsFinite(to[i])) continue;
    b2AABB move;
    move.lowerBound = ToB2(glm::min(from[i], to[i]) - Vec2(kMinRayLength));
    move.upperBound = ToB2(glm::max(from[i], to[i]) + Vec2(kMinRayLength));
    if (any)
      bounds.Combine(move);
    else
      bounds = move;
    any = true;
  }
  if (!any) return;
  Sync();
  struct Gather : b2QueryCallback {
    LayerMask mask;
    bool triggers;
    b2AABB bounds;
    std::vector<FoundShape> shapes;
    bool ReportFixture(b2Fixture* f) override {
      if (!InMask(f, mask) || (f->IsSensor() && !triggers)) return true;
      for (int i = 0; i < f->GetShape()->GetChildCount(); i++)
        if (BoxesOverlap(f->GetAABB(i), bounds)) shapes.push_back({f, i, f->GetAABB(i)});
      return true;
    }
  };
  Gather gather;
  gather.mask = mask;
  gather.triggers = includeTriggers;
  gather.bounds = bounds;
  impl_->world->QueryAABB(&gather, bounds);
  if (gather.shapes.empty()) return;
  for (size_t i = 0; i < count; i++) {
    if (!IsFinite(from[i]) || !IsFinite(to[i])) continue;
    MoveHit hit;
    if (!CastOneMove(from[i], to[i], gather.shapes, hit)) continue;
    hit.move = int(i);
    hits.push_back(hit);
  }
}

std::vector<RayHit> Physics::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(distance)) {
    Log::Warning("Physics: Raycast needs a finite origin and direction");
    return {};
  }
  distance = std::clamp(distance, 0.0f, kMaxRayDistance);
  float length = glm::length(direction);
  Vec2 unit = length > 0 ? direction / length : Vec2(0);
  std::vector<RayHit> hits;
  // Colliders around the origin: the solver's ray tests skip a shape the ray starts in.
  for (const Ref<Collider>& c : OverlapPoint(origin, mask)) hits.push_back({c, origin, -unit, 0, 0});
  if (length < kMinRayLength || distance < kMinRayLength) return hits;

  struct Cast : b2RayCastCallback {
    LayerMask mask;
    std::vector<RayHit>* hits;
    float distance;
    bool originHits;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      if (!InMask(f, mask)) return -1;  // filtered: go on as if it were not there
      const ColliderState* s = Physics::Impl::StateOf(f);
      RayHit hit{Ref<Collider>(s->owner), FromB2(point), FromB2(normal), fraction * distance, fraction};
      // A collider is hit once: only one of several pieces, or one around the origin, can repeat.
      if (s->fixtures.size() > 1 || originHits) {
        auto same = std::find_if(hits->begin(), hits->end(),
                                 [&hit](const RayHit& h) { return h.collider == hit.collider; });
        if (same != hits->end()) {
          if (hit.distance < same->distance) *same = hit;
          return 1;
        }
      }
      hits->push_back(hit);
      return 1;  // every collider along the segment
    }
  };
  Cast cast;
  cast.mask = mask;
  cast.hits = &hits;
  cast.distance = distance;
  cast.originHits = !hits.empty();
  impl_->world->RayCast(&cast, ToB2(origin), ToB2(origin + unit * distance));
  // Each collider is in the list once, so distance then handle is a total order.
  std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider.GetHandle().index < b.collider.GetHandle().index;
  });
  return hits;
}

std::optional<RayHit> Physics::RaycastFirst(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  std::vector<RayHit> hits = Raycast(origin, direction, distance, mask);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

}  // namespace kb
