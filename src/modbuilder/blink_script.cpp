#include "modbuilder/blink_script.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "core/ui/color_widgets.h"
#include "core/ui/smooth_panels.h"
#include "living/pixel.h"
#include "modbuilder/builder_popups.h"
#include "modbuilder/camera_movement_for_mod_menu.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "modbuilder/select_template.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace kb {

namespace {

using Hub = ModMenuGlobalSettings;

constexpr float kFadedAlpha = 0.3f;  // limbs that are not being edited

bool SameTexel(Vec2 a, Vec2 b) {
  return int(a.x) == int(b.x) && int(a.y) == int(b.y);
}

Color Clean(const Pixel& pixel, int x, int y) {
  return pixel.firstTexture ? Color(pixel.firstTexture->At(x, y)) : Color::Clear();
}

void SetHint(const char* hint) {
  if (!Hub::polygonAddPanel) return;
  for (Text* text : Hub::polygonAddPanel->GetAllInChildren<Text>(true))
    if (text->Object().name == "Hint") text->text = hint;
}

CameraMovementForModMenu* BuilderCamera() {
  return Hub::mainCamera ? Hub::mainCamera->Object().Get<CameraMovementForModMenu>() : nullptr;
}

}  // namespace

Color BlinkScript::InvertColor(Color color) {
  return Color(1 - color.r, 1 - color.g, 1 - color.b, color.a);
}

Pixel* BlinkScript::Head() const {
  SceneObject* root = Hub::selectedObjectRoot.Get();
  return root && root->ChildCount() > 0 ? root->Child(0).Get<Pixel>() : nullptr;
}

void BlinkScript::OnStart() {
  if (Pixel* head = Head()) pixel = Ref<Pixel>(head);
  if (toggle && pixel && pixel->canBlink) toggle->SetIsOnWithoutNotify(true);
  if (lidSwatch && pixel) lidSwatch->color = pixel->targetColor;
  Ref<BlinkScript> self(this);
  Hub::onApplyEditor.Subscribe(self, [self] { self->SetSelectedPixels(); });
  ShowCount();
}

void BlinkScript::OnDestroy() {
  // A tab that closes mid-pick (another limb tapped, the object closed, the screen left) must not
  // leave the world stopped, the markers painted or the builder out of sight.
  if (!isSelectingPixels) return;
  SetSelectedPixels();
  EndPickingView();
}

void BlinkScript::EndPickingView() {
  if (Hub::polygonAddPanel) Hub::polygonAddPanel->SetActive(false);
  if (Hub::applySlide) Hub::applySlide->Close();
}

void BlinkScript::ShowCount() {
  if (!countLabel) return;
  const size_t count = pixel ? pixel->targetPixels.size() : 0;
  countLabel->text = count == 0   ? std::string("No eye texels yet")
                     : count == 1 ? std::string("1 eye texel")
                                  : fmt::format("{} eye texels", count);
}

// ---------------------------------------------------------------- picking

