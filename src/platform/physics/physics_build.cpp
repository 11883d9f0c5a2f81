// Colliders' solver shapes: finding the body a collider belongs to, placing its outline in that body's
// frame and vetting every piece before the solver sees it.
#include <algorithm>

#include "platform/physics/body.h"
#include "platform/physics/physics_detail.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace kb {

using namespace physics_detail;

namespace {
constexpr float kRelativeDistance = 1e-4f;  // world units: rounding of the tree's maths, not a move
constexpr float kRelativeAngle = 1e-3f;     // degrees
// Receivers reduces its result to these bits, so overrides of unrelated callbacks never reach a
// collider's receiver set.
constexpr uint32_t kPhysicsCallbacks =
    kOnContactBegin | kOnContactStay | kOnContactEnd | kOnTriggerBegin | kOnTriggerStay | kOnTriggerEnd;

float Cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// The convex hull of the points, counter-clockwise, with points closer than `weld` merged and
// collinear ones dropped. Fewer than 3 points back means the piece is degenerate.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points, float weld) {
  // Sorting by x, then y, is what the two hull passes below depend on. It also makes welding
  // independent of the order in which the outline listed its points.
  std::sort(points.begin(), points.end(),
            [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vec2> unique;
  for (Vec2 p : points)
    if (std::none_of(unique.begin(), unique.end(), [&](Vec2 q) { return glm::distance(p, q) < weld; }))
      unique.push_back(p);
  if (unique.size() < 3) return {};
  // Each pass pushes a point at most once, so twice the point count is enough room for the lower
  // and upper chains together.
  std::vector<Vec2> hull(2 * unique.size());
  size_t k = 0;
  // Lower chain, left to right. A cross product of zero pops as well, which is how collinear
  // middle points disappear.
  for (size_t i = 0; i < unique.size(); i++) {
    while (k >= 2 && Cross(hull[k - 1] - hull[k - 2], unique[i] - hull[k - 2]) <= 0) k--;
    hull[k++] = unique[i];
  }
  // Upper chain, right to left. The bound t keeps this pass from popping the finished lower chain.
  for (size_t i = unique.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && Cross(hull[k - 1] - hull[k - 2], unique[i] - hull[k - 2]) <= 0) k--;
    hull[k++] = unique[i];
  }
  // The upper pass ends by pushing the starting point again, so the last entry is dropped. For
  // (0,0), (1,0), (2,0) the passes leave (0,0), (2,0), (0,0), and the cut returns two points,
  // which SolverAccepts refuses.
  hull.resize(k - 1);
  return hull;
}

// Shoelace sum, positive for counter-clockwise input. The square (0,0), (1,0), (1,1), (0,1) adds 0
// + 1 + 1 + 0 = 2, giving an area of 1.
float Area(const std::vector<Vec2>& ccw) {
  float twice = 0;
  for (size_t i = 0; i < ccw.size(); i++) twice += Cross(ccw[i], ccw[(i + 1) % ccw.size()]);
  return twice / 2;
}

// Rejects hulls the solver would refuse: too few points, too small, or with an edge shorter than its
// welding distance (it re-welds and could then end with fewer than 3 points).
bool SolverAccepts(const std::vector<Vec2>& hull) {
  if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices) return false;
  // The negated comparison also refuses a NaN area, which a plain "less or equal" test would let
  // through.
  if (!(Area(hull) > kMinArea)) return false;
  for (size_t i = 0; i < hull.size(); i++)
    if (glm::distance(hull[i], hull[(i + 1) % hull.size()]) < b2_linearSlop) return false;
  return true;
}

bool PlacementFinite(const ColliderState& s) {
  return IsFinite(s.relativePosition) && std::isfinite(s.relativeAngle) && IsFinite(s.scale);
}
}  // namespace

void Collider::OnEnable() {
  Physics::Get().GetImpl().AddCollider(*this);
}

void Collider::OnDisable() {
  Physics::Get().GetImpl().RemoveCollider(*this);
}

// Only registers the collider. Its fixtures are made by the next placement pass, which treats a
// state that is not yet built as stale. The collider owns the state; the colliders list holds a
// raw pointer that RemoveCollider must take out before the state is freed.
void Physics::Impl::AddCollider(Collider& c) {
  auto state = StatePtr<ColliderState>(new ColliderState);
  state->owner = &c;
  colliders.push_back(state.get());
  c.state_.value = std::move(state);
  placementStale = true;
}

