// The touch controller's screen parts: the unfollow panel, the loupe that shows the world under
// the finger while an object is held, and the activation buttons that a second finger presses.
#include <algorithm>

#include "core/properties.h"
#include "core/ui/smooth_panels.h"
#include "interaction/camera_movement_for_phone.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"

namespace kb {

namespace {

// Keeps three pieces of touch UI in step with the controller's state. UnfollowPanel matches a
// sliding panel to the follow flag, PointPreview shows and places the loupe until HideLoupe
// switches it off, and the activation buttons open according to the held or tapped object's
// Properties. Panels and cameras the scene left unset are skipped.
bool SamePoint(Vec2 a, Vec2 b) {
  Vec2 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

}  // namespace

void CameraMovementForPhone::UnfollowPanel() {
  SceneObject* panelObject = UnfollowMenu.Get();
  UISmoothSlide* panel = panelObject ? panelObject->Get<UISmoothSlide>() : nullptr;
  if (!panel) return;
  // Reads where the panel is heading, not where it is, so a panel still sliding is not sent the
  // same command again.
  bool closed = SamePoint(panel->target, panel->startPos);
  if (follow && closed)
    panel->Open();
  else if (!follow && !closed)
    panel->Close();
}

void CameraMovementForPhone::HideLoupe() {
  if (pointPreview) pointPreview->Object().SetActive(false);
  if (pointCamera) pointCamera->Object().SetActive(false);
}

void CameraMovementForPhone::PointPreview() {
  if (!previewToggle || !previewToggle->IsOn() || !pointPreview || !pointCamera) return;
  Camera* camera = Cam();
  if (!camera || Input::Get().TouchCount() == 0) return;
  Vec2 finger = Input::Get().GetTouch(0).position;
  pointCamera->Object().SetActive(true);
  pointCamera->Object().SetPosition(TouchWorld(0));

  RectTransform& panel = *pointPreview;
  panel.Object().SetActive(true);
  const SceneObject& self = Object();
  // The canvas is looked up as this object's first child; without a RectTransform there, the
  // render target's size stands in.
  const RectTransform* canvas = self.ChildCount() > 0 ? self.Child(0).Get<RectTransform>() : nullptr;
  Vec2 canvasSize = canvas ? canvas->Size() : Vec2(camera->TargetSize());
  Vec2 half = canvasSize * 0.5f, panelHalf = panel.Size() * 0.5f;
  Vec2 pixels(camera->PixelRect().z, camera->PixelRect().w);
  // ScreenToCanvas gives positions relative to the centre anchor, so the panel must be anchored
  // there.
  panel.anchorMin = panel.anchorMax = Vec2(0.5f);
  panel.anchoredPosition = ScreenToCanvas(finger + Vec2(0, kLoupeAbove * pixels.y));
  // No room above the finger: beside it instead.
  if (panel.anchoredPosition.y > half.y - panelHalf.y)
    panel.anchoredPosition = ScreenToCanvas(finger + Vec2(kLoupeBeside * pixels.x, 0));
  // A panel 300 high on a canvas 1000 high keeps its centre within 350 of the middle. One larger
  // than the canvas gets room 0 and is centred, since a negative room would invert the clamp's
  // bounds.
  Vec2 room = glm::max(half - panelHalf, Vec2(0));
  panel.anchoredPosition = glm::clamp(panel.anchoredPosition, -room, room);
  panel.Place();
}

void CameraMovementForPhone::OpenActivationButtons() {
  const Properties* properties = grabTarget ? grabTarget->Get<Properties>() : nullptr;
  // The tapped object, then its direct parent, is consulted only when the held object has no
  // Properties; a held object that has them decides alone.
  if (!properties && freezedObject) {
    properties = freezedObject->Get<Properties>();
    if (!properties && freezedObject->ParentPtr()) properties = freezedObject->ParentPtr()->Get<Properties>();
  }
  if (!properties || !properties->canBeActivated || !ToolLetsGrab()) return;
  for (const Ref<UISmoothSlide>& panel : activationButtons)
    if (panel) panel->Open();
}

void CameraMovementForPhone::CloseActivationButtons() {
  for (const Ref<UISmoothSlide>& panel : activationButtons)
    if (panel) panel->Close();
}

// Tests neither canBeActivated nor the tool; those only decide whether the buttons open.
void CameraMovementForPhone::ActivateTarget() {
  if (grabTarget) grabTarget->Send("Active");
  if (freezedObject) freezedObject->Send("Active");
}

}  // namespace kb
