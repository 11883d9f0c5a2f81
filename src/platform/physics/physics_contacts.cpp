// Contact bookkeeping: the solver reports touching fixtures; the game hears of touching colliders.
// One begin and one end per collider pair, stays every step in between, all queued during the step
// and delivered after it: triggers, then contacts, then joint breaks.
#include "platform/physics/physics_detail.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace kb {

using namespace physics_detail;

namespace {
constexpr uint32_t kContactCallbacks = kOnContactBegin | kOnContactStay | kOnContactEnd;
constexpr uint32_t kTriggerCallbacks = kOnTriggerBegin | kOnTriggerStay | kOnTriggerEnd;
constexpr float kSlowContactSpeed = 2;  // world units/s: below this a touching pair needs no TOI pass
}  // namespace

bool Physics::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  ColliderState* a = StateOf(fa);
  ColliderState* b = StateOf(fb);
  if (!a || !b) return false;
  if ((layerMatrix[a->layer] & LayerBit(b->layer)) == 0) return false;
  if (!ignored.empty() && ignored.count(PairKey(*a->owner, *b->owner))) return false;
  return true;
}

// Fills the pair's point, normal and relative velocity from the solver contact (A's point of view).
void Physics::Impl::ReadContact(b2Contact* contact, Pair& pair) {
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  int count = contact->GetManifold()->pointCount;
  bool flipped = StateOf(contact->GetFixtureA()) != pair.stateA;
  b2Vec2 point(0, 0);
  for (int i = 0; i < count; i++) point += wm.points[i];
  if (count > 0) point *= 1.0f / static_cast<float>(count);
  b2Body* bodyA = contact->GetFixtureA()->GetBody();
  b2Body* bodyB = contact->GetFixtureB()->GetBody();
  b2Vec2 relative =
      bodyA->GetLinearVelocityFromWorldPoint(point) - bodyB->GetLinearVelocityFromWorldPoint(point);
  pair.data.point = FromB2(point);
  pair.data.normal = flipped ? -FromB2(wm.normal) : FromB2(wm.normal);
  pair.data.relativeVelocity = flipped ? -FromB2(relative) : FromB2(relative);
  pair.data.pointCount = count;
}

void Physics::Impl::BeginContact(b2Contact* contact) {
  ColliderState* sa = StateOf(contact->GetFixtureA());
  ColliderState* sb = StateOf(contact->GetFixtureB());
  if (!sa || !sb) return;
  if (sb->owner->GetHandle().index < sa->owner->GetHandle().index) std::swap(sa, sb);
  uint64_t key = PairKey(*sa->owner, *sb->owner);
  auto [it, fresh] = pairs.try_emplace(key);
  Pair& pair = it->second;
  pair.touching++;
  if (!fresh) return;  // another piece of the same two colliders, or a pair rebuilt in place
  pair.a = Ref<Collider>(sa->owner);
  pair.b = Ref<Collider>(sb->owner);
  pair.stateA = sa;
  pair.stateB = sb;
  pair.bodyA = sa->homeBody;
  pair.bodyB = sb->homeBody;
  pair.sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  pair.beganStep = stepIndex;
  uint32_t wanted = pair.sensor ? kTriggerCallbacks : kContactCallbacks;
  if (((sa->receivers | sb->receivers) & wanted) == 0) return;
  if (!pair.sensor) ReadContact(contact, pair);
  (pair.sensor ? triggerEvents : contactEvents)
      .push_back({EventKind::Begin, key, pair.a, pair.b, pair.bodyA, pair.bodyB, pair.data});
}

void Physics::Impl::EndContact(b2Contact* contact) {
  ColliderState* sa = StateOf(contact->GetFixtureA());
  ColliderState* sb = StateOf(contact->GetFixtureB());
  if (!sa || !sb) return;
  auto it = pairs.find(PairKey(*sa->owner, *sb->owner));
  if (it == pairs.end()) return;
  Pair& pair = it->second;
  if (--pair.touching > 0) return;
  // During a step or a rebuild the pair may touch again before the step ends: it is settled after
  // the step. When a collider or body goes for good, the end is final and goes out at once.
  if (!endsAreFinal) return;
  uint32_t wanted = pair.sensor ? kTriggerCallbacks : kContactCallbacks;
  if (((pair.stateA->receivers | pair.stateB->receivers) & wanted) != 0)
    (pair.sensor ? triggerEvents : contactEvents)
        .push_back({EventKind::End, it->first, pair.a, pair.b, pair.bodyA, pair.bodyB, pair.data});
  pairs.erase(it);
}

