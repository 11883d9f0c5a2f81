// Playing, emitting and moving particles. Shapes, collisions and drawing have files of their own.
#include "platform/particles/particle_system.h"

#include <algorithm>

#include "platform/particles/particle_detail.h"
#include "platform/physics/physics.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace kb {
namespace {

constexpr float kMinDuration = 0.01f;  // seconds; shorter cycles would loop without end in a frame
// Bounds the catch-up after a long step. With the shortest cycle of 0.01 s at most 1 s is
// replayed, and the time left over is dropped.
constexpr int kMaxCyclesPerFrame = 100;
// Particles owed within rounding are emitted now: 60 frames of 1/60 s at 10 a second give 10, not 9.
constexpr float kCountRounding = 1e-3f;

}  // namespace

float Particle::Age01() const {
  // A lifetime of zero, below zero or NaN counts as fully aged, which also avoids the division.
  if (!(startLifetime > 0)) return 1;
  return Clamp01(1 - remainingLifetime / startLifetime);
}

Color Gradient::Evaluate(float t) const {
  if (keys.empty()) return Color::White();
  // Times outside the keys take the nearest end's colour. This also lets the loop start at 1,
  // since `t` is then past the key before it. For keys at 0.2 and 0.6, t = 0.3 blends a quarter of
  // the way.
  if (t <= keys.front().time) return keys.front().color;
  for (size_t i = 1; i < keys.size(); i++)
    if (t <= keys[i].time) {
      float span = keys[i].time - keys[i - 1].time;
      return Lerp(keys[i - 1].color, keys[i].color, span > 0 ? (t - keys[i - 1].time) / span : 1);
    }
  return keys.back().color;
}

float Curve::Evaluate(float t) const {
  if (keys.empty()) return 1;
  if (t <= keys.front().time) return keys.front().value;
  // Follows the same search as Gradient::Evaluate. Two keys at one time make a hard step: the
  // earlier value holds up to and including that time, the later one applies just after it.
  for (size_t i = 1; i < keys.size(); i++)
    if (t <= keys[i].time) {
      float span = keys[i].time - keys[i - 1].time;
      float f = span > 0 ? (t - keys[i - 1].time) / span : 1;
      return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * f;
    }
  return keys.back().value;
}

// ---------------------------------------------------------------- lifecycle

void ParticleSystem::OnCreate() {
  // Children are left out because each decides by its own playOnCreate.
  if (main.playOnCreate) Play(false);
}

void ParticleSystem::OnEnable() {
  Renderable::OnEnable();
  // Only listed systems are simulated. Disabling takes the system off the list without clearing
  // its particles or clock, so both stand still until it is enabled again.
  particle_detail::Systems::Get().Add(*this);
}

void ParticleSystem::OnDisable() {
  Renderable::OnDisable();
  particle_detail::Systems::Get().Remove(*this);
}

// ---------------------------------------------------------------- control

void ParticleSystem::Play(bool withChildren) {
  PlayState& s = state_.value;
  // Playing a system that already plays does not restart it. After a stop or a finished cycle the
  // clock and carries begin at zero, while particles still alive are kept.
  if (!s.playing) {
    s.time = 0;
    s.rateCarry = 0;
    s.distanceCarry = 0;
    // The next step then only records where the object is, so a move made before playing began is
    // not paid out as distance emission.
    s.hasLastPosition = false;
    s.burstCyclesDone.assign(emission.bursts.size(), 0);
    pixels_.value = {};  // re-read the shape's picture: it may have been edited
  }
  s.playing = true;
  s.started = true;
  if (!withChildren) return;
  for (ParticleSystem* child : Object().GetAllInChildren<ParticleSystem>()) {
    if (child == this) continue;
    // Sub-emitters emit on this system's events; playing them here would make them emit by
    // themselves as well.
    bool isSubEmitter = std::any_of(subEmitters.emitters.begin(), subEmitters.emitters.end(),
                                    [child](const SubEmitter& e) { return e.system.Get() == child; });
    if (!isSubEmitter) child->Play(false);
  }
}

