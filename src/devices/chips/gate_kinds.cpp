/*
 * Reads a constant's text into typed data, passes it to the gate's output, and turns typed data
 * back into text for display. An edit goes from the input field through OnEdit, to the twin first,
 * then through ApplyText and Infer, which leave the type on the output pin. DisplayGate later
 * picks its format by that pin type, so type and data have to be kept in step.
 */
#include "devices/chips/gate_kinds.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "devices/chips/global_vs_editor.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace kb {

namespace {

constexpr int kSignificantDigits = 7;
constexpr int kVectorParts = 3;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Empty parts are kept: "1,,3" gives three parts with an empty middle one, and an empty text gives
// one empty part.
std::vector<std::string_view> SplitAtCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t from = 0;
  while (true) {
    const size_t comma = text.find(',', from);
    parts.push_back(
        text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
    if (comma == std::string_view::npos) return parts;
    from = comma + 1;
  }
}

}  // namespace

std::optional<float> ParseDotNumber(std::string_view text) {
  std::string_view s = Trim(text);
  // std::from_chars does not accept a leading plus sign, so it is dropped first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  for (char c : s)  // "nan" and "inf" parse below, but are not numbers a player types
    if (std::isalpha(static_cast<unsigned char>(c)) && c != 'e' && c != 'E') return std::nullopt;
  float value = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text has to be used up: "1 2" stops after the 1 and is refused, as is a number too
  // large for a float, such as "1e99".
  if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string FormatDotNumber(float value) {
  // 0.1 prints as "0.1", while 12345678 needs more than seven digits and prints as "1.234568e+07".
  return fmt::format("{:.{}g}", value, kSignificantDigits);
}

// ---- constant ----

outputType ConstantGate::Infer(std::string_view text, GateData& data) {
  std::vector<std::string_view> parts = SplitAtCommas(text);
  // "1, 2.5, -3" becomes a vector, since each part is trimmed. "1,2" has two parts, fails as a
  // single number as well, and stays text.
  if (parts.size() == kVectorParts) {
    // Filled apart from `data`, so a bad third part leaves no half-read vector behind.
    Vec3 vector(0);
    for (int axis = 0; axis < kVectorParts; ++axis) {
      std::optional<float> part = ParseDotNumber(parts[axis]);
      if (!part) {
        data.text = std::string(text);
        return outputType::text;
      }
      vector[axis] = *part;
    }
    data.vector = vector;
    return outputType::vector;
  }
  if (std::optional<float> number = ParseDotNumber(text)) {
    data.value = *number;
    return outputType::value;
  }
  data.text = std::string(text);
  return outputType::text;
}

void ConstantGate::ApplyText() {
  // Starts from a fresh value, so a constant changed from vector to text keeps nothing of the
  // vector.
  gateData = GateData();
  outputType type = outputType::value;
  if (InputField* field = inputField.Get()) {
    // Set without notifying, so that filling in the zero does not raise another edit.
    if (field->GetText().empty()) field->SetTextWithoutNotify("0");
    type = Infer(field->GetText(), gateData);
  }
  if (outputs.empty() || !outputs[0]) return;
  GateOutput& output = *outputs[0];
  output.localOutputType = type;
  // The type's number is the index of its icon, so the order of typeSprite has to follow the
  // outputType enum.
  const auto icon = static_cast<size_t>(type);
  if (Image* image = output.icon.Get(); image && icon < GlobalVSEditor::typeSprite.size())
    image->sprite = GlobalVSEditor::typeSprite[icon];
}

void ConstantGate::OnEdit() {
  // On a twin connectedScript is empty and the cast gives null, so the mirroring ends after one
  // step.
  if (auto* twin = dynamic_cast<ConstantGate*>(connectedScript.Get()))
    if (twin->inputField && inputField) {
      twin->inputField->SetTextWithoutNotify(inputField->GetText());
      twin->OnEdit();
    }
  ApplyText();
}

void ConstantGate::SendConstant() {
  if (!outputs.empty() && outputs[0]) outputs[0]->gateData = gateData;
}

void ConstantGate::OnStart() {
  // The pins must be gathered before ApplyText, which writes the type to the first output.
  GetStartData();
  // A text set before the first frame (by the restore) keeps the type it gives.
  ApplyText();
  if (InputField* field = inputField.Get()) {
    Ref<ConstantGate> self(*this);
    field->onEndEdit.Subscribe(self, [self](const std::string&) {
      if (self) self->OnEdit();
    });
  }
}

// ---- display ----

void DisplayGate::Display() {
  if (!text || inputs.empty() || !inputs[0]) return;
  const GateInput& input = *inputs[0];
  const GateOutput* feed = input.gateOutput.Get();
  if (!feed) return;
  const GateData& data = input.gateData;
  // The type comes from the output pin feeding the wire, the data from this gate's own input. With
  // no feed, the text shown before stays.
  switch (feed->localOutputType) {
    case outputType::vector:
      text->text = FormatDotNumber(data.vector.x) + ", " + FormatDotNumber(data.vector.y) + ", " +
                   FormatDotNumber(data.vector.z);
      break;
    case outputType::text:
      text->text = data.text;
      break;
    case outputType::value:
      text->text = FormatDotNumber(data.value);
      break;
    default:
      text->text = kMismatch;
  }
}

void DisplayGate::UpdateDisplay() {
  if (text && !inputs.empty() && inputs[0] && !inputs[0]->line) text->text.clear();
}

// ---- input value ----

void InputValueGate::GetInput() {
  Mechanic* device = connectedMechanic.Get();
  if (!device || outputs.empty() || !outputs[0]) return;
  // An inputId outside the device's slots leaves the output's value unchanged.
  if (inputId >= 0 && inputId < static_cast<int>(device->outputData.size()))
    outputs[0]->gateData.value = device->outputData[inputId].value;
}

void InputValueGate::OnStart() {
  if (text) text->text = "Input value\n" + std::to_string(inputId);
}

}  // namespace kb
