// GetInputAndOutputData: the link slot picker. The wire tool opens it when the sender has two or
// more named output slots; it lists the receiver's "activation" input and the sender's named
// outputs as buttons, the first of each list chosen, and on confirm makes the link between the
// chosen slots. Cancelling, or either device going away, removes the wire without a link.
#pragma once

#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace kb {

class ActivationRope;
class Mechanic;

class GetInputAndOutputData : public Component {
 public:
  static Color DimColor() { return {0.4078f, 0.4078f, 0.4078f, 1}; }

  // ---- the window template's ----
  Template defaultConnectionButton;  // a button with a Text inside and a ConnectionButton
  Ref<SceneObject> leftContainer;    // the receiver's inputs
  Ref<SceneObject> rightContainer;   // the sender's outputs
  Ref<SceneObject> window;           // removed when the picker is done; its own object when empty
  // ---- set by the wire tool ----
  Ref<Mechanic> inputMechanic;   // the receiver
  Ref<Mechanic> outputMechanic;  // the sender
  Ref<ActivationRope> ropeThis;
  int inputID = 0;
  int outputID = 0;
  int id = 13;
  Vec3 start{0};               // the wire's first end, in the sender's frame
  Vec3 end{0};                 // the second end, in the receiver's frame
  Ref<SceneObject> endObject;  // the receiver's object
  Ref<SceneObject> target;     // the sender's object
  Ref<SceneObject> rope;       // the wire's visual

  // Makes the link between the chosen slots and records it; then closes the window.
  void Select();
  // Removes the wire without a link and closes the window.
  void Close();
  // Dims every button of `container` and lights `button`.
  void SelectButton(SceneObject& button, SceneObject& container);

  void OnStart() override;
  void OnFrame() override;

 private:
  // A device or the wire is gone or going this frame.
  bool EitherDeviceGone() const;
  void AddButton(SceneObject& container, const std::string& label, int slot, bool isInput);
  void HighlightFirst(SceneObject* container);
  void CloseWindow();
};

// On one slot button of the picker.
class ConnectionButton : public Component {
 public:
  Ref<GetInputAndOutputData> getData;
  int ID = 0;
  bool isInput = false;

  void Select();
};

}  // namespace kb
