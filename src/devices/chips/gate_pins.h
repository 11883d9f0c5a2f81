// The pins of a logic gate on the chip editor's canvas: inputs on the left edge, outputs on the
// right. A wire runs from one output to one input; an output may feed any number of inputs, an
// input is fed by at most one output.
//
// A pin's owning gate is the gate component of its grandparent (pin > pin container > gate root),
// and within its container a pin's sibling index is its index among the gate's pins of that kind,
// which is how a visible gate's wiring is repeated on its hidden twin.
#pragma once

#include "devices/mechanic.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/event_system.h"

namespace kb {

class GateBehaviour;
class GateOutput;
class Image;

// The kind of value a pin carries; the numbers index the pin icons (GlobalVSEditor::typeSprite).
// An input of type Auto accepts any output.
enum class inputType { value = 0, text = 1, entity = 2, vector = 3, Auto = 4 };
using outputType = inputType;
inline constexpr int kPinTypeCount = 5;

class GateInput : public Component {
 public:
  Ref<GateBehaviour> gateBehaviour;
  Ref<GateOutput> gateOutput;  // the output feeding this input; empty when unconnected
  Ref<SceneObject> line;       // the wire drawn into this input (twins draw none)
  inputType localInputType = inputType::Auto;
  GateData gateData;  // the value last received
  Ref<Image> icon;    // shows the pin's type
  bool startApply = true;

  // gateBehaviour := the gate component of the grandparent. Safe to repeat.
  void GetStartData();
  // Feeds this input from `output` (dropping the subscription to any earlier output), and does the
  // same on the hidden twin, at the same pin indices.
  void Connect(GateOutput& output);
  // Removes the wire drawn into this input, here and on the twin, keeping `gateOutput`: the caller
  // connects the input anew at once.
  void Disconnect(GateOutput& output);
  // Removes the wire and the feed, here and on the twin.
  void Disconnect();
  // The feeding output went away: what it delivered is forgotten.
  void OnOutputDestroy();
  void UpdateData() { gateData = GateData(); }
  // Stores a delivered value and counts it towards the gate's inputs of this tick.
  void RecieveData(const GateData& data);

  void OnStart() override { GetStartData(); }
  void OnDestroy() override;

 private:
  GateInput* TwinInput() const;
  void Unsubscribe();
  void DestroyLine();
  Ref<GateOutput> subscribedTo_;
  uint64_t subscription_ = 0;
};

class GateOutput : public Component, public DragHandler {
 public:
  using destroyDelegate = Event<>;

  Ref<GateBehaviour> gateBehaviour;
  Ref<SceneObject> line;  // the wire being dragged out of this pin
  outputType localOutputType = outputType::value;
  GateData gateData;          // the value this output offers
  destroyDelegate onDestroy;  // raised when the pin is destroyed
  Ref<Image> icon;
  bool startApply = true;

  void GetStartData();
  // A drag from the pin draws a new wire, follows the pointer and joins the input it is released
  // over (any output may feed any input; a mismatch shows in the wire's colour).
  void BeginConnecting();
  void Connecting(Vec2 pointer);
  void EndConnecting(Vec2 pointer);

  void OnBeginDrag(const PointerEvent&) override { BeginConnecting(); }
  void OnDrag(const PointerEvent& e) override { Connecting(e.position); }
  void OnEndDrag(const PointerEvent& e) override { EndConnecting(e.position); }
  void OnStart() override { GetStartData(); }
  void OnDestroy() override { onDestroy.Raise(); }
};

// The gate component two levels above a pin, or none.
GateBehaviour* OwningGate(const SceneObject& pin);

}  // namespace kb
