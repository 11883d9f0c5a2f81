#include "modbuilder/textures.h"

#include "core/properties.h"
#include "core/ui/messages.h"
#include "living/pixel.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/log.h"
#include "platform/storage/file.h"
#include "platform/storage/png.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace kb {

namespace {

using Hub = ModMenuGlobalSettings;

Properties* SelectedProperties() {
  return Hub::selectedObject ? Hub::selectedObject->Get<Properties>() : nullptr;
}

SpriteRenderer* FirearmPicture(SceneObject& object) {
  constexpr int kPictureChild = 2;  // the firearm template keeps a copy of its picture there
  return object.ChildCount() > kPictureChild ? object.Child(kPictureChild).Get<SpriteRenderer>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- picker

void ImagePicker::OnStart() {
  showDebug = Hub::showDebugText;
  placeHolderSprite = localSprite;
  Ref<ImagePicker> self(this);
  Hub::onResetValues.Subscribe(self, [self] { self->ResetSprite(); });
}

void ImagePicker::ShowMediaPicker() {
  if (!openPicker) return;
  Ref<ImagePicker> self(this);
  openPicker([self](std::optional<std::string> path) {
    if (self && path) (void)self->TakeFile(*path);
  });
}

Status ImagePicker::TakeFile(const std::string& path) {
  Result<std::vector<uint8_t>> bytes = ReadFileBytes(path, kMaxPngFileBytes);
  Result<PngSize> size = bytes ? ReadPngSize(bytes.Value()) : Result<PngSize>(Error{bytes.ErrorMessage()});
  if (!size) {
    Notice(kNotLoaded + path);
    return Error{size.ErrorMessage()};
  }
  // Refused by the header: a huge picture is never decoded.
  if (size.Value().width > kMaxSide || size.Value().height > kMaxSide) {
    Notice(kTooLarge);
    return Error{kTooLarge};
  }
  Result<Picture> picture = DecodePng(bytes.Value(), kMaxSide, kMaxSide);
  if (!picture) {
    Notice(kNotLoaded + path);
    return Error{picture.ErrorMessage()};
  }
  const float pixelsPerUnit = slider ? slider->Value() : kDefaultPixelsPerUnit;
  localPicture = std::move(picture.Value());
  localSprite = Sprite::FromPicture(localPicture, Vec2(0.5f), pixelsPerUnit);
  OnImageChange.Raise();
  Log::Info("Is texture readable True");
  return Done{};
}

void ImagePicker::ResetSprite() {
  localSprite = placeHolderSprite;
  localPicture = {};
}

void ImagePicker::Notice(const std::string& text) {
  Log::Info(text);
  if (showDebug) showDebug->Log(text);
}

void IconPreview::OnStart() {
  Ref<IconPreview> self(this);
  if (imagePicker) imagePicker->OnImageChange.Subscribe(self, [self] { self->SetImage(); });
}

void IconPreview::SetImage() {
  if (image && imagePicker && imagePicker->localSprite) image->sprite = imagePicker->localSprite;
}

// ---------------------------------------------------------------- textures

void Textures::OnStart() {
  selectedObject = Hub::selectedObject;
  Ref<Textures> self(this);
  if (mainImagePicker) mainImagePicker->OnImageChange.Subscribe(self, [self] { self->SetMainTexture(); });
  const bool living = Hub::objectMode == int(ObjectMode::Living);
  if (livingOnly) livingOnly->SetActive(living);
  if (!living) return;
  if (secondImagePicker)
    secondImagePicker->OnImageChange.Subscribe(self, [self] { self->SetSecondTexture(); });
  if (thirdImagePicker) thirdImagePicker->OnImageChange.Subscribe(self, [self] { self->SetThirdTexture(); });
}

void Textures::SetMainTexture() {
  SceneObject* object = Hub::selectedObject.Get();
  if (!object || !mainImagePicker) return;
  const Sprite& sprite = mainImagePicker->localSprite;
  if (auto* renderer = object->Get<SpriteRenderer>()) renderer->sprite = sprite;
  if (setIcon) Hub::iconSprite = sprite;
  if (Hub::objectMode == int(ObjectMode::Firearm))
    if (SpriteRenderer* copy = FirearmPicture(*object)) copy->sprite = sprite;
  if (Hub::objectMode == int(ObjectMode::Living))
    if (auto* pixel = object->Get<Pixel>()) {
      pixel->firstSprite = sprite;
      pixel->firstTexture = std::make_shared<const Picture>(mainImagePicker->localPicture);
    }
}

void Textures::SetSecondTexture() {
  if (Hub::selectedObject && secondImagePicker)
    if (auto* pixel = Hub::selectedObject->Get<Pixel>()) {
      pixel->secondSprite = secondImagePicker->localSprite;
      pixel->secondTexture = std::make_shared<const Picture>(secondImagePicker->localPicture);
    }
}

void Textures::SetThirdTexture() {
  if (Hub::selectedObject && thirdImagePicker)
    if (auto* pixel = Hub::selectedObject->Get<Pixel>()) {
      pixel->thirdSprite = thirdImagePicker->localSprite;
      pixel->thirdTexture = std::make_shared<const Picture>(thirdImagePicker->localPicture);
    }
}

void Textures::OnSliderValueChanged(float value) {
  if (Hub::objectMode != int(ObjectMode::Living) || !Hub::selectedObject) return;
  if (auto* pixel = Hub::selectedObject->Get<Pixel>()) pixel->pixelsPerUnit = static_cast<int>(value);
}

void SetTexturePixelsPerUnit::OnStart() {
  if (!slider || !Hub::selectedObject) return;
  if (auto* renderer = Hub::selectedObject->Get<SpriteRenderer>(); renderer && renderer->sprite)
    slider->SetValueWithoutNotify(renderer->sprite.PixelsPerUnit());
}

void SetTexturePixelsPerUnit::Set() {
  if (!slider || !Hub::selectedObject) return;
  auto* renderer = Hub::selectedObject->Get<SpriteRenderer>();
  if (!renderer || !renderer->sprite || !renderer->sprite.Slot()) return;
  const Sprite& old = renderer->sprite;
  Sprite resized = Sprite::FromSlot(old.SlotShared(), old.Rect(), Vec2(0.5f), slider->Value());
  renderer->sprite = resized;
  if (Hub::objectMode == int(ObjectMode::Firearm))
    if (SpriteRenderer* copy = FirearmPicture(*Hub::selectedObject)) copy->sprite = resized;
}

// ---------------------------------------------------------------- switches

void AddGlowSettings::OnStart() {
  if (Properties* properties = SelectedProperties()) {
    selectedProperties = Ref<Properties>(properties);
    if (toggle && properties->canGlow) toggle->SetIsOnWithoutNotify(true);
  }
  Ref<AddGlowSettings> self(this);
  if (imagePicker) imagePicker->OnImageChange.Subscribe(self, [self] { self->SetTexture(); });
}

void AddGlowSettings::OnValueChanged() {
  if (selectedProperties && toggle) selectedProperties->canGlow = toggle->IsOn();
}

void AddGlowSettings::SetTexture() {
  if (!selectedProperties || !imagePicker || imagePicker->localPicture.Empty()) return;
  selectedProperties->meltMap = Texture::FromPicture(imagePicker->localPicture);
  // The material samples the map: without this the preview would not show the new glow.
  selectedProperties->SetGlowMap();
}

void GlowPreview::OnStart() {
  if (Properties* properties = SelectedProperties()) selectedProperties = Ref<Properties>(properties);
}

void GlowPreview::PreviewGlowDown() {
  if (!selectedProperties) return;
  if (!selectedProperties->thisMaterial) selectedProperties->SetMaterial();
  if (selectedProperties->thisMaterial) selectedProperties->thisMaterial->SetFloat(kIntensity, 1);
}

void GlowPreview::PreviewGlowUp() {
  if (selectedProperties && selectedProperties->thisMaterial)
    selectedProperties->thisMaterial->SetFloat(kIntensity, 0);
}

void CanBurn::OnStart() {
  if (Properties* properties = SelectedProperties()) {
    selectedProperties = Ref<Properties>(properties);
    if (toggle && properties->canBurn) toggle->SetIsOnWithoutNotify(true);
  }
}

void CanBurn::OnValueChanged() {
  if (selectedProperties && toggle) selectedProperties->canBurn = toggle->IsOn();
}

void CanFloat::OnStart() {
  if (!toggle || !Hub::selectedObject) return;
  const int layer = Hub::selectedObject->Layer();
  // Both floating layers count: a reopened living mod's limbs float on 6.
  toggle->SetIsOnWithoutNotify(layer == kFloatLayer || layer == kLivingFloatLayer);
}

void CanFloat::OnValueChanged() {
  if (toggle && Hub::selectedObject)
    Hub::selectedObject->SetLayer(toggle->IsOn() ? kFloatLayer : kDefaultLayer);
}

}  // namespace kb
