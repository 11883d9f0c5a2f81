/*
 * Shows the heartbeat of a human whose upper body lies within the monitor's collider. OnFrame
 * redraws the trace, keeps or looks for the body, then runs Watch and Beat in that order: Watch
 * writes the beat speed into the heart's material and Beat reads it back from there. Beat hands a
 * spike to PulseUpdate through `pulseAddition`, and PulseUpdate, on its own timer, scrolls it
 * along the trace.
 */
#include "living/medical/heart_monitor.h"

#include <algorithm>
#include <cmath>

#include "core/properties.h"
#include "living/head.h"
#include "living/human_controller.h"
#include "living/medical/bandage.h"
#include "living/medical/splint.h"
#include "living/wear.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace kb {

namespace {

const Tag kRagdoll("Ragdoll");

// Ragdoll parts and worn items may enter the monitor's collider without being pushed out;
// OnContactBegin asks this for whatever touches it.
bool PassesThrough(const SceneObject& object) {
  return object.tag == kRagdoll || object.Get<Wear>() || object.Get<Splint>() || object.Get<Bandage>();
}

}  // namespace

float HeartMonitor::BeatSpeed(float integrity) {
  // The speed peaks at 7 where the branches meet. Below kFailingBrain it falls evenly to 0; above
  // it the heart calms as the brain improves, so 1.5 times kFailingBrain, if kHealthyBrain allows
  // it, gives (2 - 1.5) * 5 + 2 = 4.5.
  if (integrity > kFailingBrain)
    return (2 - std::clamp(integrity, 0.0f, kHealthyBrain) / kFailingBrain) * 5 + 2;
  return 7 * std::clamp(integrity, 0.0f, kFailingBrain) / kFailingBrain;
}

Color HeartMonitor::HeartColor(float integrity) {
  // Exactly zero is black; just above it the hue starts at red and climbs to kGreenHue at
  // kGreenBrain. The division by 360 turns degrees into the fraction FromHsv is given.
  if (integrity == 0) return Color::Black();
  return Color::FromHsv(std::clamp(integrity, 0.0f, kGreenBrain) * (kGreenHue / kGreenBrain) / 360, 1,
                        kHeartValue);
}

void HeartMonitor::DeclareMessages(Messages<HeartMonitor>& m) {
  m.On("PulseUpdate", &HeartMonitor::PulseUpdate);
}

void HeartMonitor::OnStart() {
  if (SpriteRenderer* sprite = heartSprite.Get()) {
    // The heart gets a material instance of its own, since Watch changes its speed and colour
    // while running.
    heartMaterial = sprite->material.Instance();
    sprite->material = heartMaterial;
  }
  pulseLine.clear();
  // The x of a point is fixed here and only the heights move later. The line must be filled before
  // the timer starts, as PulseUpdate does nothing unless it has kTracePoints points.
  for (int i = 0; i < kTracePoints; i++)
    pulseLine.push_back(Vec2(i * kTraceStep + kTraceLeft, kTraceBase) * traceScale);
  InvokeRepeating("PulseUpdate", 0, kPulsePeriod);
}

void HeartMonitor::PulseUpdate() {
  if (pulseLine.size() != kTracePoints) return;
  const float base = kTraceBase * traceScale;
  // Heights shift one place left, while the last point keeps its old height for the test below.
  // After a spike that height differs from the base, so the addition is cleared and the new last
  // point is flat.
  for (int i = 0; i + 1 < kTracePoints; i++) pulseLine[i].y = pulseLine[i + 1].y;
  // A spike is one sample high: the next sample after it is flat again.
  if (pulseLine.back().y != base) pulseAddition = 0;
  pulseLine.back().y = pulseAddition * traceScale + base;
}