void Physics::Impl::PreSolve(b2Contact* contact, const b2Manifold*) {
  ColliderState* sa = StateOf(contact->GetFixtureA());
  ColliderState* sb = StateOf(contact->GetFixtureB());
  if (((sa->receivers | sb->receivers) & kContactCallbacks) == 0) return;
  auto it = pairs.find(PairKey(*sa->owner, *sb->owner));
  if (it != pairs.end()) ReadContact(contact, it->second);
}

void Physics::Impl::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
  b2Body* a = contact->GetFixtureA()->GetBody();
  b2Body* b = contact->GetFixtureB()->GetBody();
  // A slow touching pair cannot tunnel: skip its time-of-impact pass (re-enabled after the step).
  if (a->GetLinearVelocity().LengthSquared() < kSlowContactSpeed * kSlowContactSpeed &&
      b->GetLinearVelocity().LengthSquared() < kSlowContactSpeed * kSlowContactSpeed &&
      contact->IsEnabled()) {
    contact->SetEnabled(false);
    disabledContacts.push_back(contact);
  }
  ColliderState* sa = StateOf(contact->GetFixtureA());
  ColliderState* sb = StateOf(contact->GetFixtureB());
  if (((sa->receivers | sb->receivers) & kContactCallbacks) == 0) return;
  auto it = pairs.find(PairKey(*sa->owner, *sb->owner));
  if (it == pairs.end()) return;
  Pair& pair = it->second;
  if (pair.impulseStep != stepIndex) {
    pair.impulseStep = stepIndex;
    pair.data.normalImpulse = 0;
  }
  for (int i = 0; i < impulse->count; i++) pair.data.normalImpulse += impulse->normalImpulses[i];
}

// After the step: pairs that stopped touching end; those that still touch (and began earlier) stay.
void Physics::Impl::QueueStaysAndEnds() {
  for (auto it = pairs.begin(); it != pairs.end();) {
    Pair& pair = it->second;
    uint32_t receivers = pair.stateA->receivers | pair.stateB->receivers;
    auto& queue = pair.sensor ? triggerEvents : contactEvents;
    if (pair.touching <= 0) {
      if (receivers & (pair.sensor ? kOnTriggerEnd : kOnContactEnd))
        queue.push_back({EventKind::End, it->first, pair.a, pair.b, pair.bodyA, pair.bodyB, pair.data});
      it = pairs.erase(it);
      continue;
    }
    if (pair.beganStep != stepIndex && (receivers & (pair.sensor ? kOnTriggerStay : kOnContactStay)))
      queue.push_back({EventKind::Stay, it->first, pair.a, pair.b, pair.bodyA, pair.bodyB, pair.data});
    ++it;
  }
}

namespace {
Callback CallbackFor(EventKind kind, bool trigger) {
  switch (kind) {
    case EventKind::Begin:
      return trigger ? kOnTriggerBegin : kOnContactBegin;
    case EventKind::Stay:
      return trigger ? kOnTriggerStay : kOnContactStay;
    case EventKind::End:
      break;
  }
  return trigger ? kOnTriggerEnd : kOnContactEnd;
}

const char* CallbackName(Callback c) {
  switch (c) {
    case kOnContactBegin:
      return "OnContactBegin";
    case kOnContactStay:
      return "OnContactStay";
    case kOnContactEnd:
      return "OnContactEnd";
    case kOnTriggerBegin:
      return "OnTriggerBegin";
    case kOnTriggerStay:
      return "OnTriggerStay";
    default:
      return "OnTriggerEnd";
  }
}

// Calls `f` on every live, enabled component of the object that overrides `callback`. Handlers may
// add or destroy components meanwhile.
template <class F>
void ForReceivers(SceneObject* o, Callback callback, F&& f) {
  if (!o) return;
  for (size_t i = 0; i < o->Components().size(); i++) {
    Component* c = o->Components()[i].Get();
    if (!c || c->IsDestroyPending() || !c->Overrides(callback) || !c->IsActiveAndEnabled()) continue;
    GuardCallback(*c, CallbackName(callback), [&] { f(*c); });
  }
}
}  // namespace

