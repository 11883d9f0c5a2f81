// The effect chooser: a window that steps through a list of particle-effect templates, plays the
// selected one over and over in a small preview seen by its own camera, lets the player pick a
// colour and reports the choice; and the chooser field that sits in a builder panel, keeps the
// current choice and opens the window on it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/world.h"

namespace kb {

class Camera;
class ColorPickerDialog;
class Image;
class RawImage;
class RenderTexture;
class Slider;
class Text;

// The chooser window. Entry 0 of `effects` is always the no-effect entry, whatever it holds: it is
// never previewed and shows `noEffectsText` instead.
class EffectSelect : public Component {
 public:
  using EffectDelegate = Event<Template, Color>;
  // Seconds between the starts of two preview instances, at least: a one-shot effect repeats.
  static constexpr float kRepeatDelay = 0.5f;
  // Where the first window's preview plays, world units: far from anything the builder shows.
  static constexpr float kPreviewStageX = -5000, kPreviewStageY = 5000;
  static constexpr float kPreviewStageSpacing = 100;  // between the stages of open windows
  static constexpr const char* kNoEffectName = "No effect";

  EffectDelegate OnApply;              // the selected entry (none for entry 0) and the colour
  std::vector<Template> effects;       // the choices; entry 0 is the no-effect entry
  Ref<SceneObject> noEffectsText;      // shown while entry 0 is selected
  Template colorPickerObject;          // the colour dialog
  Ref<SceneObject> effectTransform;    // preview instances are made under it
  Ref<Camera> previewCamera;           // looks at effectTransform; enabled once it has its picture
  Ref<Slider> slider;                  // the preview camera's orthographic size
  Ref<Image> previewColor;             // the swatch
  Color color = Color::White();        // the colour being chosen
  Ref<ColorPickerDialog> colorPicker;  // the colour dialog last opened
  Ref<SceneObject> thisEffect;         // the preview instance playing now, or none
  float ticker = 0;                    // seconds, scaled, before the next instance may start
  int index = 0;                       // the selected entry of `effects`

  // Shown parts beside the preview: where the camera's picture is drawn, the effect's name and
  // its place in the list ("2 of 5").
  Ref<RawImage> previewImage;
  Ref<Text> effectName;
  Ref<Text> effectCount;
  Vec2 previewPixels{512, 300};  // the size of the picture the preview camera draws

  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  // Selects the first entry equal to `effect`; 0 when none is (the no-effect entry).
  void FindEffectIndex(const Template& effect);
  void NextEffect();
  void PreviousEffect();
  // Ends the preview instance, so the next one shows the newly selected entry.
  void ChangeEffect();
  void ChangeCameraSize();
  // Opens the colour dialog on `color` under the builder's screen canvas; a dialog already open
  // is left as it is.
  void OpenColorPicker();
  void GetColor(Color pickerColor);
  // Reports the selected entry (none for entry 0) and the colour. The window stays open.
  void Apply();

  // The selected entry as reported: none for the no-effect entry.
  Template SelectedEffect() const;
  // A template's name as the player reads it; kNoEffectName for none.
  static std::string EffectName(const Template& effect);

 private:
  void ShowSelection();
  void PlacePreviewStage();
  std::shared_ptr<RenderTexture> target_;  // this window's own: clones of one template share none
  Ref<SceneObject> previewStage_;          // the camera and the effect point, out in the world
  int stage_ = -1;                         // the spot it plays on, or -1
};

// A chooser field of a panel: keeps the chosen effect and colour, opens one window at a time on
// them and tells the panel when a new choice arrives.
class EffectSelectorSettings : public Component {
 public:
  using effectApplyDelegate = Event<>;

  Template effectSelect;               // the chooser window
  Template selectedEffect;             // the chosen effect, or none
  std::vector<Template> effects;       // the choices this field offers
  Color effectColor = Color::White();  // the chosen colour
  effectApplyDelegate onEffectApply;   // raised after a choice arrived
  Ref<SceneObject> loaclEffectSelect;  // the window this field opened, while it exists

  // Opens the window, whose entry 0 is "no effect" followed by `effects`, on the current choice.
  // Nothing while the field's window is still open.
  void OpenEffectSelect();
  void GetEffect(Template effect, Color color);
};

// Opens a chooser window from `windowTemplate` for `owner` (what hears its choice) under the
// builder's screen canvas, or the nearest canvas above the owner: its choice reaches
// `onChoice`, and it opens on `choice` in `color`. `window` holds it while it is open. Nothing,
// with a warning that names `who`, where it cannot open.
EffectSelect* OpenEffectWindow(Component& owner, const Template& windowTemplate, const char* who,
                               Ref<SceneObject>& window);
void ShowEffectChoice(EffectSelect& select, Component& owner, const Template& choice, Color color,
                      std::function<void(Template, Color)> onChoice);

}  // namespace kb