void Physics::Impl::RemoveCollider(Collider& c) {
  ColliderState* s = StateOf(c);
  if (!s) return;
  // Box2D reports the end of every touching contact from inside DestroyFixture, so the flag is
  // raised around exactly that call.
  endsAreFinal = true;
  DestroyFixtures(*s);
  endsAreFinal = false;
  // Pairs that had already stopped touching (waiting for the step's end) end now too.
  for (auto it = pairs.begin(); it != pairs.end();) {
    if (it->second.stateA != s && it->second.stateB != s) {
      ++it;
      continue;
    }
    // p refers into the map entry, so the event has to be queued before the entry is erased.
    const Pair& p = it->second;
    (p.sensor ? triggerEvents : contactEvents)
        .push_back({EventKind::End, it->first, p.a, p.b, p.bodyA, p.bodyB, p.data});
    it = pairs.erase(it);
  }
  // The raw pointer leaves the list before the state it points to is freed on the next line.
  std::erase(colliders, s);
  c.state_.value.reset();
  placementStale = true;
  // Delivery comes last, when the collider is fully unregistered and the loop over pairs has
  // finished, because callbacks run outside code.
  Deliver();
}

// The nearest active body from the collider's own object up.
Body* Physics::Impl::FindHome(const Collider& c) const {
  // The search starts at the collider's own object, so a body there wins over one on a parent.
  // Bodies awaiting destruction or without a live solver body are passed over; with none left the
  // result is null and the collider goes to the ground body.
  for (const SceneObject* o = &c.Object(); o; o = o->ParentPtr())
    for (const Ref<Component>& ref : o->Components())
      if (Component* comp = ref.Get(); comp && !comp->IsDestroyPending())
        if (auto* b = dynamic_cast<Body*>(comp); b && b->state_.value && b->state_.value->body) return b;
  return nullptr;
}

// Collects the physics callbacks overridden by any component on the collider's object or on its
// body's object. The inner loop tries single bits up to kOnTriggerEnd, so a physics callback with
// a higher bit would need that bound raised. When both objects are the same it is scanned once.
uint32_t Physics::Impl::Receivers(const Collider& c, const Body* home) const {
  uint32_t bits = 0;
  auto add = [&bits](const SceneObject& o) {
    for (const Ref<Component>& ref : o.Components())
      if (const Component* comp = ref.Get())
        for (uint32_t bit = 1; bit != 0 && bit <= kOnTriggerEnd; bit <<= 1)
          if (comp->Overrides(static_cast<Callback>(bit))) bits |= bit;
  };
  add(c.Object());
  if (home && &home->Object() != &c.Object()) add(home->Object());
  return bits & kPhysicsCallbacks;
}

// Compares the collider's current home, pose within that home and scale with those of its last
// build, and rebuilds only on a difference. A child moving rigidly with its body keeps the same
// relative pose and so keeps its fixtures.
void Physics::Impl::SyncColliderPlacement(ColliderState& s) {
  Collider& c = *s.owner;
  Body* home = FindHome(c);
  b2Body* homeBody = home ? StateOf(*home)->body : ground;
  const SceneObject& o = c.Object();
  Vec2 position(o.Position());
  float angle = o.Angle();
  if (home && &home->Object() != &o) {
    const SceneObject& bo = home->Object();
    float bodyAngle = bo.Angle();
    // World pose to body frame: subtract the body's position, then undo its rotation. With the
    // body at (10, 0) turned 90 degrees and the collider at (10, 2), the difference (0, 2) becomes
    // (2, 0).
    position = Rotate(position - Vec2(bo.Position()), -bodyAngle);
    angle = WrapAngle(angle - bodyAngle);
  } else if (home) {
    position = Vec2(0);
    angle = 0;
  }
  Vec2 scale(o.WorldScale());
  // The comparison is with the pose stored at the last build, not the last check, so slow drift
  // adds up until it passes the tolerance and triggers a rebuild.
  bool moved = glm::distance(position, s.relativePosition) > kRelativeDistance ||
               std::abs(WrapAngle(angle - s.relativeAngle)) > kRelativeAngle;
  // Both the solver body and the component reference are compared, since Box2D can reuse a freed
  // body's address for a new one.
  bool stale = !s.built || s.home != homeBody || s.homeBody != Ref<Body>(home) || moved || scale != s.scale;
  // Refreshed on every pass, even when the shape is current, because components can come and go
  // without the collider moving.
  s.receivers = Receivers(c, home);
  if (stale) {
    s.relativePosition = position;
    s.relativeAngle = angle;
    s.scale = scale;
    if (!PlacementFinite(s)) {
      if (s.built || !s.fixtures.empty())
        Log::Warningf("Physics: collider on \"{}\" has a non-finite pose; it has no shape", o.name);
      DestroyFixtures(s);
      // Built here means "processed", not "has shapes": the state is recorded with no fixtures,
      // and SyncColliderFields then only notes field changes while the pose stays non-finite.
      s.built = true;
      s.home = homeBody;
      s.homeBody = Ref<Body>(home);
      s.isTrigger = c.isTrigger;
      c.MarkBuilt();
      return;
    }
    BuildFixtures(s, home, homeBody);
    return;
  }
  // A layer change alone keeps the fixtures and only has their contacts filtered again; a rebuild
  // has already taken the new layer.
  if (o.Layer() != s.layer) {
    s.layer = o.Layer();
    Refilter(s);
  }
}

