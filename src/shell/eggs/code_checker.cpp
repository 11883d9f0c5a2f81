/*
 * Checks two text fields at each edit and starts a show or a scene load when the code matches.
 * CodeChecker::Unlock saves gravity and light, and the animation clip then drives the steps
 * through the names in DeclareMessages. While `unlocked` is set, OnFrame renews the camera lock,
 * light, backdrop and time scale, and OnLateFrame places the camera. ResetColor has to come last,
 * because it clears `unlocked` and gives back what Unlock saved. CodeChecker2 shares only the code
 * test and goes straight to its coroutine.
 */
#include "shell/eggs/code_checker.h"

#include "core/global_setting.h"
#include "core/slow_motion.h"
#include "interaction/camera_movement_for_phone.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/light2d.h"
#include "platform/scene/log.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "shell/eggs/egg_settings.h"
#include "shell/eggs/plates.h"

namespace kb {

namespace {

// Null when there is no main camera or it carries no touch controller, so callers test the result.
CameraMovementForPhone* TouchController() {
  Camera* camera = GlobalSetting::mainCamera.Get();
  return camera ? camera->Get<CameraMovementForPhone>() : nullptr;
}

}  // namespace

// The typed text is brought into the stored form; the stored code is never turned back. Empty text
// is refused whatever is stored.
bool eggs::CodeMatches(std::string_view typed, std::string_view storedDigits) {
  return !typed.empty() && ScrambledDigits(typed) == storedDigits;
}

// The clip's events reach the steps by these strings, so a renamed string cuts off the event that
// uses it.
void CodeChecker::DeclareMessages(Messages<CodeChecker>& m) {
  m.On("PlayFirstSparkle", &CodeChecker::PlayFirstSparkle);
  m.On("PlaySecondSparkle", &CodeChecker::PlaySecondSparkle);
  m.On("SpawnCake", &CodeChecker::SpawnCake);
  m.On("PlayCakerSound", &CodeChecker::PlayCakerSound);
  m.On("DeactivateThisObject", &CodeChecker::DeactivateThisObject);
  m.On("DropPlates", &CodeChecker::DropPlates);
  m.On("ResetColor", &CodeChecker::ResetColor);
}

void CodeChecker::OnStart() {
  Ref<CodeChecker> self = this;
  if (inputField)
    inputField->onValueChanged.Subscribe(self, [self](const std::string&) { self->CheckText(); });
}

void CodeChecker::CheckText() {
  // Edits made during the show are ignored: a second Unlock would save the show's own light as the
  // one to restore.
  if (unlocked || !inputField || !eggs::CodeMatches(inputField->GetText(), eggs::kCakeCode)) return;
  unlocked = true;
  Log::Info("Unlocked");
  Unlock();
}

void CodeChecker::Unlock() {
  // Saved before OnFrame first writes the show's light, since ResetColor restores from these two
  // values.
  gravityBefore_ = Physics::Get().Gravity();
  if (Light2D* light = Light()) intensityBefore_ = light->intensity;
  HoldCameraLock(true);
  if (CameraMovementForPhone* controller = TouchController()) controller->follow = false;
  if (animator) animator->SetTrigger("Unlock");
}

// The touch controller grants panning afresh at every touch, so the lock is renewed each frame.
void CodeChecker::HoldCameraLock(bool locked) {
  if (CameraMovementForPhone* controller = TouchController()) {
    controller->canZoom = !locked;
    // Release needs no counterpart for panning, which the next touch grants again; zoom has to be
    // given back above.
    if (locked) controller->canDrag = false;
  }
}

void CodeChecker::OnFrame() {
  if (!unlocked) return;
  HoldCameraLock(true);
  // Both `intensity` and grayScale are read anew each frame, so a change to either field during
  // the show is seen at once.
  if (Light2D* light = Light()) light->intensity = intensity;
  if (backGround) backGround->color = Color(grayScale, grayScale, grayScale, 1);
  World::Get().time.timeScale = 1;
  if (Camera* camera = GlobalSetting::mainCamera.Get())
    if (SlowMotion* slow = camera->Get<SlowMotion>()) {
      // Otherwise the slow-motion ramp would take the scale back down next frame.
      slow->stopTime = false;
      slow->target = slow->start = 1;
    }
}

// The camera is placed after every frame's work, the touch controller's pan and follow included,
// so nothing the player does moves it off the stage.
void CodeChecker::OnLateFrame() {
  if (!unlocked) return;
  Camera* camera = GlobalSetting::mainCamera.Get();
  if (!camera) return;
  camera->Object().SetPosition(kStagePosition);
  camera->orthographicSize = kStageSize;
}

void CodeChecker::PlayFirstSparkle() {
  if (spark1) spark1->Play();
  if (sparkAudio1) sparkAudio1->Play();
}

void CodeChecker::PlaySecondSparkle() {
  if (spark2) spark2->Play();
  if (sparkAudio2) sparkAudio2->Play();
}

void CodeChecker::SpawnCake() {
  if (cake) World::Get().Instantiate(cake, Object().Position(), Object().Rotation());
}

void CodeChecker::PlayCakerSound() {
  if (caker) caker->Play();
}

// Hides only the code field and its picture. The show goes on, as `unlocked` stays set until
// ResetColor.
void CodeChecker::DeactivateThisObject() {
  if (image) image->SetEnabled(false);
  if (inputField) inputField->Object().SetActive(false);
}

void CodeChecker::DropPlates() {
  if (plates) plates->DropPlates();
}

void CodeChecker::ResetColor() {
  HoldCameraLock(false);
  Physics::Get().SetGravity(gravityBefore_);
  if (plates) plates->DisablePlates();
  grayScale = 0;
  if (backGround) backGround->color = Color(0, 0, 0, 1);
  // From here OnFrame no longer writes the light, so the value restored below lasts. A matching
  // edit can also start the show again.
  unlocked = false;
  if (Light2D* light = Light()) light->intensity = intensityBefore_;
}

Light2D* CodeChecker::Light() const {
  // The result is null when neither light is set, which is why callers check it.
  return globalLight ? globalLight.Get() : GlobalSetting::globalLight.Get();
}

void CodeChecker2::OnStart() {
  Ref<CodeChecker2> self = this;
  if (inputField)
    inputField->onValueChanged.Subscribe(self, [self](const std::string&) { self->CheckText(); });
}

void CodeChecker2::CheckText() {
  if (unlocked || !inputField || !eggs::CodeMatches(inputField->GetText(), eggs::kLabCode)) return;
  // Nothing clears this flag, so edits made while the curtain falls cannot start a second load.
  unlocked = true;
  Log::Info("Unlocked");
  StartRoutine(OpenLab());
}

Routine CodeChecker2::OpenLab() {
  // The result is not needed: without a curtain the wait and the load still follow.
  eggs::TriggerLevelLoader();
  co_await Wait::RealSeconds(kTransitionSeconds);
  World::Get().LoadScene(kLabScene);
}

}  // namespace kb
