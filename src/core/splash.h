// Splash: an object's water sensor. It knows whether the object is in water (a trigger collider
// tagged "Water") and, when the object enters or leaves water fast enough, plays a splash sound and
// a splash effect at the surface, sized to the object's picture and leaning along its motion.
//
// While the world runs the water triggers switch the state; while it is paused (time scale 0) a
// point query at the object's position does, so an object dragged into a paused pool is in water
// without a splash.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace kb {

class SpriteRenderer;
class Body;

class Splash : public Component {
 public:
  static constexpr float kMinSplashSpeed = 0.5f;      // world units/s; slower bodies make no splash
  static constexpr float kSoundSpeedDivisor = 100;    // volume = speed / this ...
  static constexpr float kMaxSoundVolume = 0.5f;      // ... up to this
  static constexpr float kSurfaceProbeHeight = 1000;  // world units above the object, to find the top
  static constexpr float kMaxLean = 70;               // degrees from upright

  Ref<SceneObject> water;  // the water object most recently entered
  bool isUnderWater = false;
  bool effect = true;  // template: false never splashes
  float scale = 1;     // template: size factor of the splashes
  Ref<SpriteRenderer> spriteRenderer;
  float splashDelay = 0.1f;  // seconds of scaled time after a splash in which no new one shows
  float ticker = 0;          // seconds of that delay left
  Vec3 lastPos{0};           // the object's position at the end of the previous frame
  Ref<SceneObject> lastSplashEffect;

  // Shows a splash at the surface of `waterObject` when the delay has run out, the object has a
  // body, `effect` is on and the body is faster than kMinSplashSpeed.
  void ShowSplash(Ref<SceneObject> waterObject);
  // Plays `clip` once through the hub's one-shot emitter, made a child of this object.
  void PlaySound(const AudioClip& clip, float volume);

  // The splash's lean from upright for a body moving along `velocity`, degrees, positive towards +x,
  // within +-kMaxLean: a body going down or up at the same slant leans the same way.
  static float LeanFor(Vec2 velocity);
  // The splash sound's volume at this speed.
  static float VolumeFor(float speed);

  void OnStart() override;
  void OnFrame() override;
  void OnTriggerBegin(Collider& other) override;
  void OnTriggerEnd(Collider& other) override;
  void OnDestroy() override;

 private:
  Body* FindBody() const;
  void SizeEffect(SceneObject& effectObject, Vec2 velocity) const;
  // The effect's size measure: 2500 / ppu^2 and the picture's width along the object's right axis.
  float SizeFactor() const;
  float PictureWidth() const;
};

}  // namespace kb