void BlinkScript::GetSelectedPixels() {
  if (isSelectingPixels) return;
  SceneObject* root = Hub::selectedObjectRoot.Get();
  if (!root || root->ChildCount() == 0) return;
  SceneObject& head = root->Child(0);
  Pixel* found = head.Get<Pixel>();
  if (!found || !found->texture.value) return;  // a head without its picture has no texels to mark
  pixel = Ref<Pixel>(found);
  isSelectingPixels = true;
  lastPixelPos = kNoTexel;
  // The finger that pressed the pick button is still down this frame: it marks nothing.
  ignoreTouch_ = Input::Get().TouchCount() > 0;

  if (Hub::polygonAddPanel) Hub::polygonAddPanel->SetActive(true);
  SetHint(kHint);
  // The builder panel (with its steps) slides away so that the whole head can be touched; Apply
  // comes up.
  if (Hub::builderSlide) Hub::builderSlide->Close();
  if (Hub::stepsSlide) Hub::stepsSlide->Close();
  if (Hub::applySlide) Hub::applySlide->Open();

  // One finger marks texels now: it neither pans the view nor pinches it.
  savedCanDrag_ = Hub::canDragCamera;
  Hub::canDragCamera = false;
  CameraMovementForModMenu* movement = BuilderCamera();
  if (Hub::mainCamera) {
    Camera& camera = *Hub::mainCamera;
    savedCameraSize_ = camera.orthographicSize;
    // The view closes in on the head so that a fingertip covers a texel or two, and the preview
    // holder goes to the middle of the free part of that view.
    const float ppu = found->pixelsPerUnit > 0 ? float(found->pixelsPerUnit) : 100.0f;
    const float scale = Hub::preview ? std::abs(Hub::preview->LocalScale().y) : 1.0f;
    float size = float(found->texture.value->Height()) / ppu * scale / kHeadViewShare / 2;
    if (movement) size = std::clamp(size, movement->minZoom, movement->maxZoom);
    if (std::isfinite(size) && size > 0) camera.orthographicSize = size;
    if (movement && movement->canvasContainer && Hub::preview) {
      const Vec3 middle = camera.ViewportToWorld(kHeadViewPoint);
      const Vec3 holder = Hub::preview->Position();
      SceneObject& container = *movement->canvasContainer;
      container.SetPosition(container.Position() + Vec3(middle.x - holder.x, middle.y - holder.y, 0));
    }
  }

  if (auto* renderer = head.Get<SpriteRenderer>()) {
    renderer->color = Color(1, 1, 1, 1);
    SceneObject* previous = Hub::selectedObject.Get();
    if (previous && previous != &head)
      if (auto* faded = previous->Get<SpriteRenderer>()) faded->color = Color(1, 1, 1, kFadedAlpha);
    Hub::selectedObject = head.Self();
    if (movement) movement->TargetLimb(head);
  }

  // Open eyes first: a head caught mid-blink would show its eyelids in negative.
  RestoreEyes();
  pixel->opened = true;
  EditablePicture& picture = *pixel->texture.value;
  for (Vec2 eye : pixel->targetPixels)
    picture.SetPixel(int(eye.x), int(eye.y), InvertColor(picture.GetPixel(int(eye.x), int(eye.y))));
  pixel->Apply();
}

void BlinkScript::SetSelectedPixels() {
  if (!isSelectingPixels) return;
  isSelectingPixels = false;
  lastPixelPos = kNoTexel;
  // Apply has hidden the banner and the button; the builder panel comes back.
  if (Hub::builderSlide) Hub::builderSlide->Open();
  if (Hub::stepsSlide) Hub::stepsSlide->Open();
  if (pixel) {
    RestoreEyes();
    pixel->Apply();
  }
  Hub::canDragCamera = savedCanDrag_;
  if (Hub::mainCamera && savedCameraSize_ > 0) {
    Camera& camera = *Hub::mainCamera;
    camera.orthographicSize = savedCameraSize_;
    // The builder's panel comes back: the head goes to the middle of the part it leaves free.
    CameraMovementForModMenu* movement = BuilderCamera();
    if (movement && movement->canvasContainer && Hub::preview && pixel) {
      const Vec3 middle = camera.ViewportToWorld(builder_start::viewPoint);
      const Vec3 holder = Hub::preview->Position();
      SceneObject& container = *movement->canvasContainer;
      container.SetPosition(container.Position() + Vec3(middle.x - holder.x, middle.y - holder.y, 0));
      movement->TargetLimb(pixel->Object());
    }
  }
  World::Get().time.timeScale = 1;
  ShowCount();
}

void BlinkScript::RestoreEyes() {
  if (!pixel || !pixel->texture.value) return;
  EditablePicture& picture = *pixel->texture.value;
  for (Vec2 eye : pixel->targetPixels)
    picture.SetPixel(int(eye.x), int(eye.y), Clean(*pixel, int(eye.x), int(eye.y)));
}

