// The look of the object being built: its main picture (picked from the player's files), for a
// living limb the two wound layers, the pixels per unit, the mod's icon, the glow map with its
// switch and a hold-to-preview, and the burn and float switches. Each panel reads the selection
// before its first frame and writes straight into the object.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/render/picture.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/storage/result.h"
#include "platform/ui/event_system.h"

namespace kb {

class Image;
class Properties;
class ShowDebugText;
class Slider;
class Toggle;

// One picture button. The scene gives it a way to ask the player for a file (a path, or none when
// the pick was cancelled).
class ImagePicker : public Component {
 public:
  using ImageChangeDelegate = Event<>;
  using PickDone = std::function<void(std::optional<std::string>)>;
  static constexpr int kMaxSide = 1024;  // texels
  static constexpr float kDefaultPixelsPerUnit = 100;
  static constexpr const char* kTooLarge = "Max texture size is 1024x1024";
  static constexpr const char* kNotLoaded = "Couldn't load texture from ";

  Sprite localSprite;        // the current picture; the placeholder until a pick
  Sprite placeHolderSprite;  // localSprite before the first frame
  Ref<ShowDebugText> showDebug;
  ImageChangeDelegate OnImageChange;
  Ref<Slider> slider;  // pixels per unit, or none
  std::function<void(PickDone)> openPicker;
  Picture localPicture;  // the texels of localSprite after a pick

  void OnStart() override;
  void ShowMediaPicker();
  void ResetSprite();
  // Takes the PNG file at `path`: refused by its header when larger than 1024 texels a side.
  Status TakeFile(const std::string& path);

 private:
  void Notice(const std::string& text);
};

// Shows its picker's picture.
class IconPreview : public Component {
 public:
  Ref<ImagePicker> imagePicker;
  Ref<Image> image;

  void OnStart() override;
  void SetImage();
};

class Textures : public Component {
 public:
  Ref<SceneObject> selectedObject;  // kept by the tab host
  Ref<ImagePicker> mainImagePicker;
  Ref<ImagePicker> secondImagePicker;
  Ref<ImagePicker> thirdImagePicker;
  bool setIcon = true;          // the main picture is also the mod's icon
  Ref<SceneObject> livingOnly;  // the wound-layer pickers: hidden for other kinds of object

  void OnStart() override;
  void SetMainTexture();
  void SetSecondTexture();
  void SetThirdTexture();
  void OnSliderValueChanged(float value);
};

// The sprite's pixels per unit, from its slider.
class SetTexturePixelsPerUnit : public Component {
 public:
  Ref<Slider> slider;

  void OnStart() override;
  void Set();
};

class AddGlowSettings : public Component {
 public:
  Ref<Toggle> toggle;
  Ref<ImagePicker> imagePicker;
  Ref<Properties> selectedProperties;

  void OnStart() override;
  void OnValueChanged();
  void SetTexture();
};

// On the hold-to-preview button: the object glows fully while the button is held.
class GlowPreview : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  static constexpr const char* kIntensity = "_Intensivity";
  Ref<Properties> selectedProperties;

  void OnStart() override;
  void PreviewGlowDown();
  void PreviewGlowUp();
  void OnPointerDown(const PointerEvent&) override { PreviewGlowDown(); }
  void OnPointerUp(const PointerEvent&) override { PreviewGlowUp(); }
};

class CanBurn : public Component {
 public:
  Ref<Toggle> toggle;
  Ref<Properties> selectedProperties;

  void OnStart() override;
  void OnValueChanged();
};

class CanFloat : public Component {
 public:
  static constexpr int kFloatLayer = 8;
  static constexpr int kLivingFloatLayer = 6;  // the loader's floating limbs
  static constexpr int kDefaultLayer = 0;
  Ref<Toggle> toggle;

  void OnStart() override;
  void OnValueChanged();
};

}  // namespace kb
