/*
 * Opens and closes the editor panel by sliding its scale between zero and the open size; opening
 * sets SlowMotion's stopTime and closing clears it. Open and Close both set `target` and restart
 * one shared routine, which writes the scale frame by frame until it arrives. Close stores the
 * network before it removes the gates that the network is read from.
 */
#include "devices/chips/global_vs_editor.h"

#include <algorithm>
#include <cmath>

#include "core/global_setting.h"
#include "core/slow_motion.h"
#include "devices/chips/chip_network.h"
#include "devices/chips/vp_chip.h"
#include "platform/render/camera.h"

namespace kb {

namespace {

float UnscaledNow() {
  return static_cast<float>(World::Get().time.unscaledTime);
}

}  // namespace

void RemoveNow(SceneObject& object) {
  Ref<SceneObject> self = object.Self();
  object.SetActive(false);
  object.SetParent({}, false);
  World::Get().Destroy(self);
}

Vec3 GlobalVSEditor::Lerp(Vec3 start, Vec3 end, float timeStartLerping, float lerpTime) {
  // A lerpTime of 0 or less jumps to the end. With lerpTime 0.3, 0.15 seconds in gives u = 0.5, s
  // = 0.5 and t of about 0.81.
  const float u = lerpTime > 0 ? std::clamp((UnscaledNow() - timeStartLerping) / lerpTime, 0.0f, 1.0f) : 1;
  const float s = u * u * (3 - 2 * u);
  const float t = std::clamp(std::pow(s, kEaseExponent), 0.0f, 1.0f);
  return start + (end - start) * t;
}

void GlobalVSEditor::OnCreate() {
  typeSprite = typeSpritePublic;
  defaultSprite = defaultSpritePublic;
  lineTemplate = lineTemplatePublic;
  gateIDs = gateIDsPublic;
  gateDelete = gateDeletePublic;
  lineContainer = lineContainerPublic;
  chipContainer = chipContainerPublic;
  mainGate = mainGatePublic;
  globalVSEditor = globalVSEditorPublic ? globalVSEditorPublic : Ref<GlobalVSEditor>(*this);
  startScale = Vec3(0);
  Object().SetLocalScale(startScale);
  for (const Ref<SceneObject>& o : deactivateList)
    if (o) o->SetActive(false);
}

void GlobalVSEditor::OnDestroy() {
  // Destroyed while open, the editor would otherwise leave the stop flag set.
  if (open_) SetTimeStopped(false);
  if (globalVSEditor.Get() == this) globalVSEditor = {};
}

void GlobalVSEditor::SetTimeStopped(bool stopped) {
  Camera* camera = GlobalSetting::mainCamera.Get();
  if (SlowMotion* slowMotion = camera ? camera->Object().Get<SlowMotion>() : nullptr)
    slowMotion->stopTime = stopped;
}

void GlobalVSEditor::Open() {
  SetTimeStopped(true);
  open_ = true;
  target = startScale + targetScale;
  StartSlide();
  for (const Ref<SceneObject>& o : deactivateList)
    if (o) o->SetActive(true);
}

void GlobalVSEditor::Close() {
  if (!open_) return;
  open_ = false;
  SetTimeStopped(false);
  target = startScale;
  StartSlide();
  SceneObject* gates = chipContainer.Get();
  if (MainGate* holder = mainGate.Get(); holder && holder->chip && gates)
    holder->chip->gatesSave = StoreNetwork(*holder, *gates);
  if (!gates) return;
  // A copy, since RemoveNow takes gates out of the child list being walked.
  std::vector<Ref<SceneObject>> visible(gates->Children().begin(), gates->Children().end());
  for (const Ref<SceneObject>& gate : visible)
    if (gate) RemoveNow(*gate);
}

void GlobalVSEditor::StartSlide() {
  timeStartedLerping = UnscaledNow();
  // Starting from the present scale lets a close during opening turn back without a jump. The old
  // routine is stopped so that two do not write the scale.
  start = Object().LocalScale();
  if (slide_ != 0) StopRoutine(slide_);
  slide_ = StartRoutine(Slide());
}

Routine GlobalVSEditor::Slide() {
  while (glm::length(Object().LocalScale() - target) > 0) {
    co_await Wait::EndOfFrame();
    Object().SetLocalScale(Lerp(start, target, timeStartedLerping, lerpTime));
  }
  slide_ = 0;
  // Holds after a close; a panel that has slid open keeps its objects shown.
  if (Object().LocalScale() == startScale)
    for (const Ref<SceneObject>& o : deactivateList)
      if (o) o->SetActive(false);
}

}  // namespace kb
