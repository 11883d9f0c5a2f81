#include "modbuilder/input_check.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "core/ui/value_widgets.h"
#include "platform/scene/scene_object.h"
#include "platform/services/expression_evaluator.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace kb {

namespace {

constexpr const char* kFailedNumber = "0";

// The evaluated number read back in the field's mode. A whole-number field takes the result as
// printed to 15 significant digits, so 12345678 stays whole where the field's own 7-digit format
// would print 1.234568e+07, and 0.1*30 is 3; a fraction or a number past the whole-number range
// is refused, as the player's own typing of it would be.
std::optional<float> ReadBack(double value, bool isDecimal) {
  if (isDecimal) return NumberFormat::Parse(NumberFormat::Format(static_cast<float>(value)));
  const std::string shown = fmt::format("{:.15g}", value);
  int whole = 0;
  const char* end = shown.data() + shown.size();
  auto [stop, error] = std::from_chars(shown.data(), end, whole);
  if (error != std::errc() || stop != end) return std::nullopt;
  return static_cast<float>(whole);
}

// The field shows numbers with the player's decimal separator; the arithmetic reads points.
std::string WithDecimalPoints(std::string_view text) {
  std::string points(text);
  if (NumberFormat::decimalSeparator != '.')
    std::replace(points.begin(), points.end(), NumberFormat::decimalSeparator, '.');
  return points;
}

}  // namespace

std::string ShownNumber(float value) {
  constexpr int kSignificantDigits = 7;
  std::string text = fmt::format("{:.{}g}", value, kSignificantDigits);
  const size_t exponentAt = text.find('e');
  if (exponentAt != std::string::npos) {
    // The general format's own rounding, written out in full.
    const int exponent = std::stoi(text.substr(exponentAt + 1));
    const double rounded = std::stod(text);
    const int decimals = std::max(0, kSignificantDigits - 1 - exponent);
    text = fmt::format("{:.{}f}", rounded, decimals);
    if (decimals > 0) {
      text.erase(text.find_last_not_of('0') + 1);
      if (text.back() == '.') text.pop_back();
    }
  }
  std::replace(text.begin(), text.end(), '.', NumberFormat::decimalSeparator);
  return text;
}

std::string InputCheck::Checked(std::string_view text, Vec2 limits, bool isDecimal) {
  Result<double> evaluated = ExpressionEvaluator::Evaluate(WithDecimalPoints(text));
  if (!evaluated) return kFailedNumber;
  std::optional<float> value = ReadBack(evaluated.Value(), isDecimal);
  if (!value) return kFailedNumber;
  if (*value < limits.x)
    *value = limits.x;
  else if (*value > limits.y)
    *value = limits.y;
  return ShownNumber(*value);
}

void InputCheck::Check() {
  if (!inputField) return;
  inputField->SetTextWithoutNotify(Checked(inputField->GetText(), limits, isDecimal));
  onCheckEvent.Raise(inputField->GetText());
}

std::string InputFieldFoolTest::Filtered(std::string_view text) {
  std::string kept;
  for (char c : text) {
    const bool allowed =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ';
    if (allowed && kept.size() < kMaxLength) kept += c;
  }
  return kept;
}

void InputFieldFoolTest::OnStart() {
  if (!inputField) inputField = Ref<InputField>(Object().Get<InputField>());
}

void InputFieldFoolTest::Set() {
  if (!inputField) return;
  const std::string kept = Filtered(inputField->GetText());
  if (kept != inputField->GetText()) inputField->SetTextWithoutNotify(kept);
}

void InputFieldFoolTest::EndSet() {
  if (!inputField) return;
  std::string kept = Filtered(inputField->GetText());
  if (kept.empty()) kept = Filtered(defaultText);
  if (kept != inputField->GetText()) inputField->SetTextWithoutNotify(kept);
}

std::string TextApplier::Shown(float value) {
  // Halves to even, as the label has always rounded: 0.125 shows 0.12, 0.135 shows 0.14.
  const double hundredths = std::nearbyint(static_cast<double>(value) * 100.0);
  return ShownNumber(static_cast<float>(hundredths / 100.0));
}

void TextApplier::OnStart() {
  if (!textLabel) textLabel = Ref<Text>(Object().Get<Text>());
}

void TextApplier::OnFrame() {
  if (slider) SetValue(slider->Value());
}

void TextApplier::SetValue(float value) {
  if (textLabel) textLabel->text = Shown(value);
}

void ApplyRichText::OnStart() {
  if (!thisText) thisText = Ref<Text>(Object().Get<Text>());
  Apply();
}

void ApplyRichText::OnFrame() {
  if (thisText && thisRichText && thisRichText->text != thisText->text) Apply();
}

void ApplyRichText::Apply() {
  if (thisText && thisRichText) thisRichText->text = thisText->text;
}

}  // namespace kb