void Physics::Impl::SyncColliderFields(ColliderState& s) {
  Collider& c = *s.owner;
  if (!s.built) return;  // placement builds it, from the fields as they are then
  if (c.isTrigger != s.isTrigger || c.OutlineChanged()) {
    if (PlacementFinite(s)) {
      BuildFixtures(s, s.homeBody.Get(), s.home);
    } else {
      s.isTrigger = c.isTrigger;
      c.MarkBuilt();
    }
    return;
  }
  if (c.material.friction != s.friction || c.material.bounciness != s.bounciness) {
    s.friction = NonNegative(c.material.friction, 0, "friction");
    s.bounciness = std::clamp(NonNegative(c.material.bounciness, 0, "bounciness"), 0.0f, 1.0f);
    for (b2Fixture* f : s.fixtures) {
      f->SetFriction(s.friction);
      f->SetRestitution(s.bounciness);
    }
    // The cleaned values go back into the component so the comparison above settles. A bounciness
    // of 1.5 is clamped to 1; without the write-back, 1.5 would differ from 1 at every sync.
    c.material.friction = s.friction;
    c.material.bounciness = s.bounciness;
  }
}

void Physics::Impl::DestroyFixtures(ColliderState& s) {
  // Box2D recomputes a body's mass from fixture densities when a fixture goes, so the owning body
  // is marked for its mass to be set again. The ground has no BodyState and is skipped.
  if (s.home)
    if (auto* bs = reinterpret_cast<BodyState*>(s.home->GetUserData().pointer)) bs->massDirty = true;
  // The list is emptied before the first DestroyFixture call, because that call can run the
  // contact listener, which must not find dying fixtures in the state.
  auto fixtures = std::move(s.fixtures);
  s.fixtures.clear();
  for (b2Fixture* f : fixtures) s.home->DestroyFixture(f);
  s.built = false;
}

void Physics::Impl::Refilter(ColliderState& s) {
  for (b2Fixture* f : s.fixtures) f->Refilter();
}

