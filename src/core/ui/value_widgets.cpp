/*
 * Turns numbers into text and back, and carries them between sliders and text fields. Both
 * directions go through NumberFormat and its shared decimalSeparator, so the two widgets agree on
 * how a number is written. The slider side shortens what it shows, while the field side parses,
 * clamps and then updates both widgets.
 */
#include "core/ui/value_widgets.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "core/global_setting.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/log.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"

namespace kb {

namespace {

// Seven digits hide the rounding error of a float: 0.1f prints as 0.1, where nine digits would
// give 0.100000001.
constexpr int kSignificantDigits = 7;

std::string_view Trim(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string NumberFormat::Format(float value) {
  std::string text = fmt::format("{:.{}g}", value, kSignificantDigits);
  std::replace(text.begin(), text.end(), '.', decimalSeparator);
  return text;
}

std::optional<float> NumberFormat::Parse(std::string_view text) {
  std::string s(Trim(text));
  // from_chars accepts a leading minus but not a plus, so a plus is dropped first; a plus alone
  // leaves an empty text, which is refused.
  if (!s.empty() && s.front() == '+') s.erase(0, 1);
  if (s.empty()) return std::nullopt;
  // Only the player's separator counts: with a comma, "0.5" is not a number.
  if (decimalSeparator != '.') {
    if (s.find('.') != std::string::npos) return std::nullopt;
    std::replace(s.begin(), s.end(), decimalSeparator, '.');
  }
  // Words such as "nan" and "inf" parse as numbers below, but are not numbers a player types.
  if (std::any_of(s.begin(), s.end(),
                  [](char c) { return std::isalpha(static_cast<unsigned char>(c)) && c != 'e' && c != 'E'; }))
    return std::nullopt;
  float value = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars stops at the first character that does not fit: "1.2.3" ends after 1.2 and "1e"
  // after 1, and the end test refuses both. A number too large for a float, such as "1e99", comes
  // back as an error.
  if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// ---- slider to field ----

void SliderToInputField::OnStart() {
  if (applyOnStart) Apply();
}

void SliderToInputField::Apply() {
  if (slider) Apply(slider->Value());
}

void SliderToInputField::Apply(float value) {
  if (!std::isfinite(value)) {
    Log::Warningf("SliderToInputField on {}: refused a value that is not a number", Object().name);
    return;
  }
  std::string text = NumberFormat::Format(value);
  if (text.size() > kShownCharacters) text.resize(kShownCharacters);
  if (inputField) inputField->SetText(text);
}

// ---- field to slider ----

void InputFieldToSlider::OnStart() {
  if (applyOnStart) Apply();
}

void InputFieldToSlider::Apply() {
  if (!inputField) return;
  std::optional<float> typed = NumberFormat::Parse(inputField->GetText());
  if (!typed) return;
  // The two limits may be set in either order; std::clamp requires the lower one first.
  float low = std::min(minMax.x, minMax.y), high = std::max(minMax.x, minMax.y);
  if (!std::isfinite(low) || !std::isfinite(high)) {
    Log::Warningf("InputFieldToSlider on {}: its range is not finite", Object().name);
    return;
  }
  // With limits 0 and 1, a typed 1.5 becomes 1 in both the field and the slider.
  float value = std::clamp(*typed, low, high);
  inputField->SetText(NumberFormat::Format(value));
  if (slider) slider->SetValue(value);
}

// ---- click ----

void UIButtonSound::PlayClick() {
  if (AudioSource* source = GlobalSetting::UISoundSource.Get()) source->PlayOneShot(source->clip);
}

}  // namespace kb
