// ParticleEffect: what a spray, a flame or a blast does to the objects its particles strike.
//
// It sits on a particle system whose particles collide and report their collisions. Four effect
// names act on an object with a Properties once per report, however many particles struck:
//   "Ignite"     sends "Ignite" and warms the object by kIgniteWarming;
//   "Freezer"    sends "Extinguish" and cools it (faster for a human's body part, slower below 0);
//   "Extinguish" sends "Extinguish", moves it one degree towards the environment's temperature and
//                fades its decals; on an object without a Properties it washes off the decals near
//                the hits;
//   "Push"       sends "Push" and shoves a moving body away from the emitter.
// Any other name is sent as a message of that name, once per particle hit, with the hit point in the
// struck object's local space. Names come from templates and saved files, so a name reaches only the
// handlers components declare for it (DeclareMessages); nothing else on the object can be called by
// it, and a name nobody declares is dropped without a word.
#pragma once

#include <string>
#include <vector>

#include "platform/particles/particle_system.h"
#include "platform/scene/component.h"

namespace kb {

class Properties;

class ParticleEffect : public Component {
 public:
  static constexpr float kIgniteWarming = 5;       // degrees per report
  static constexpr float kFreezeFloor = -217;      // degrees; freezing stops here
  static constexpr float kLimbFreezeWarm = 0.44f;  // degrees per report, body part at or above 0
  static constexpr float kLimbFreezeCold = 0.37f;  // body part below 0
  static constexpr float kFreezeWarm = 0.14f;      // any other object at or above 0
  static constexpr float kFreezeCold = 0.07f;      // any other object below 0
  static constexpr float kExtinguishStep = 1;      // degrees towards the environment per report
  static constexpr float kPushImpulse = 20;        // N s
  static constexpr float kWashRadius = 0.2f;       // world units: decals this near a hit wash away

  std::vector<ParticleHit> collisionEvents;  // reused for every report
  Ref<ParticleSystem> particles;             // the system on this object, taken at creation
  std::string effectName;                    // template, or copied in by the spraying device

  // The temperature after one freezing report.
  static float Frozen(float temperature, bool humanBodyPart);
  // The temperature after one extinguishing report in an environment at `environment` degrees.
  static float Extinguished(float temperature, float environment);

  void OnCreate() override;
  // One report: the particles' hits on `hitObject` (the object of the struck body, else collider).
  void Deliver(SceneObject& hitObject, const std::vector<ParticleHit>& hits);

 private:
  void ActOnProperties(SceneObject& hitObject, Properties& properties);
  // The system's collision event is copied with a live object; the copy's old subscription (same id)
  // is dropped before subscribing again, so a clone hears each report once.
  uint64_t subscription_ = 0;
  void SendToEachHit(SceneObject& hitObject);
  // Fades out the hit object's own decals near the hits (ground and props without a Properties).
  void WashDecals(SceneObject& hitObject);
};

}  // namespace kb