void Physics::Impl::DeliverPair(const PairEvent& e, bool trigger) {
  PairData data = e.data;
  if (e.kind != EventKind::End) {
    auto it = pairs.find(e.key);
    // The pair ended meanwhile (a handler removed one of them): its end has gone or will go out.
    if (it == pairs.end() || it->second.a != e.a || it->second.b != e.b) return;
    data = it->second.data;
  }
  Callback callback = CallbackFor(e.kind, trigger);
  for (int side = 0; side < 2; side++) {
    Collider* self = (side == 0 ? e.a : e.b).Get();
    Collider* other = (side == 0 ? e.b : e.a).Get();
    if (!self) continue;
    SceneObject* own = self->ObjectRef().Get();
    Body* body = (side == 0 ? e.bodyA : e.bodyB).Get();
    SceneObject* bodyObject = body ? body->ObjectRef().Get() : nullptr;
    if (bodyObject == own) bodyObject = nullptr;
    if (trigger) {
      if (!other) continue;
      Ref<Collider> otherRef(other);
      auto call = [&](Component& c) {
        Collider& o = *otherRef;  // throws (and is logged) if a handler destroyed it
        if (callback == kOnTriggerBegin) c.OnTriggerBegin(o);
        if (callback == kOnTriggerStay) c.OnTriggerStay(o);
        if (callback == kOnTriggerEnd) c.OnTriggerEnd(o);
      };
      ForReceivers(own, callback, call);
      ForReceivers(bodyObject, callback, call);
    } else {
      Contact contact;
      contact.collider = side == 0 ? e.a : e.b;
      contact.otherCollider = side == 0 ? e.b : e.a;
      contact.body = side == 0 ? e.bodyA : e.bodyB;
      contact.otherBody = side == 0 ? e.bodyB : e.bodyA;
      contact.point = data.point;
      contact.normal = side == 0 ? -data.normal : data.normal;
      contact.relativeVelocity = side == 0 ? data.relativeVelocity : -data.relativeVelocity;
      contact.normalImpulse = data.normalImpulse;
      contact.pointCount = data.pointCount;
      auto call = [&](Component& c) {
        if (callback == kOnContactBegin) c.OnContactBegin(contact);
        if (callback == kOnContactStay) c.OnContactStay(contact);
        if (callback == kOnContactEnd) c.OnContactEnd(contact);
      };
      ForReceivers(own, callback, call);
      ForReceivers(bodyObject, callback, call);
    }
  }
}

// Delivers everything queued. Handlers may queue more (removing a collider ends its pairs at once):
// those go out in the same pass, in the same order of kinds.
void Physics::Impl::Deliver() {
  if (delivering || stepping) return;
  delivering = true;
  while (!triggerEvents.empty() || !contactEvents.empty() || !breakEvents.empty()) {
    for (size_t i = 0; i < triggerEvents.size(); i++) {
      PairEvent e = triggerEvents[i];
      DeliverPair(e, true);
    }
    triggerEvents.clear();
    for (size_t i = 0; i < contactEvents.size(); i++) {
      PairEvent e = contactEvents[i];
      DeliverPair(e, false);
    }
    contactEvents.clear();
    for (size_t i = 0; i < breakEvents.size(); i++) {
      Ref<Joint> joint = breakEvents[i];
      Joint* j = joint.Get();
      if (!j) continue;
      ForReceivers(j->ObjectRef().Get(), kOnJointBreak, [&](Component& c) { c.OnJointBreak(*joint); });
      World::Get().Destroy(Ref<Component>(joint));
    }
    breakEvents.clear();
  }
  delivering = false;
}

}  // namespace kb