// Replaces all fixtures with ones built from the current fields. The caller must first have stored
// a finite relative pose and scale in the state. The bookkeeping is done before any early return,
// so an outline that yields no shape still counts as built and is not retried at each sync.
void Physics::Impl::BuildFixtures(ColliderState& s, Body* home, b2Body* homeBody) {
  Collider& c = *s.owner;
  DestroyFixtures(s);
  s.built = true;
  s.home = homeBody;
  s.homeBody = Ref<Body>(home);
  s.isTrigger = c.isTrigger;
  s.layer = c.Object().Layer();
  s.friction = NonNegative(c.material.friction, 0, "friction");
  s.bounciness = std::clamp(NonNegative(c.material.bounciness, 0, "bounciness"), 0.0f, 1.0f);
  c.MarkBuilt();

  ColliderOutline outline;
  if (!c.BuildOutline(outline)) return;
  const std::string& name = c.Object().name;
  if (!IsFinite(c.offset)) {
    Log::Warningf("Physics: collider on \"{}\" has a non-finite offset; it has no shape", name);
    return;
  }
  // Collider object's local space -> the home body's frame.
  const Vec2 scale = s.scale, at = s.relativePosition;
  const float angle = s.relativeAngle;
  // The offset is scaled and rotated along with the point. With offset (1, 0), scale (2, 1) and
  // angle 90, the local point (0.5, 0) goes to (3, 0), then (0, 3), and is then shifted by the
  // relative position.
  auto place = [&](Vec2 local) { return at + Rotate(scale * (local + c.offset), angle); };
  const bool mirrored = scale.x * scale.y < 0;

  b2FixtureDef def;
  def.friction = s.friction;
  def.restitution = s.bounciness;
  def.density = c.isTrigger ? 0 : 1;  // unit density: only distributes the body's explicit mass
  def.isSensor = c.isTrigger;
  // Lets solver code get from a fixture back to its collider. The state is heap-allocated and its
  // fixtures are destroyed before it, so the pointer stays valid for a fixture's lifetime.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&s);
  int refused = 0;
  for (const std::vector<Vec2>& piece : outline.convexPieces) {
    std::vector<Vec2> placed;
    for (Vec2 p : piece) placed.push_back(place(p));
    std::vector<Vec2> hull = ConvexHull(std::move(placed), b2_linearSlop);
    if (!SolverAccepts(hull)) {
      refused++;
      continue;
    }
    // The fixed array cannot overflow, as SolverAccepts has already limited the hull to
    // b2_maxPolygonVertices.
    std::array<b2Vec2, b2_maxPolygonVertices> v;
    for (size_t i = 0; i < hull.size(); i++) v[i] = ToB2(hull[i]);
    b2PolygonShape shape;
    shape.Set(v.data(), static_cast<int32>(hull.size()));
    def.shape = &shape;
    // CreateFixture clones the shape, so a local shape and a shared definition are enough.
    s.fixtures.push_back(homeBody->CreateFixture(&def));
  }
  // Circles stay circles under uneven scale by taking the larger factor: radius 0.5 at scale (2,
  // -3) becomes 1.5. The center still follows the full scale.
  const float radiusScale = std::max(std::abs(scale.x), std::abs(scale.y));
  for (const ColliderOutline::Circle& circle : outline.circles) {
    float radius = circle.radius * radiusScale;
    Vec2 center = place(circle.center);
    if (!(radius >= kMinExtent / 2) || !std::isfinite(radius) || !IsFinite(center)) {
      refused++;
      continue;
    }
    b2CircleShape shape;
    shape.m_p = ToB2(center);
    shape.m_radius = radius;
    def.shape = &shape;
    s.fixtures.push_back(homeBody->CreateFixture(&def));
  }
  if (!outline.chain.empty()) {
    std::vector<b2Vec2> points;
    for (Vec2 p : outline.chain) {
      Vec2 q = place(p);
      // Box2D does not accept chain vertices that nearly coincide, so a point too close to the
      // last kept one is dropped. For loops the tail is also trimmed against the first point,
      // since CreateLoop adds the closing edge itself.
      if (!points.empty() && glm::distance(q, FromB2(points.back())) < 2 * b2_linearSlop) continue;
      points.push_back(ToB2(q));
    }
    if (outline.chainLoop)
      while (points.size() > 1 &&
             glm::distance(FromB2(points.front()), FromB2(points.back())) < 2 * b2_linearSlop)
        points.pop_back();
    // The solver's chains are solid on the right of travel. An open chain of ours is solid on its left
    // (a mirror flips that, keeping the same material side solid); a loop is solid outside, which is
    // the right of travel when it runs counter-clockwise.
    if (outline.chainLoop) {
      // Twice the signed area of the placed points; negative means clockwise. Mirroring is already
      // in those points, so loops need no separate test for it.
      float twice = 0;
      for (size_t i = 0; i < points.size(); i++) twice += b2Cross(points[i], points[(i + 1) % points.size()]);
      if (twice < 0) std::reverse(points.begin(), points.end());
    } else if (!mirrored) {
      std::reverse(points.begin(), points.end());
    }
    size_t needed = outline.chainLoop ? 3 : 2;
    if (points.size() < needed) {
      refused++;
    } else {
      b2ChainShape shape;
      int32 n = static_cast<int32>(points.size());
      if (outline.chainLoop) {
        shape.CreateLoop(points.data(), n);
      } else {
        // The neighbor points beyond each end continue the end segments in a straight line. For a
        // chain (0,0), (1,0) they are (-1,0) and (2,0).
        b2Vec2 before = points[0] + (points[0] - points[1]);
        b2Vec2 after = points[n - 1] + (points[n - 1] - points[n - 2]);
        shape.CreateChain(points.data(), n, before, after);
      }
      def.shape = &shape;
      s.fixtures.push_back(homeBody->CreateFixture(&def));
    }
  }
  if (refused > 0)
    Log::Warningf(
        "Physics: collider on \"{}\": {} degenerate piece(s) left out (zero size, collinear or "
        "scaled to nothing)",
        name, refused);
  if (auto* bs = reinterpret_cast<BodyState*>(homeBody->GetUserData().pointer)) {
    bs->massDirty = true;
    // A sleeping body would otherwise not react to its new shape until something else woke it.
    homeBody->SetAwake(true);
  }
}

