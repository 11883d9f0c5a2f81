// Builders for the interface's value controls, in the one theme: a toggle with its label, a
// slider showing its value, text and number fields, a drop-down and a colour picker. Like the
// other builders they add to `parent`'s layout group and return the control a caller changes next;
// the object each makes carries `name`, which is how tests and tools find it.
//
//   ui::Toggle(window.body, "Sound", settings.sound, [](bool on) { ... });
//   ui::Slider(window.body, "Volume", {.min = 0, .max = 100, .value = 80, .wholeNumbers = true}, ...);
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/ref.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace kb::ui {

// A box with a check mark and its label, side by side; a tap anywhere on the row flips it.
kb::Toggle& Toggle(Ref<SceneObject> parent, std::string label, bool on,
                   std::function<void(bool)> onChange = {});

struct SliderRange {
  float min = 0, max = 1, value = 0;
  bool wholeNumbers = false;
  int decimals = 2;  // shown in the value label (0 with whole numbers)
};
// The label, the track (taking the row's spare width) and the value as text at the right.
kb::Slider& Slider(Ref<SceneObject> parent, std::string label, SliderRange range,
                   std::function<void(float)> onChange = {});

// A framed one-line text field showing `placeholder` while empty; `onEndEdit` gets the text when
// the edit ends.
InputField& TextField(Ref<SceneObject> parent, std::string name, std::string text,
                      std::string placeholder = {}, std::function<void(const std::string&)> onEndEdit = {});

// Keeps a number field's value: the typed text is worked out as arithmetic when the edit ends and
// shown again as the number; text that is no number, or a result that is not finite, is refused
// and the last good value comes back. Values are clamped to [min, max].
class NumberField : public Component {
 public:
  // Raised with the new value when an edit or SetValue changes it; never by the silent setter.
  Event<double> onValueChanged;
  Ref<InputField> field;
  double min = -1e9, max = 1e9;
  int decimals = 3;  // most digits shown after the point; trailing zeros are dropped

  double Value() const { return value_; }
  // NaN and infinity are refused with a warning.
  void SetValue(double v) { Set(v, true); }
  void SetValueWithoutNotify(double v) { Set(v, false); }
  // The edit's end: works out `text` and takes it, or shows the last value again.
  void TakeText(const std::string& text);
  // The value as the field shows it.
  std::string Format(double v) const;

 private:
  void Set(double v, bool notify);
  double value_ = 0;
};
NumberField& NumberInput(Ref<SceneObject> parent, std::string name, double value,
                         std::function<void(double)> onChange = {});

// Shows the chosen option; a tap opens the list of all of them below it (above when no room).
kb::Dropdown& Dropdown(Ref<SceneObject> parent, std::string name, std::vector<std::string> options, int value,
                       std::function<void(int)> onChange = {});

// The saturation and value square, the hue bar and a preview (together `size` canvas units), with
// the colour's hex code beside.
kb::ColorPicker& ColorPicker(Ref<SceneObject> parent, std::string name, Color color,
                             std::function<void(Color)> onChange = {}, Vec2 size = {520, 260});
// "#rrggbb" of a colour's components, each clamped to 0..1.
std::string HexCode(Color color);

}  // namespace kb::ui
