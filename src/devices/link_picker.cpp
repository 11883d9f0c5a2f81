/*
 * Offers a receiver's activation input and a sender's named outputs as two columns of buttons and
 * turns the chosen pair into a link. OnStart builds the buttons; a click runs
 * ConnectionButton::Select, which writes its slot number into inputID or outputID and moves the
 * highlight. The picker's own Select commits those numbers, while Close drops the wire instead,
 * and both end in CloseWindow.
 */
#include "devices/link_picker.h"

#include "core/global_setting.h"
#include "devices/activation_rope.h"
#include "devices/mechanic.h"
#include "interaction/constraint_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace kb {

namespace {

// Gone, or going at the end of this frame (destroying is deferred): a link to it would outlive it.
bool Gone(const Component* device) {
  if (!device || device->IsDestroyPending()) return true;
  for (const SceneObject* o = &device->Object(); o; o = o->ParentPtr())
    if (o->IsDestroyPending()) return true;
  return false;
}

bool Gone(const SceneObject* object) {
  for (const SceneObject* o = object; o; o = o->ParentPtr())
    if (o->IsDestroyPending()) return true;
  return !object;
}

}  // namespace

// An unset reference counts as gone too, so both devices and the rope must be assigned before the
// first OnFrame, or the picker closes itself. ropeThis is not checked here and may stay empty.
bool GetInputAndOutputData::EitherDeviceGone() const {
  return Gone(inputMechanic.Get()) || Gone(outputMechanic.Get()) || Gone(rope.Get());
}

void GetInputAndOutputData::OnStart() {
  if (!inputMechanic || !outputMechanic || !defaultConnectionButton) return;
  if (SceneObject* left = leftContainer.Get()) {
    const auto& inputs = inputMechanic->inputData;
    // The loop counts skipped inputs as well, so a button's number is a true index into inputData:
    // an activation input in third place gets ID 2.
    for (int slot = 0; slot < static_cast<int>(inputs.size()); ++slot)
      if (inputs[slot].dataName == Mechanic::kActivationSlot)
        AddButton(*left, inputs[slot].dataName, slot, true);
  }
  if (SceneObject* right = rightContainer.Get()) {
    const auto& outputs = outputMechanic->outputData;
    for (int slot = 0; slot < static_cast<int>(outputs.size()); ++slot)
      if (!outputs[slot].dataName.empty()) AddButton(*right, outputs[slot].dataName, slot, false);
  }
  HighlightFirst(leftContainer.Get());
  HighlightFirst(rightContainer.Get());
}

void GetInputAndOutputData::AddButton(SceneObject& container, const std::string& label, int slot,
                                      bool isInput) {
  Ref<SceneObject> button = World::Get().Instantiate(defaultConnectionButton.Root(), container.Self());
  button->name = label;
  if (Text* text = button->GetInChildren<Text>()) text->text = label;
  if (auto* connection = button->GetInChildren<ConnectionButton>()) {
    connection->getData = Ref<GetInputAndOutputData>(*this);
    connection->ID = slot;
    connection->isInput = isInput;
    if (Button* press = button->GetInChildren<Button>()) {
      Ref<ConnectionButton> ref(*connection);
      press->onClick.Subscribe(ref, [ref] { ref->Select(); });
    }
  }
}

void GetInputAndOutputData::HighlightFirst(SceneObject* container) {
  if (container && container->ChildCount() > 0) SelectButton(container->Child(0), *container);
}

void GetInputAndOutputData::SelectButton(SceneObject& button, SceneObject& container) {
  for (const Ref<SceneObject>& child : container.Children())
    if (child)
      if (Image* image = child->Get<Image>()) image->color = DimColor();
  if (Image* image = button.Get<Image>()) image->color = Color::White();
}

void GetInputAndOutputData::OnFrame() {
  // A device removed while the player chooses: the wire went with it, or goes now.
  if (EitherDeviceGone()) Close();
}

void GetInputAndOutputData::Select() {
  // A click can arrive before OnFrame notices a removal, so the check is repeated before
  // outputMechanic is dereferenced.
  if (EitherDeviceGone()) {
    Close();
    return;
  }
  // The same link goes to the sender's list, to the rope and to the constraint controller; the
  // last two are passed over when absent.
  MechanicConnection link{inputID, inputMechanic, outputID, outputMechanic};
  outputMechanic->connections.push_back(link);
  if (ropeThis) ropeThis->connection = link;
  if (ConstraintController* controller = GlobalSetting::defaultConstraintController.Get())
    controller->AddConstraintLink(id, start, end, endObject, {}, target, 0, {}, link);
  CloseWindow();
}

void GetInputAndOutputData::Close() {
  if (rope) World::Get().Destroy(rope);
  CloseWindow();
}

void GetInputAndOutputData::CloseWindow() {
  World::Get().Destroy(window ? window : ObjectRef());
}

void ConnectionButton::Select() {
  GetInputAndOutputData* data = getData.Get();
  if (!data) return;
  (isInput ? data->inputID : data->outputID) = ID;
  // The parent is taken to be the list container, so this component has to sit on the button's
  // root object for the dimming to reach the other buttons.
  SceneObject* container = Object().ParentPtr();
  if (container) data->SelectButton(Object(), *container);
}

}  // namespace kb
