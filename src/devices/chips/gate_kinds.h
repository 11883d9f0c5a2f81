// The gates with behaviour of their own: the constant, whose text field defines a typed value on
// its one output; the display, which shows the value on its one input; and the input value, which
// stands for an output slot of a device. Every other gate is a plain GateBehaviour.
//
// Only the constant's editing runs in the game; the value operations serve an evaluation of the
// network, which the game does not run yet.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "devices/chips/gate_behaviour.h"
#include "devices/chips/gate_pins.h"
#include "devices/mechanic.h"

namespace kb {

class InputField;
class Text;

class ConstantGate : public GateBehaviour {
 public:
  Ref<InputField> inputField;
  GateData gateData;  // the constant

  // The field was edited: mirrors the text on the twin, then reads it (see ApplyText).
  void OnEdit();
  // Reads the field's text into the constant and sets the output's type and icon: empty becomes
  // "0"; three comma-separated numbers a vector; one number a value; anything else text. Numbers
  // are written with "." whatever the player's separator, since "," separates a vector's parts.
  void ApplyText();
  void SendConstant();
  // The type the text gives, and fills `data`.
  static outputType Infer(std::string_view text, GateData& data);

  void OnStart() override;
};

class DisplayGate : public GateBehaviour {
 public:
  static constexpr const char* kMismatch = "Type mismatch";
  Ref<Text> text;

  void Display();
  void UpdateDisplay();
};

class InputValueGate : public GateBehaviour {
 public:
  Ref<Mechanic> connectedMechanic;  // the device whose output slot it reads; nothing sets it yet
  Ref<Text> text;
  int inputId = 0;  // the device's output slot

  void GetInput();
  void OnStart() override;
};

// A number written with "." (never the player's separator): finite, the whole text. None else.
std::optional<float> ParseDotNumber(std::string_view text);
// A float in the general format with up to 7 significant digits and ".".
std::string FormatDotNumber(float value);

}  // namespace kb
