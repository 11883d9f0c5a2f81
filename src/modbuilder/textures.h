// The look of the object being built: its main picture (picked from the player's files or from a
// row of preset pictures with a search field), for a living limb the two wound layers, the pixels
// per unit, the mod's icon, the glow map with its switch and a hold-to-preview, a living object's
// blood colour, and the burn and float switches. Each panel reads the selection before its first
// frame and writes straight into the object.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/picture.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/world.h"
#include "platform/storage/result.h"
#include "platform/ui/event_system.h"

namespace kb {

class Head;
class Image;
class InputField;
class Properties;
class RectTransform;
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

// One preset picture and the text a search finds it by.
struct textureAdv {
  std::string tag;  // lower case: the search lower-cases its query
  Sprite sprite;
};

class Textures : public Component {
 public:
  std::vector<textureAdv> textures;  // the presets, in button order
  Ref<SceneObject> selectedObject;   // kept by the tab host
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
  // A preset goes where a picked main picture goes: the renderer, a firearm's picture child and a
  // limb's wound model (not the icon).
  void SetPresetTexture(const Sprite& sprite);

 private:
  void PutMainPicture(SceneObject& object, const Sprite& sprite, const Picture& texels);
};

// Builds one button per preset under its own object: preset i is child i.
class SpawnTextureButton : public Component {
 public:
  Template defaultTextureButton;  // carries a ChangePreviewObjectSprite whose image shows the preset
  Ref<Textures> textures;

  void OnStart() override;
};

// On each preset button.
class ChangePreviewObjectSprite : public Component {
 public:
  Ref<Image> image;  // shows the preset
  Ref<Textures> textures;

  void Change();
};

// The preset search: shows the buttons whose tag holds the query.
class FindObjects : public Component {
 public:
  Ref<InputField> inputField;
  Ref<Textures> textures;
  Ref<SceneObject> container;  // the preset buttons, in preset order
  std::vector<int> indexes;    // the presets the last search found

  void FindObject();
};

// Sizes a preview image to its sprite's shape: the sprite's width and height normalised to length
// 1, times multiplier, times its pixels per unit over 50 (the game's own density).
class ImageScale : public Component {
 public:
  Vec2 factor{1, 1};
  float multiplier = 700;
  Ref<RectTransform> rectTransform;
  Ref<Image> image;

  void OnStart() override;
  void OnFrame() override;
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

// The blood colour of a living object, through the colour dialog.
class SetHumanBloodColor : public Component {
 public:
  Template colorPickerObject;  // the colour dialog
  Ref<Head> head;
  Ref<Image> swatch;  // shows the colour, or none

  void OnStart() override;
  void OpenColorPicker();
  void GetColor(Color color);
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