// ---------------------------------------------------------------- the collider's own queries

Body* Collider::AttachedBody() const {
  // Unlike the queries below this does not sync first, so it gives the home found by the last
  // placement pass; null means the ground or a disabled collider.
  const physics_detail::ColliderState* s = state_.value.get();
  return s ? s->homeBody.Get() : nullptr;
}

Aabb Collider::Bounds() const {
  Physics::Get().GetImpl().SyncForQuery();
  const physics_detail::ColliderState* s = state_.value.get();
  Vec2 at(Object().Position());
  // Without shapes the result is a zero-size box at the object's position.
  if (!s || s->fixtures.empty()) return {at, at};
  // A chain has one box per edge, hence the loop over children. Starting from the first child's
  // box avoids stretching the result to the origin.
  b2AABB box = s->fixtures.front()->GetAABB(0);
  for (b2Fixture* f : s->fixtures)
    for (int i = 0; i < f->GetShape()->GetChildCount(); i++) box.Combine(f->GetAABB(i));
  return {FromB2(box.lowerBound), FromB2(box.upperBound)};
}

bool Collider::OverlapPoint(Vec2 point) const {
  Physics::Get().GetImpl().SyncForQuery();
  const physics_detail::ColliderState* s = state_.value.get();
  if (!s || !IsFinite(point)) return false;
  // Box2D's chain shapes have no interior, so a chain collider never contains a point.
  for (b2Fixture* f : s->fixtures)
    if (f->TestPoint(ToB2(point))) return true;
  return false;
}

Vec2 Collider::ClosestPoint(Vec2 point) const {
  Physics::Get().GetImpl().SyncForQuery();
  const physics_detail::ColliderState* s = state_.value.get();
  if (!s || s->fixtures.empty() || !IsFinite(point)) return point;
  float best = INFINITY;
  Vec2 closest = point;
  for (b2Fixture* f : s->fixtures) {
    // A point inside any fixture is its own closest point, whatever distance the earlier fixtures
    // gave.
    if (f->TestPoint(ToB2(point))) return point;
    for (int i = 0; i < f->GetShape()->GetChildCount(); i++) {
      b2DistanceInput input;
      input.proxyA.Set(f->GetShape(), i);
      // The query point is posed as a circle of zero radius, which lets the general shape-to-shape
      // distance routine handle every outline type.
      b2CircleShape dot;
      dot.m_radius = 0;
      input.proxyB.Set(&dot, 0);
      input.transformA = f->GetBody()->GetTransform();
      input.transformB.Set(ToB2(point), 0);
      // Only a circle's radius is its outline; polygons and edges carry a thin solver skin that
      // rays ignore, so the closest point lies on the same surface a ray hits.
      input.useRadii = f->GetShape()->GetType() == b2Shape::e_circle;
      b2SimplexCache cache;
      // b2Distance reads the cache as a starting guess, so the count must be zero for a first
      // call.
      cache.count = 0;
      b2DistanceOutput out;
      b2Distance(&out, &cache, &input);
      if (out.distance < best) {
        best = out.distance;
        closest = FromB2(out.pointA);
      }
    }
  }
  return closest;
}

}  // namespace kb