void HeartMonitor::OnFrame() {
  // The sounds follow the game's time scale, so slow motion lowers their pitch along with the pace
  // of the beat.
  const float timeScale = World::Get().time.timeScale;
  for (AudioSource* source : {audioSource.Get(), deadAudioSource.Get()})
    if (source) source->pitch = timeScale;
  if (LineRenderer* line = lineRenderer.Get()) {
    line->points.clear();
    for (Vec2 p : pulseLine) line->points.push_back(Object().TransformPoint(Vec3(p + traceOrigin, 0)));
  }
  std::vector<Collider*> found;
  if (Collider* box = monitor.Get())
    for (const Ref<Collider>& other : Physics::Get().OverlapCollider(*box))
      if (other) found.push_back(other.Get());
  SpriteRenderer* sprite = heartSprite.Get();
  if (!upperBody) {
    if (sprite) sprite->color = Color(1, 1, 1, 0);
    LookForUpperBody(found);
    return;
  }
  if (sprite) sprite->color = Color::White();
  bool stillThere =
      std::any_of(found.begin(), found.end(), [&](Collider* c) { return &c->Object() == upperBody.Get(); });
  if (!stillThere) {
    upperBody = {};
    // Both flags start afresh with the next body, so the flat tone depends on that body having
    // been seen alive here.
    deadSound = wasAlive = false;
    LookForUpperBody(found);
  }
  if (upperBody) Watch(found);
  Beat();
}

void HeartMonitor::LookForUpperBody(const std::vector<Collider*>& found) {
  // The search does not stop at the first match: with several upper bodies in the collider, the
  // last one listed is watched.
  for (Collider* c : found)
    if (c->Object().Get<HumanController>() && c->Object().name == "UpperBody") upperBody = c->Object().Self();
}

void HeartMonitor::Watch(const std::vector<Collider*>&) {
  // Needs `upperBody` to be set; OnFrame checks this before the call.
  SceneObject& body = *upperBody;
  if (heart) {
    heart->SetPosition(body.Position());
    heart->SetRotation(body.Rotation());
    heart->SetLocalScale(body.LocalScale());
  }
  HumanController* limb = body.Get<HumanController>();
  Head* head = limb ? limb->headScript.Get() : nullptr;
  float integrity = head ? head->integrity : 0;
  heartMaterial.SetFloat("_Speed", BeatSpeed(integrity));
  Color colour = HeartColor(integrity);
  heartMaterial.SetColor("_Color", colour);
  if (SpriteRenderer* sprite = heartSprite.Get()) sprite->color = colour;
  // Life is judged by the health of the head's limb, not by the brain value that sets speed and
  // colour. A missing head counts as not alive.
  HumanController* headLimb = limb && limb->head ? limb->head->Get<HumanController>() : nullptr;
  if (headLimb && headLimb->health != 0) {
    wasAlive = true;
    if (AudioSource* flat = deadAudioSource.Get()) flat->Stop();
    deadSound = false;
  } else if (!deadSound && wasAlive) {
    if (AudioSource* flat = deadAudioSource.Get()) flat->Play();
    deadSound = true;
  }
}

void HeartMonitor::Beat() {
  const Time& time = World::Get().time;
  float speed = heartMaterial.GetFloat("_Speed");
  // The absolute sine gives one hump per beat: at speed 7 beats come pi / 7, about 0.45 seconds,
  // apart. At speed 0 the value stays constant, so no new beat starts.
  float s = float(std::abs(std::sin(time.time * speed - kBeatPhase)));
  // A falling or level value arms `tick`, and the first rising frame after it beeps and sends one
  // spike. Without `tick` each frame of the rise would beep.
  if (!(s > lastSin)) {
    pulseAddition = 0;
    tick = true;
  } else if (tick && time.timeScale != 0) {
    if (AudioSource* beep = audioSource.Get()) beep->Play();
    pulseAddition = kSpike;
    tick = false;
  }
  // Kept for the next frame's comparison. The swelling below starts from the body's scale, not the
  // heart's own, so it never builds up: a value of 0.5 gives 1.125 times the body's scale.
  lastSin = s;
  // The heart swells with each beat.
  if (heart && upperBody) heart->SetLocalScale(upperBody->LocalScale() * (1 + 0.25f * s));
}

void HeartMonitor::OnContactBegin(const Contact& contact) {
  Collider* own = contact.collider.Get();
  Collider* other = contact.otherCollider.Get();
  // Only contacts of the `monitor` collider are ignored, pair by pair; the object's other
  // colliders stay solid to the same things.
  if (!own || !other || own != monitor.Get() || !PassesThrough(other->Object())) return;
  if (Properties* properties = Get<Properties>()) properties->AddCollidersIgnore(*own, *other);
}

}  // namespace kb