bool BlinkScript::TexelUnder(Vec2 screen, Vec2* texel) const {
  if (!pixel || !pixel->texture.value || !Hub::mainCamera) return false;
  const EditablePicture& picture = *pixel->texture.value;
  const SceneObject& head = pixel->Object();
  const Vec3 local = head.InverseTransformPoint(Hub::mainCamera->ScreenToWorld(screen));
  const auto* renderer = head.Get<SpriteRenderer>();
  const Vec2 pivot = renderer && renderer->sprite ? renderer->sprite.Pivot() : Vec2(0.5f);
  const float ppu = pixel->pixelsPerUnit > 0 ? float(pixel->pixelsPerUnit) : 100.0f;
  const float x = local.x * ppu + float(picture.Width()) * pivot.x;
  const float y = local.y * ppu + float(picture.Height()) * pivot.y;
  // Tested before truncation: -0.5 would truncate onto texel 0.
  if (!(x >= 0) || !(y >= 0)) return false;
  const int tx = int(x), ty = int(y);
  if (tx >= picture.Width() || ty >= picture.Height()) return false;
  if (picture.GetPixel(tx, ty).a == 0) return false;  // clear texels cannot be eyes
  *texel = Vec2(float(tx), float(ty));
  return true;
}

void BlinkScript::ToggleTexel(Vec2 texel) {
  EditablePicture& picture = *pixel->texture.value;
  const int x = int(texel.x), y = int(texel.y);
  std::vector<Vec2>& eyes = pixel->targetPixels;
  auto at = std::find_if(eyes.begin(), eyes.end(), [&](Vec2 e) { return SameTexel(e, texel); });
  if (at != eyes.end()) {
    eyes.erase(at);
    picture.SetPixel(x, y, Clean(*pixel, x, y));
  } else {
    eyes.push_back(Vec2(float(x), float(y)));
    picture.SetPixel(x, y, InvertColor(picture.GetPixel(x, y)));
  }
}

void BlinkScript::OnFrame() {
  World& world = World::Get();
  if (!isSelectingPixels) {
    world.time.timeScale = 1;
    return;
  }
  world.time.timeScale = 0;
  Input& input = Input::Get();
  if (input.TouchCount() == 0) {
    lastPixelPos = kNoTexel;
    ignoreTouch_ = false;
    return;
  }
  const Touch touch = input.GetTouch(0);
  if (touch.phase == TouchPhase::Began) {
    ignoreTouch_ = EventSystem::Get().IsPointerOverUI(touch.position);
    lastPixelPos = kNoTexel;
  }
  // A second finger marks nothing; a lifted finger leaves the texel it rested on marked, so a quick
  // tap marks where it landed.
  if (ignoreTouch_ || input.TouchCount() > 1 || !pixel || !pixel->texture.value) return;
  if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) return;
  Vec2 texel;
  if (!TexelUnder(touch.position, &texel)) return;
  if (lastPixelPos != kNoTexel && SameTexel(texel, lastPixelPos)) return;  // resting: both toggles cancel
  ToggleTexel(texel);
  if (lastPixelPos != kNoTexel) ToggleTexel(lastPixelPos);
  pixel->Apply();
  lastPixelPos = texel;
  ShowCount();
}

// ---------------------------------------------------------------- switch, colour and preview

void BlinkScript::OnToggleChanged() {
  if (!pixel || !toggle) return;
  pixel->canBlink = toggle->IsOn();
  // A head switched off mid-blink would keep its eyes shut.
  if (!pixel->canBlink && !isSelectingPixels) ShowClosed(false);
}

void BlinkScript::OpenColorPicker() {
  if (!pixel) return;
  OpenColorDialog(colorPickerObject, *this, pixel->targetColor, [this](Color color) { GetColor(color); });
}

void BlinkScript::GetColor(Color color) {
  if (!pixel) return;
  pixel->targetColor = color;
  if (lidSwatch) lidSwatch->color = color;
}

void BlinkScript::ShowClosed(bool closed) {
  if (isSelectingPixels || !pixel || !pixel->texture.value) return;
  EditablePicture& picture = *pixel->texture.value;
  for (Vec2 eye : pixel->targetPixels)
    picture.SetPixel(int(eye.x), int(eye.y),
                     closed ? pixel->targetColor : Clean(*pixel, int(eye.x), int(eye.y)));
  pixel->opened = !closed;
  pixel->Apply();
}

void BlinkPreview::OnPointerDown(const PointerEvent&) {
  if (eyes) eyes->ShowClosed(true);
}

void BlinkPreview::OnPointerUp(const PointerEvent&) {
  if (eyes) eyes->ShowClosed(false);
}

}  // namespace kb
