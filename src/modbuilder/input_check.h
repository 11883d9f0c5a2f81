// Small behaviours of the builder's fields and labels: a number field that takes arithmetic and
// keeps to limits, a file-name filter, a slider's value label and a label that mirrors another.
#pragma once

#include <string>
#include <string_view>

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/ref.h"

namespace kb {

class InputField;
class Slider;
class Text;

// How builder fields show a number: up to 7 significant digits with the player's decimal
// separator, and never an exponent, so that what a field shows its arithmetic reads back
// (1e+07 shows as 10000000, 1.5e-05 as 0.000015).
std::string ShownNumber(float value);

// A number field: Check (bound to the end of its edit) evaluates the text as arithmetic ("2*3",
// "-(1+2)"), clamps it: below limits.x it becomes limits.x, else above limits.y it becomes limits.y and
// writes the value back as ShownNumber does. Text that is no expression, or a fraction in whole-number
// mode, becomes "0" without the limits. onCheckEvent always hears the final text, so listeners
// read the field's number from it. The field must accept operators: ContentType::Standard.
class InputCheck : public Component {
 public:
  Event<std::string> onCheckEvent;
  Ref<InputField> inputField;
  Vec2 limits{0, 1};
  bool isDecimal = true;

  void Check();
  // The field's text for a typed text: what Check writes.
  static std::string Checked(std::string_view text, Vec2 limits, bool isDecimal);
};

// A file-name field: keeps only ASCII letters, digits and spaces, at most kMaxLength of them;
// ending the edit on nothing writes defaultText. Set is bound to each change, EndSet to the end.
class InputFieldFoolTest : public Component {
 public:
  static constexpr size_t kMaxLength = 20;
  std::string defaultText = "Untitled";
  Ref<InputField> inputField;

  void OnStart() override;
  void Set();
  void EndSet();
  static std::string Filtered(std::string_view text);
};

// A slider's value label: the value to two decimals, halves to even (0.125 shows 0.12).
class TextApplier : public Component {
 public:
  Ref<Text> textLabel;
  Ref<Slider> slider;

  void OnStart() override;
  void OnFrame() override;
  void SetValue(float value);
  static std::string Shown(float value);
};

// Copies a plain label's text into a second label each frame they differ; the second label is
// the one drawn with styling, so a change to it alone is undone.
class ApplyRichText : public Component {
 public:
  Ref<Text> thisRichText;
  Ref<Text> thisText;

  void OnStart() override;
  void OnFrame() override;
  void Apply();
};

}  // namespace kb
