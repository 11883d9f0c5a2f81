// A colour picker: a saturation/value square, a hue bar beside it and a preview of the colour.
// Fingers pick by pressing and dragging on the square or the bar. The square and bar pictures are
// made in code, at the pixel size they are drawn, so they stay smooth at any size and on any screen.
#pragma once

#include <memory>

#include "platform/math/color.h"
#include "platform/scene/event.h"
#include "platform/scene/ref.h"
#include "platform/ui/event_system.h"

namespace kb {

class EditablePicture;
class Image;
class RectTransform;

class ColorPicker : public Component {
 public:
  // Raised when a finger changes the colour; never by SetColor.
  Event<Color> onColorChanged;

  // Set by CreateColorPicker; a hand-built picker fills them in itself.
  Ref<Image> saturationValueImage;
  Ref<Image> hueImage;
  Ref<Image> preview;                        // optional
  Ref<RectTransform> saturationValueMarker;  // optional: anchored at (saturation, value)
  Ref<RectTransform> hueMarker;              // optional: anchored at the hue's height

  Color GetColor() const;
  // Silent. Components are clamped to 0..1; a non-finite colour is refused with a warning. Black
  // and greys keep the hue (and black the saturation) the picker had, so the bar stays put.
  void SetColor(Color color);
  // Hue, saturation and value, each 0..1.
  float Hue() const { return hue_; }
  float Saturation() const { return saturation_; }
  float Value() const { return value_; }

  // Fractions of the square (x saturation, y value) and of the bar (hue, bottom to top), as a
  // finger picks them; values are clamped to 0..1. They raise onColorChanged when the colour changes.
  void PickSaturationValue(Vec2 fraction);
  void PickHue(float fraction);

  void OnLateFrame() override;

 private:
  struct Pictures {
    std::shared_ptr<EditablePicture> square, bar;
    float squareHue = -1;  // the hue the square was painted for
  };
  void Picked(float hue, float saturation, float value);
  void ShowColor();
  void PaintSquare(glm::ivec2 pixels);
  void PaintBar(glm::ivec2 pixels);
  float hue_ = 0, saturation_ = 0, value_ = 1, alpha_ = 1;
  ResetOnCopy<Pictures> pictures_;
};

// The square or bar of a picker: turns presses and drags of any finger into picks.
class ColorPickerArea : public Component, public PointerDownHandler, public DragHandler {
 public:
  enum class Kind { SaturationValue, Hue };
  Kind kind = Kind::SaturationValue;
  Ref<ColorPicker> picker;

  void OnPointerDown(const PointerEvent& e) override { Pick(e.position); }
  void OnDrag(const PointerEvent& e) override { Pick(e.position); }

 private:
  void Pick(Vec2 screenPoint);
};

// A picker of `size` canvas units under `parent`: the square on the left, then the bar, then the
// preview, showing `color`.
ColorPicker& CreateColorPicker(std::string name, Ref<SceneObject> parent, Vec2 size,
                               Color color = Color::White());

}  // namespace kb
