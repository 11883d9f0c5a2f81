// The two secret code fields. Each scrambles what is typed into its field and compares it with its
// stored code (egg_settings.h); a wrong code gives no sign at all.
//
// CodeChecker plays the cake show: its animator's trigger "Unlock" starts a clip whose events call
// the show's steps below, and ResetColor ends it. While the show runs the camera is held on the
// stage (kStagePosition, kStageSize), the touch controller may neither zoom nor pan, and the world
// runs at full speed even if it was paused. The show ends by giving back the gravity and the light
// it found, so the map plays on as before.
//
// CodeChecker2 opens the hidden scene "Lab" through the scene-change curtain.
#pragma once

#include <string_view>

#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/message.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"

namespace kb {

class Animator;
class AudioSource;
class Image;
class InputField;
class Light2D;
class ParticleSystem;
class Plates;

class CodeChecker : public Component {
 public:
  static constexpr Vec3 kStagePosition{155.67f, 1, -10};  // where the camera films the show
  static constexpr float kStageSize = 1;                  // orthographic size during the show
  static constexpr float kRestIntensity = 0.35f;          // the light when no show was ever seen
  static constexpr float kDefaultGrayScale = 231.0f / 255;

  Ref<InputField> inputField;
  Ref<Light2D> globalLight;  // empty: GlobalSetting's
  Ref<Animator> animator;
  Template cake;
  Ref<Image> backGround;
  Ref<Plates> plates;
  Ref<Image> image;  // the code field's own picture
  float intensity = 1;
  Color startColor = Color::White();
  Ref<ParticleSystem> spark1, spark2;
  Ref<AudioSource> sparkAudio1, sparkAudio2, caker;
  bool unlocked = false;
  float grayScale = kDefaultGrayScale;

  static void DeclareMessages(Messages<CodeChecker>& m);
  void OnStart() override;
  void OnFrame() override;
  void OnLateFrame() override;

  void CheckText();
  void Unlock();
  // Animation events of the show.
  void PlayFirstSparkle();
  void PlaySecondSparkle();
  void SpawnCake();
  void PlayCakerSound();
  void DeactivateThisObject();
  void DropPlates();
  void ResetColor();

 private:
  Light2D* Light() const;
  void HoldCameraLock(bool locked);
  Vec2 gravityBefore_{0, -9.8f};
  float intensityBefore_ = kRestIntensity;
};

class CodeChecker2 : public Component {
 public:
  static constexpr const char* kLabScene = "Lab";
  static constexpr float kTransitionSeconds = 1;  // real time

  Ref<InputField> inputField;
  bool unlocked = false;

  void OnStart() override;
  void CheckText();

 private:
  Routine OpenLab();
};

namespace eggs {
// True when `typed` is the code stored as `storedDigits`.
bool CodeMatches(std::string_view typed, std::string_view storedDigits);
}  // namespace eggs

}  // namespace kb