void ParticleSystem::Stop(bool clear, bool withChildren) {
  // Without `clear` the living particles move on until they die, and only then can the stop action
  // run.
  state_.value.playing = false;
  if (clear) particles_.value.clear();
  if (!withChildren) return;
  for (ParticleSystem* child : Object().GetAllInChildren<ParticleSystem>())
    if (child != this) child->Stop(clear, false);
}

void ParticleSystem::Clear(bool withChildren) {
  particles_.value.clear();
  if (!withChildren) return;
  for (ParticleSystem* child : Object().GetAllInChildren<ParticleSystem>())
    if (child != this) child->Clear(false);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (state_.value.playing || !particles_.value.empty()) return true;
  if (!withChildren) return false;
  for (ParticleSystem* child : Object().GetAllInChildren<ParticleSystem>())
    if (child != this && child->IsAlive(false)) return true;
  return false;
}

int ParticleSystem::Capacity() const {
  return std::clamp(main.maxParticles, 0, kMaxParticlesLimit);
}

void ParticleSystem::Emit(int count) {
  // Emitting by hand works on a stopped system too. Marking it started lets the stop action follow
  // once these particles are gone.
  state_.value.started = true;
  EmitWith(PlacementNow(Vec2(Object().Position())), count, nullptr);
}

void ParticleSystem::EmitAt(Vec2 worldPosition, int count, const Color* color) {
  if (!IsFinite(worldPosition)) {
    Log::Warning("ParticleSystem: EmitAt needs a finite position");
    return;
  }
  // The position replaces the object's, but the shape still takes the object's angle and scale.
  // Unlike Emit, this does not set `started`, so such particles alone do not bring on the stop
  // action.
  EmitWith(PlacementNow(worldPosition), count, color);
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
  out = particles_.value;
  return int(out.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in) {
  std::vector<Particle>& mine = particles_.value;
  mine.clear();
  int dropped = 0;
  for (const Particle& p : in) {
    bool finite = IsFinite(p.position) && IsFinite(p.velocity) && IsFinite(p.startSize) &&
                  std::isfinite(p.rotation) && std::isfinite(p.angularVelocity) &&
                  std::isfinite(p.remainingLifetime) && std::isfinite(p.startLifetime);
    if (!finite) {
      dropped++;
      continue;
    }
    // Particles beyond the capacity are left out without being counted in the warning, which
    // covers non-finite ones only.
    if (int(mine.size()) >= Capacity()) break;
    mine.push_back(p);
  }
  if (dropped > 0)
    Log::Warningf("ParticleSystem {}: {} particles with non-finite values dropped", Object().name, dropped);
}

// ---------------------------------------------------------------- the frame

void ParticleSystem::Simulate(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  std::vector<Particle> died;
  std::vector<Vec2> before;
  // The order of the steps matters. Survivors move first, so `before` matches the particle list
  // index for index when Collide reads it; particles born in EmitDue have no earlier position and
  // first move in the next step. Callbacks run near the end, when the moving and emitting are
  // done.
  Integrate(seconds, died, before);
  // With zero seconds Integrate returns early and leaves `before` empty, so Collide would read
  // past its end.
  if (collision.enabled && seconds > 0) Collide(before);
  EmitDue(seconds);
  if (subEmitters.enabled)
    for (const Particle& p : died) SubEmit(SubEmitterTrigger::Death, p);
  if (!hits_.value.empty()) DeliverHits();
  FinishIfDone();
}

void ParticleSystem::EmitDue(float seconds) {
  PlayState& s = state_.value;
  Vec2 here(Object().Position());
  if (s.playing && emission.enabled && s.hasLastPosition) {
    float rate = std::max(0.0f, emission.rateOverDistance.Sample(Rng()));
    s.distanceCarry += glm::length(here - s.lastPosition) * rate;
  }
  // Recorded even while stopped, so the distance is measured from the last step and not from where
  // playing ended.
  s.lastPosition = here;
  s.hasLastPosition = true;
  if (!s.playing) return;
  float duration = std::isfinite(main.duration) ? std::max(main.duration, kMinDuration) : kMinDuration;
  float end = s.time + seconds;
  // Each pass handles the part of the step inside one cycle. With duration 1, time 0.9 and a step
  // of 0.25, the first pass runs 0.9 to 1 and the second 0 to 0.15.
  for (int cycle = 0; cycle < kMaxCyclesPerFrame; cycle++) {
    if (end < duration) {
      RunBursts(s.time, end);
      s.time = end;
      break;
    }
    RunBursts(s.time, duration);
    if (!main.looping) {
      s.time = duration;
      // A system that does not loop stops emitting here, but its particles live on.
      s.playing = false;
      break;
    }
    end -= duration;
    s.time = 0;
    s.burstCyclesDone.assign(emission.bursts.size(), 0);
  }
  if (!emission.enabled) return;
  int fromDistance = int(s.distanceCarry + kCountRounding);
  // The fraction is kept for later steps. After rounding up it may be slightly negative, 9.9995
  // paying out 10 and leaving -0.0005, so nothing is emitted twice.
  s.distanceCarry -= float(fromDistance);
  if (fromDistance > 0) Emit(fromDistance);
}

// Emits what the rate and the bursts owe for the part [from, to] of the cycle.
void ParticleSystem::RunBursts(float from, float to) {
  if (!emission.enabled) return;
  PlayState& s = state_.value;
  // At 10 a second, a 1/60 s step owes about 0.167 of a particle, so every sixth step emits one.
  s.rateCarry += std::max(0.0f, emission.rateOverTime.Sample(Rng())) * (to - from);
  int count = int(s.rateCarry + kCountRounding);
  s.rateCarry -= float(count);
  // Bursts may be added while playing; the new ones start with no cycles done.
  s.burstCyclesDone.resize(emission.bursts.size(), 0);
  for (size_t i = 0; i < emission.bursts.size(); i++) {
    const Burst& b = emission.bursts[i];
    int& done = s.burstCyclesDone[i];
    float interval = std::max(b.interval, 0.0f);
    // `done` alone prevents a repeat, as `from` is not tested. A burst at 0.5 with interval 0.1
    // and 3 cycles is due at 0.5, 0.6 and 0.7, so a part ending at 0.62 fires two and leaves the
    // third.
    while (done < b.cycles && b.time + float(done) * interval <= to) {
      if (b.probability >= 1 || Rng().Value() < b.probability) count += std::max(b.count, 0);
      // A cycle that fails its chance is used up too, and is not rolled again.
      done++;
    }
  }
  if (count > 0) Emit(count);
}

void ParticleSystem::FinishIfDone() {
  PlayState& s = state_.value;
  // Waits for the children's particles as well. Clearing `started` first means the action runs
  // once for each time the system was started.
  if (!s.started || IsAlive(true)) return;
  s.started = false;
  if (main.stopAction == StopAction::Destroy)
    World::Get().Destroy(ObjectRef());
  else if (main.stopAction == StopAction::Disable)
    Object().SetActive(false);
}

void ParticleSystem::Integrate(float seconds, std::vector<Particle>& died, std::vector<Vec2>& before) {
  std::vector<Particle>& ps = particles_.value;
  if (ps.empty() || seconds <= 0) return;
  Vec2 gravity(0);
  if (main.gravityModifier != 0 && std::isfinite(main.gravityModifier)) {
    gravity = Physics::Get().Gravity() * main.gravityModifier;
    // Gravity is a world direction, so a turned local system needs it turned back or its particles
    // would fall sideways.
    if (main.simulationSpace == SimulationSpace::Local) gravity = Rotate(gravity, -Object().Angle());
  }
  const auto& vol = velocityOverLifetime;
  // Drag 2 over 0.1 s keeps 0.8 of the velocity. The floor at 0 stops a long step or a strong drag
  // from reversing the motion.
  float keep = vol.enabled ? std::max(0.0f, 1 - vol.drag * seconds) : 1;
  // Velocity over lifetime in the simulation's space: turned by the object when the two differ.
  float volTurn = 0;
  if (vol.enabled && vol.space != main.simulationSpace)
    volTurn = vol.space == SimulationSpace::Local ? Object().Angle() : -Object().Angle();
  // Survivors are moved down in place. `kept` never passes `i`, so no unread particle is
  // overwritten, and their order is preserved.
  size_t kept = 0;
  before.clear();
  for (size_t i = 0; i < ps.size(); i++) {
    Particle p = ps[i];
    p.remainingLifetime -= seconds;
    // Particles whose life a collision ended in the previous step are collected here too, so they
    // also reach the Death sub-emitters.
    if (p.remainingLifetime <= 0) {
      died.push_back(p);
      continue;
    }
    before.push_back(p.position);
    p.velocity = (p.velocity + gravity * seconds) * keep;
    // Added to the position but not stored in the velocity, so it neither builds up from step to
    // step nor is slowed by drag. The salts 1, 2 and 3 keep the seeded values of one particle
    // apart.
    Vec2 extra(0);
    if (vol.enabled)
      extra = Rotate({particle_detail::SeededIn(vol.x, p.randomSeed, 1),
                      particle_detail::SeededIn(vol.y, p.randomSeed, 2)},
                     volTurn);
    p.position += (p.velocity + extra) * seconds;
    float spin = p.angularVelocity;
    if (rotationOverLifetime.enabled)
      spin += particle_detail::SeededIn(rotationOverLifetime.angularVelocity, p.randomSeed, 3);
    p.rotation += spin * seconds;
    ps[kept++] = p;
  }
  ps.resize(kept);
}

// ---------------------------------------------------------------- sub-emitters

void ParticleSystem::SubEmit(SubEmitterTrigger trigger, const Particle& p) {
  for (const SubEmitter& e : subEmitters.emitters) {
    if (e.trigger != trigger) continue;
    ParticleSystem* child = e.system.Get();
    if (!child || child == this || !child->IsActiveAndEnabled()) continue;
    // Value() is never below 0, so a probability of 0 never emits; from 1 upwards no random number
    // is drawn.
    if (e.probability < 1 && Rng().Value() >= e.probability) continue;
    Color color = CurrentColor(p);
    // The child may simulate in another space, so the place is handed over in world units.
    child->EmitAt(ToWorld(p.position), e.count, e.inheritColor ? &color : nullptr);
  }
}

// ---------------------------------------------------------------- spaces and looks

Vec2 ParticleSystem::ToWorld(Vec2 p) const {
  if (main.simulationSpace == SimulationSpace::World) return p;
  // The object's scale is absent because EmitWith already applied it at birth; later scaling does
  // not move living particles.
  return Vec2(Object().Position()) + Rotate(p, Object().Angle());
}

Vec2 ParticleSystem::FromWorld(Vec2 p) const {
  if (main.simulationSpace == SimulationSpace::World) return p;
  // Undoes ToWorld in reverse order: the offset comes off first, then the turn.
  return Rotate(p - Vec2(Object().Position()), -Object().Angle());
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
  if (!colorOverLifetime.enabled) return p.startColor;
  return p.startColor * colorOverLifetime.color.Evaluate(p.Age01());
}

Vec2 ParticleSystem::CurrentSize(const Particle& p) const {
  if (!sizeOverLifetime.enabled) return p.startSize;
  float t = p.Age01();
  float x = sizeOverLifetime.size.Evaluate(t);
  float y = sizeOverLifetime.separateAxes ? sizeOverLifetime.sizeY.Evaluate(t) : x;
  // The curves scale the size from birth, not last frame's size, so the result depends on age
  // alone.
  return p.startSize * Vec2(x, y);
}

}  // namespace kb
