/*
 * Turns touches into panning, pinch zoom and limb picking, and glides the body towards a picked
 * limb. OnFrame sorts touches by finger count and hands single ones to Pick in living mode. Pick
 * settles a tap over several frames: a candidate on Began, dropped on Moved, selected on Ended.
 * TargetLimb then sets targetPos, which the SlowUpdate routine started in OnStart follows at its
 * own pace.
 */
#include "modbuilder/camera_movement_for_mod_menu.h"

#include <algorithm>

#include "core/global_setting.h"
#include "core/properties.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"

namespace kb {

namespace {

using Hub = ModMenuGlobalSettings;

bool HasSprite(const Ref<SceneObject>& object) {
  return object && object->Get<SpriteRenderer>();
}

void SetAlpha(const Ref<SceneObject>& object, float alpha) {
  if (!object) return;
  // The whole colour is replaced, so any tint the sprite had becomes white.
  if (auto* renderer = object->Get<SpriteRenderer>()) renderer->color = Color(1, 1, 1, alpha);
}

}  // namespace

void CameraMovementForModMenu::OnStart() {
  mainCamera = GlobalSetting::mainCamera;
  StartRoutine(SlowUpdate());
}

Vec3 CameraMovementForModMenu::FingerWorld(Vec2 screen) const {
  if (!mainCamera) return Vec3(0);
  Vec3 at = mainCamera->ScreenToWorld(screen);
  return Vec3(at.x, at.y, 0);
}

Vec3 CameraMovementForModMenu::ViewOffset() const {
  if (!Hub::mainCamera || Hub::mainCamera->Object().ChildCount() == 0) return Vec3(0);
  const SceneObject& first = Hub::mainCamera->Object().Child(0);
  // A screen canvas there is laid out in screen pixels: its position is no offset of the view.
  if (const Canvas* canvas = first.Get<Canvas>(); canvas && canvas->renderMode == CanvasMode::Screen)
    return Vec3(0);
  return first.LocalPosition();
}

void CameraMovementForModMenu::OnFrame() {
  Input& input = Input::Get();
  if (Hub::objectMode == int(ObjectMode::Living)) Hub::selectedObjectRoot = selectedObjectRoot;
  if (input.TouchCount() == 1) {
    Touch touch = input.GetTouch(0);
    if (touch.phase == TouchPhase::Began) {
      canMoveCamera = !IsPointerOverUIObject();
      startMousePos = FingerWorld(touch.position);
      if (canvasContainer) startCanvasPos = canvasContainer->Position();
    } else if (touch.phase == TouchPhase::Moved && canMoveCamera && !wasZoommed && Hub::canDragCamera &&
               canvasContainer) {
      // Measured from where the touch began, not from the last frame, so errors do not add up.
      // With the container starting at x = 1, a finger going from 2 to 2.5 puts it at 1.5.
      canvasContainer->SetPosition(startCanvasPos - (startMousePos - FingerWorld(touch.position)));
    }
    if (Hub::objectMode == int(ObjectMode::Living)) {
      Hub::selectedObjectRoot = selectedObjectRoot;
      Pick(touch.phase, touch.position);
    }
  } else if (input.TouchCount() == 2 && Hub::canDragCamera) {
    if (HasSprite(selectedObject)) SetAlpha(selectedObject, kFadedAlpha);
    selectedObject = {};
    // The finger left after a pinch still has a start point taken before the zoom; panning from it
    // would make the container jump.
    wasZoommed = true;
    Zoom();
  } else if (input.TouchCount() == 0) {
    wasZoommed = false;
  }
  // Runs without a finger too, so the limit also holds for moves made elsewhere. The depth is left
  // alone.
  if (canvasContainer) {
    Vec3 at = canvasContainer->Position();
    at.x = std::clamp(at.x, -kContainerLimit, kContainerLimit);
    at.y = std::clamp(at.y, -kContainerLimit, kContainerLimit);
    canvasContainer->SetPosition(at);
  }
}

void CameraMovementForModMenu::Pick(TouchPhase phase, Vec2 screen) {
  // While an editing mode's banner shows, taps belong to the mode (texels, points): picking
  // another limb there would close the mode's tab under the finger.
  if (Hub::polygonAddPanel && Hub::polygonAddPanel->ActiveSelf()) {
    if (HasSprite(selectedObject)) SetAlpha(selectedObject, kFadedAlpha);
    selectedObject = {};
    return;
  }
  if (phase == TouchPhase::Began) {
    const Vec3 finger = FingerWorld(screen);
    Ref<SceneObject> nearest;
    float best = kPickRadius;
    if (Hub::preview)
      for (Properties* part : Hub::preview->GetAllInChildren<Properties>(true)) {
        Vec3 at = part->Object().Position();
        float distance = glm::length(Vec2(at.x - finger.x, at.y - finger.y));
        // A limb exactly at the radius still counts, and of two equally near ones the first found
        // wins.
        if (distance <= best && (!nearest || distance < best)) {
          best = distance;
          nearest = part->ObjectRef();
        }
      }
    // The limb already being edited is no candidate, so tapping it neither dims it nor closes its
    // tab.
    if (nearest && !IsPointerOverUIObject() && nearest != Hub::selectedObject) {
      selectedObject = nearest;
      SetAlpha(selectedObject, kCandidateAlpha);
    } else {
      selectedObject = {};
    }
  } else if (phase == TouchPhase::Moved && HasSprite(selectedObject)) {
    SetAlpha(selectedObject, kFadedAlpha);
    selectedObject = {};
  } else if (phase == TouchPhase::Ended && HasSprite(selectedObject)) {
    SetAlpha(selectedObject, 1);
    // The previous limb must fade before the hub's selection is overwritten in the next step, as
    // it could not be found afterwards.
    if (HasSprite(Hub::selectedObject)) SetAlpha(Hub::selectedObject, kFadedAlpha);
    Hub::selectedObject = selectedObject;
    TargetLimb(*selectedObject);
    selectedObject = {};
    // The open tab showed the previous limb: it goes, and the player reopens it for this one.
    if (Hub::builder && Hub::builder->ChildCount() > 0) World::Get().Destroy(Hub::builder->Child(0).Self());
  }
}

void CameraMovementForModMenu::TargetLimb(const SceneObject& limb) {
  if (!Hub::selectedObjectRoot || !Hub::preview) return;
  const Vec3 p = Hub::preview->Position();
  // The limb's offset from the root as it stands in the world: the root's own scale (the body
  // is a little smaller than its layout) and the holder's both count, so the limb lands exactly.
  const Vec3 l = limb.Position() - Hub::selectedObjectRoot->Position();
  // SlowUpdate adds the view offset again, so it is taken off here and the two cancel. With the
  // holder at (0, 0), the root at (1, 0) and the limb at (1.5, 1), the root's goal is (-0.5, -1)
  // at depth 0.
  const Vec3 o = ViewOffset();
  targetPos = Vec3(p.x - l.x - o.x, p.y - l.y - o.y, -o.z);
}

void CameraMovementForModMenu::Zoom() {
  Input& input = Input::Get();
  if (!mainCamera) return;
  Touch a = input.GetTouch(0);
  Touch b = input.GetTouch(1);
  // Taking each finger's last move off its position gives their distance one frame earlier.
  float before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
  float now = glm::length(a.position - b.position);
  float size = mainCamera->orthographicSize;
  // Scaled by the size itself, so a pinch changes the same share at any zoom. Fingers spreading
  // from 100 to 200 pixels at sensitivity 0.1 take size 2 down to 1.98.
  size += (before - now) * scrollSensitivity * size / 1000;
  size = std::min(std::max(size, minZoom), maxZoom);
  mainCamera->orthographicSize = size;
  Vec3 at = mainCamera->Object().LocalPosition();
  // With the default limits, size 0.1 gives z = -10, 2.55 gives -15 and 5 gives -20.
  at.z = (size - minZoom) / (maxZoom - minZoom) * -kDepthRange + kNearDepth;
  mainCamera->Object().SetLocalPosition(at);
}

bool CameraMovementForModMenu::IsPointerOverUIObject() {
  Input& input = Input::Get();
  if (input.TouchCount() > 0) lastTouchPos = input.GetTouch(0).position;
  return EventSystem::Get().IsPointerOverUI(lastTouchPos);
}

Routine CameraMovementForModMenu::SlowUpdate() {
  while (true) {
    co_await Wait::RealSeconds(kGlideStepSeconds);
    if (!selectedObjectRoot) {
      // Cleared so that the next body does not glide to the last one's goal.
      targetPos = Vec3(0);
      continue;
    }
    // A target of almost zero length counts as unset, and the root's present position takes its
    // place.
    if (glm::dot(targetPos, targetPos) < 1e-10f) {
      targetPos = selectedObjectRoot->Position();
      continue;
    }
    // Without a view offset, goal and targetPos are the same point. Each step then covers a fifth
    // of the way left, 1 unit shrinking to 0.8 and 0.64, and within 0.001 the root lands exactly.
    const Vec3 goal = ViewOffset() + targetPos;
    const Vec3 at = selectedObjectRoot->Position();
    if (glm::length(at - targetPos) > 0.001f)
      selectedObjectRoot->SetPosition(at + (goal - at) * kGlideFraction);
    else
      selectedObjectRoot->SetPosition(goal);
  }
}

}  // namespace kb
