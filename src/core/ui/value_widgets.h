// Value widgets: a slider paired with a text field showing the same number, and the button click.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kb {

class InputField;
class Slider;

// How numbers are written and read in fields: the general format (up to 7 significant digits)
// with the player's decimal separator.
struct NumberFormat {
  static inline char decimalSeparator = '.';
  static std::string Format(float value);
  // The whole text as a finite number (surrounding spaces allowed); none for anything else,
  // NaN and infinity included.
  static std::optional<float> Parse(std::string_view text);
};

// Writes a slider's value into a field, cut to its first 4 characters: 12.3456 shows as 12.3,
// 100.5 as "100." (its decimal point last).
class SliderToInputField : public Component {
 public:
  static constexpr size_t kShownCharacters = 4;
  Ref<Slider> slider;
  Ref<InputField> inputField;
  bool applyOnStart = true;

  void OnStart() override;
  void Apply();
  // A value that is not a finite number is refused with a warning.
  void Apply(float value);
};

// Reads a typed number into a slider, clamped to [minMax.x, minMax.y], and writes the clamped
// number back to the field in full. A text that is not a number changes nothing.
class InputFieldToSlider : public Component {
 public:
  Ref<InputField> inputField;
  Ref<Slider> slider;
  Vec2 minMax{0, 1};
  bool applyOnStart = true;

  void OnStart() override;
  void Apply();
};

// Plays the shared UI click (GlobalSetting::UISoundSource's own clip) once, over whatever it plays.
class UIButtonSound : public Component {
 public:
  void Play() { PlayClick(); }
  // The same for code that has no button sound of its own (pop-ups, dialogs). Nothing without a
  // UI sound source.
  static void PlayClick();
};

}  // namespace kb
