/*
 * Carries pictures and switch states from the builder's panels into the object being built. A
 * picked file is checked, decoded and stored by its ImagePicker, which then raises OnImageChange;
 * the previews, the texture setters and the glow map subscribe to that event and read the picker's
 * fields. Picked and preset main pictures meet in PutMainPicture, which handles the differences
 * between misc, firearm and living objects. The panels find their target through the static
 * ModMenuGlobalSettings. Some keep a reference from OnStart and others look the selection up at
 * each change, so an object must be selected before the panels start.
 */
#include "modbuilder/textures.h"

#include <algorithm>
#include <cctype>

#include "core/properties.h"
#include "core/ui/color_widgets.h"
#include "core/ui/messages.h"
#include "living/head.h"
#include "living/pixel.h"
#include "modbuilder/builder_popups.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/log.h"
#include "platform/storage/file.h"
#include "platform/storage/png.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace kb {

namespace {

using Hub = ModMenuGlobalSettings;

// Null covers both no selection and a selection without Properties, so callers need one test.
Properties* SelectedProperties() {
  return Hub::selectedObject ? Hub::selectedObject->Get<Properties>() : nullptr;
}

// Null when the object has fewer than three children or the third has no renderer; callers then
// change the main renderer alone.
SpriteRenderer* FirearmPicture(SceneObject& object) {
  constexpr int kPictureChild = 2;  // the firearm template keeps a copy of its picture there
  return object.ChildCount() > kPictureChild ? object.Child(kPictureChild).Get<SpriteRenderer>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- picker

void ImagePicker::OnStart() {
  showDebug = Hub::showDebugText;
  // Has to be saved before the first pick, since ResetSprite restores whatever was here at the
  // start.
  placeHolderSprite = localSprite;
  Ref<ImagePicker> self(this);
  Hub::onResetValues.Subscribe(self, [self] { self->ResetSprite(); });
}

void ImagePicker::ShowMediaPicker() {
  if (!openPicker) return;
  Ref<ImagePicker> self(this);
  openPicker([self](std::optional<std::string> path) {
    // The picker may be gone by the time the player answers, and a cancelled pick brings no path.
    // The status can be dropped because TakeFile has already reported the failure.
    if (self && path) (void)self->TakeFile(*path);
  });
}

// Each failure returns before the fields are written, so the previous picture stays and no event
// is raised.
Status ImagePicker::TakeFile(const std::string& path) {
  Result<std::vector<uint8_t>> bytes = ReadFileBytes(path, kMaxPngFileBytes);
  // A read error is carried over into size, so the one test below covers both an unreadable file
  // and a bad header.
  Result<PngSize> size = bytes ? ReadPngSize(bytes.Value()) : Result<PngSize>(Error{bytes.ErrorMessage()});
  if (!size) {
    Notice(kNotLoaded + path);
    return Error{size.ErrorMessage()};
  }
  // Refused by the header: a huge picture is never decoded.
  if (size.Value().width > kMaxSide || size.Value().height > kMaxSide) {
    // Either side alone is enough to refuse: 1024x1024 passes, 1025x10 does not.
    Notice(kTooLarge);
    return Error{kTooLarge};
  }
  Result<Picture> picture = DecodePng(bytes.Value(), kMaxSide, kMaxSide);
  if (!picture) {
    Notice(kNotLoaded + path);
    return Error{picture.ErrorMessage()};
  }
  // The slider is read once, at the pick. At 100 pixels per unit a picture 200 texels wide spans
  // two units.
  const float pixelsPerUnit = slider ? slider->Value() : kDefaultPixelsPerUnit;
  localPicture = std::move(picture.Value());
  localSprite = Sprite::FromPicture(localPicture, Vec2(0.5f), pixelsPerUnit);
  // Comes last because subscribers read localSprite and localPicture during the call.
  OnImageChange.Raise();
  Log::Info("Is texture readable True");
  return Done{};
}

// Raises no event, so previews and the object keep what they show. The emptied localPicture is
// what makes AddGlowSettings::SetTexture ignore a picker that has been reset.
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
  // With no sprite in the picker, the image keeps what it showed.
  if (image && imagePicker && imagePicker->localSprite) image->sprite = imagePicker->localSprite;
}

// ---------------------------------------------------------------- textures

void Textures::OnStart() {
  selectedObject = Hub::selectedObject;
  Ref<Textures> self(this);
  if (mainImagePicker) mainImagePicker->OnImageChange.Subscribe(self, [self] { self->SetMainTexture(); });
  const bool living = Hub::objectMode == int(ObjectMode::Living);
  if (livingOnly) livingOnly->SetActive(living);
  // The two wound-layer pickers are connected for living objects only.
  if (!living) return;
  if (secondImagePicker)
    secondImagePicker->OnImageChange.Subscribe(self, [self] { self->SetSecondTexture(); });
  if (thirdImagePicker) thirdImagePicker->OnImageChange.Subscribe(self, [self] { self->SetThirdTexture(); });
}

void Textures::SetMainTexture() {
  SceneObject* object = Hub::selectedObject.Get();
  if (!object || !mainImagePicker) return;
  const Sprite& sprite = mainImagePicker->localSprite;
  PutMainPicture(*object, sprite, mainImagePicker->localPicture);
  // The icon takes the same sprite as the object, at the same pixels per unit.
  if (setIcon) Hub::iconSprite = sprite;
}

void Textures::SetPresetTexture(const Sprite& sprite) {
  // The tab host keeps selectedObject in step with the builder's selection; before its first
  // frame the builder's own is the one.
  SceneObject* object = selectedObject ? selectedObject.Get() : Hub::selectedObject.Get();
  if (!object || !sprite) return;
  // A preset comes as a sprite alone, but a limb's Pixel needs texels, so they are read back out
  // of it.
  const Picture texels = Pixel::SpriteToTexture(sprite);
  PutMainPicture(*object, sprite, texels);
  // The main picture's preview shows what the object now wears.
  if (mainImagePicker) {
    mainImagePicker->localSprite = sprite;
    mainImagePicker->localPicture = texels;
    // The preview is refreshed directly. Raising OnImageChange would run SetMainTexture, which
    // also replaces the mod's icon when setIcon is on. The IconPreview is looked for on the
    // picker's own object.
    if (auto* preview = mainImagePicker->Object().Get<IconPreview>()) preview->SetImage();
  }
}

// The renderer changes for every kind of object, a firearm's copy follows, and the wound model is
// touched for living objects alone. With empty texels a limb gets the new sprite but its Pixel
// data stays as it was.
void Textures::PutMainPicture(SceneObject& object, const Sprite& sprite, const Picture& texels) {
  if (auto* renderer = object.Get<SpriteRenderer>()) renderer->sprite = sprite;
  if (Hub::objectMode == int(ObjectMode::Firearm))
    if (SpriteRenderer* copy = FirearmPicture(object)) copy->sprite = sprite;
  if (Hub::objectMode != int(ObjectMode::Living)) return;
  auto* pixel = object.Get<Pixel>();
  if (!pixel || texels.Empty()) return;
  // The new picture is the limb's skin, the clean copy that eyes and the store go back to, and the
  // working copy that wounds and blinking paint on; the limb shows it at the sprite's scale.
  pixel->firstSprite = sprite;
  // A separate constant copy: painting on the editable picture created below leaves this one
  // unchanged.
  pixel->firstTexture = std::make_shared<const Picture>(texels);
  // The fraction is cut off, so 99.9 becomes 99.
  pixel->pixelsPerUnit = static_cast<int>(sprite.PixelsPerUnit());
  pixel->texture.value = EditablePicture::Create(texels);
  // Runs after all the fields above are set, so it works from the new picture and scale together.
  pixel->Apply();
}

void Textures::SetSecondTexture() {
  if (Hub::selectedObject && secondImagePicker)
    if (auto* pixel = Hub::selectedObject->Get<Pixel>()) {
      pixel->secondSprite = secondImagePicker->localSprite;
      // The texels are copied, so a later pick or reset in the picker does not change the limb's
      // layer.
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

// Stores the scale for limbs, cut to a whole number (64.8 gives 64). It neither rebuilds the
// sprite nor calls Apply.
void Textures::OnSliderValueChanged(float value) {
  if (Hub::objectMode != int(ObjectMode::Living) || !Hub::selectedObject) return;
  if (auto* pixel = Hub::selectedObject->Get<Pixel>()) pixel->pixelsPerUnit = static_cast<int>(value);
}

// Moves the slider to the sprite's current density without notifying, so opening the panel does
// not itself count as a change. Without a sprite the slider stays where it is.
void SetTexturePixelsPerUnit::OnStart() {
  if (!slider || !Hub::selectedObject) return;
  if (auto* renderer = Hub::selectedObject->Get<SpriteRenderer>(); renderer && renderer->sprite)
    slider->SetValueWithoutNotify(renderer->sprite.PixelsPerUnit());
}

// Builds a new sprite over the same slot and rectangle with another density, so no texels are
// copied. A 200-texel sprite spans two units at 100 pixels per unit and one unit at 200. The pivot
// becomes the centre whatever it was before.
void SetTexturePixelsPerUnit::Set() {
  if (!slider || !Hub::selectedObject) return;
  auto* renderer = Hub::selectedObject->Get<SpriteRenderer>();
  if (!renderer || !renderer->sprite || !renderer->sprite.Slot()) return;
  // This is a reference into the renderer, so the new sprite must be complete before the
  // assignment below overwrites it.
  const Sprite& old = renderer->sprite;
  Sprite resized = Sprite::FromSlot(old.SlotShared(), old.Rect(), Vec2(0.5f), slider->Value());
  renderer->sprite = resized;
  // The firearm's second picture gets the same sprite, or the two would differ in size.
  if (Hub::objectMode == int(ObjectMode::Firearm))
    if (SpriteRenderer* copy = FirearmPicture(*Hub::selectedObject)) copy->sprite = resized;
}

// ---------------------------------------------------------------- presets

void SpawnTextureButton::OnStart() {
  if (!textures || !defaultTextureButton) return;
  World& world = World::Get();
  for (const textureAdv& preset : textures->textures) {
    // A button is made for each preset even if it turns out to lack the sprite component, which
    // keeps child i matched to preset i as FindObject expects.
    Ref<SceneObject> button = world.Instantiate(defaultTextureButton.Root(), ObjectRef());
    button->name = preset.tag;
    auto* change = button->GetInChildren<ChangePreviewObjectSprite>(true);
    if (!change) continue;
    change->textures = textures;
    if (change->image) change->image->sprite = preset.sprite;
    Ref<ChangePreviewObjectSprite> changeRef(change);
    if (auto* press = button->GetInChildren<Button>(true))
      press->onClick.Subscribe(changeRef, [changeRef] { changeRef->Change(); });
  }
}

void ChangePreviewObjectSprite::Change() {
  // Applies whatever sprite the button's image holds at the press; the preset list is not
  // consulted again.
  if (textures && image) textures->SetPresetTexture(image->sprite);
}

void FindObjects::FindObject() {
  indexes.clear();
  if (!inputField || !textures || !container) return;
  std::string query = inputField->GetText();
  // Works byte by byte. The unsigned char parameter matters because passing a negative char to
  // tolower is undefined.
  std::transform(query.begin(), query.end(), query.begin(), [](unsigned char c) { return std::tolower(c); });
  const int count = container->ChildCount();
  // An empty query shows all the buttons and leaves indexes empty, so an empty indexes does not by
  // itself mean that nothing matched.
  if (query.empty()) {
    for (int i = 0; i < count; i++) container->Child(i).SetActive(true);
    return;
  }
  for (size_t i = 0; i < textures->textures.size(); i++)
    if (textures->textures[i].tag.find(query) != std::string::npos) indexes.push_back(int(i));
  for (int i = 0; i < count; i++) container->Child(i).SetActive(false);
  // Guards against there being fewer buttons than presets.
  for (int i : indexes)
    if (i < count) container->Child(i).SetActive(true);
}

void ImageScale::OnStart() {
  if (!rectTransform) rectTransform = Ref<RectTransform>(Get<RectTransform>());
  if (!image) image = Ref<Image>(Get<Image>());
}

// Recomputed each frame, so a new sprite or multiplier takes effect without a call.
void ImageScale::OnFrame() {
  if (!image || !rectTransform || !image->sprite) return;
  const RectInt rect = image->sprite.Rect();
  const Vec2 extent(float(rect.width), float(rect.height));
  const float length = glm::length(extent);
  // Stops a zero-sized rectangle from causing a division by zero; written this way it would also
  // reject a NaN.
  if (!(length > 0)) return;
  // A 300x400 sprite has length 500 and so factor (0.6, 0.8). With multiplier 700 that gives
  // 420x560 at 50 pixels per unit and 840x1120 at 100.
  factor = extent / length;
  constexpr float kGameDensity = 50;  // pixels per unit of the game's own pictures
  const Vec2 size = factor * multiplier * image->sprite.PixelsPerUnit() / kGameDensity;
  rectTransform->sizeDelta = size;
  // Inside a layout group the group places it: its wish is the same size.
  if (auto* layout = Get<LayoutElement>()) {
    layout->preferredWidth = layout->minWidth = size.x;
    layout->preferredHeight = layout->minHeight = size.y;
  }
}

// ---------------------------------------------------------------- blood colour

void SetHumanBloodColor::OnStart() {
  SceneObject* root = Hub::selectedObjectRoot.Get();
  // Takes the head from the first child of the whole body, not from the selected limb, so the
  // panel works whichever limb is being edited.
  if (root && root->ChildCount() > 0)
    if (Head* found = root->Child(0).Get<Head>()) head = Ref<Head>(found);
  if (swatch && head) swatch->color = head->color;
}

void SetHumanBloodColor::OpenColorPicker() {
  // Without a head there is no colour to start from, so the dialog stays closed.
  if (!head) return;
  OpenColorDialog(colorPickerObject, *this, head->color, [this](Color color) { GetColor(color); });
}

void SetHumanBloodColor::GetColor(Color color) {
  if (!head) return;
  head->color = color;
  if (swatch) swatch->color = color;
}

// ---------------------------------------------------------------- switches

void AddGlowSettings::OnStart() {
  if (Properties* properties = SelectedProperties()) {
    selectedProperties = Ref<Properties>(properties);
    // Set without notifying, so showing the stored state does not write it back.
    if (toggle && properties->canGlow) toggle->SetIsOnWithoutNotify(true);
  }
  Ref<AddGlowSettings> self(this);
  if (imagePicker) imagePicker->OnImageChange.Subscribe(self, [self] { self->SetTexture(); });
}

void AddGlowSettings::OnValueChanged() {
  if (selectedProperties && toggle) selectedProperties->canGlow = toggle->IsOn();
}

void AddGlowSettings::SetTexture() {
  // A picker without texels, as after a reset, leaves the current glow map in place.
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
  // The material is made on the first preview if there is none yet, and tested again afterwards in
  // case that produced nothing.
  if (!selectedProperties->thisMaterial) selectedProperties->SetMaterial();
  if (selectedProperties->thisMaterial) selectedProperties->thisMaterial->SetFloat(kIntensity, 1);
}

// Sets the intensity to 0 rather than to the value it had before the press. Without a material
// there is nothing to undo, so none is made here.
void GlowPreview::PreviewGlowUp() {
  if (selectedProperties && selectedProperties->thisMaterial)
    selectedProperties->thisMaterial->SetFloat(kIntensity, 0);
}

// Keeps the Properties found at the start, and OnValueChanged writes to that same component.
void CanBurn::OnStart() {
  if (Properties* properties = SelectedProperties()) {
    selectedProperties = Ref<Properties>(properties);
    if (toggle && properties->canBurn) toggle->SetIsOnWithoutNotify(true);
  }
}

void CanBurn::OnValueChanged() {
  if (selectedProperties && toggle) selectedProperties->canBurn = toggle->IsOn();
}

// Floating has no flag of its own here: the object's layer is the state, so the switch is worked
// out from it.
void CanFloat::OnStart() {
  if (!toggle || !Hub::selectedObject) return;
  const int layer = Hub::selectedObject->Layer();
  // Both floating layers count: a reopened living mod's limbs float on 6.
  toggle->SetIsOnWithoutNotify(layer == kFloatLayer || layer == kLivingFloatLayer);
}

void CanFloat::OnValueChanged() {
  // Switching on puts the object on layer 8, even a limb that came in on 6; switching off puts it
  // on layer 0.
  if (toggle && Hub::selectedObject)
    Hub::selectedObject->SetLayer(toggle->IsOn() ? kFloatLayer : kDefaultLayer);
}

}  // namespace kb
