// Colour widgets: the colour dialog that pops up around a picking control, and the RGB editor
// (three sliders, a preview, a hex field and a colour wheel) that keep one colour in step.
#pragma once

#include <memory>
#include <string>

#include "core/ui/scaling_window.h"
#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/render/material.h"
#include "platform/render/picture.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/ref.h"
#include "platform/ui/event_system.h"

namespace kb {

class ColorPicker;
class Image;
class InputField;
class RectTransform;
class Slider;
class ColorToHex;

// The colour dialog. It scales in around its picking control, reports the colour through onApply
// and scales out, removing itself. It reads the colour from its image's material ("_Color1"),
// which the control keeps at the colour being picked.
//
// (The engine's picking control already has the name ColorPicker; the dialog is named for what it is.)
class ColorPickerDialog : public ScalingWindow {
 public:
  using ApplyDelegate = Event<Color>;
  static constexpr const char* kColorParameter = "_Color1";

  ApplyDelegate onApply;
  Ref<Image> image;        // scene: its material carries the picked colour
  Material colorMaterial;  // that material, taken before the first frame
  // The picking control whose colour the dialog keeps in "_Color1" every frame; optional, for a
  // control that writes the material itself.
  Ref<ColorPicker> control;
  Color color;
  Vec3 openScale{2.8f, 2.8f, 1};

  void OnStart() override;
  void OnFrame() override;
  // Raises onApply with the colour and closes. A dialog already closing neither applies nor closes
  // again, so one answer reaches the caller once.
  void Apply();
  // Ignored while closing: the click plays once.
  void Close();
  // The caller's starting colour, shown by the control and the material at once.
  void SetColor(Color initial);

 private:
  void ReadColor();
};

// Three sliders over 0..255 make the preview image's colour.
class ColorPreview : public Component {
 public:
  static constexpr float kChannelMax = 255;
  Ref<Slider> redSlider, greenSlider, blueSlider;
  Vec3 color{0};     // red, green, blue on 0..255
  Ref<Image> image;  // its own, found

  void OnStart() override;
  void OnFrame() override;
};

// Shows the preview's colour as six upper-case hexadecimal digits, and moves the sliders to it.
class ColorToHex : public Component {
 public:
  static constexpr float kChangeDistance = 0.00001f;
  Ref<ColorPreview> colorPreview;
  Ref<InputField> inputField;
  std::string colorHex;
  Vec3 lastColor{-1};  // never a colour: the first frame writes the field

  void OnFrame() override;
  void ChangeColor();
  // Each channel cut towards zero to a whole number in 0..255, two digits each: FF8000.
  static std::string Hex(Vec3 color);
};

// Reads typed digits back into the colour: letters past F become F, marks below '0' become 0,
// the few marks between '9' and 'A' are dropped, and short texts are padded with 0.
class HexToColor : public Component {
 public:
  Ref<ColorPreview> colorPreview;
  Ref<ColorToHex> colorToHex;
  Ref<InputField> inputField;
  Vec3 color{0};

  void Apply();
  // The repaired text, at least six digits (longer texts are not cut).
  static std::string Repair(std::string_view typed);
};

// Picks the colour under the finger from a colour-wheel image. The wheel's picture is centred on
// the rectangle's pivot; picks outside it clamp to its edge pixels.
class GetPointerColor : public Component, public PointerDownHandler, public DragHandler {
 public:
  Ref<ColorPreview> colorPreview;
  Ref<ColorToHex> colorToHex;
  Ref<RectTransform> rectTransform;    // its own, found
  std::shared_ptr<const Picture> tex;  // the wheel's pixels, set with its sprite
  Vec2 hitPos{0};                      // the last picture pixel picked

  void OnStart() override;
  void OnPointerDown(const PointerEvent& e) override { GetColor(e.position); }
  void OnDrag(const PointerEvent& e) override { GetColor(e.position); }
  void GetColor(Vec2 screenPoint);
  // The picture pixel under a point of the rectangle (pivot at the origin), inside the picture.
  static Vec2 PixelAt(Vec2 local, Vec2 rectSize, const Picture& picture);
};

}  // namespace kb
