/*
 * Builds the templates the chip editor works with: four gates, the wire between them and the list
 * of pin icons. GateRoot makes what the gates share, and each Make function then adds its pins to
 * the two columns and fills the middle through Body. Build collects the results in a fixed order,
 * and ChipGates keeps them in one static kit that it builds again once the wire template is gone.
 * Two orders carry meaning: the gates' position in the kit and the icon names' position in their
 * array.
 */
#include "content/devices/chips/chip_gates.h"

#include <string>

#include "content/sprites.h"
#include "content/ui/theme.h"
#include "devices/chips/gate_behaviour.h"
#include "devices/chips/gate_drag.h"
#include "devices/chips/gate_kinds.h"
#include "devices/chips/gate_line.h"
#include "devices/chips/gate_pins.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace kb {

namespace {

using ui::Theme;

constexpr float kGateWidth = 280;  // canvas units
constexpr float kTitleHeight = 60;
constexpr float kPinRow = 80;  // one pin's row
// Equal to kPinRow, so the touch areas of neighbouring pins meet without overlapping. A larger
// value would make two pins compete for the same touch.
constexpr float kPinHit = 80;  // the pin's touch area, centred on the gate's edge
constexpr float kPinIcon = 40;
// Half of a pin's touch area, 40 units, reaches into the gate, so 44 leaves a gap of 4. The body
// is then 280 - 88 = 192 units wide.
constexpr float kBodyInset = 44;  // the body keeps clear of the pins
constexpr float kBottomPadding = 16;
constexpr float kWireWidth = 8;
// Indexed by the numeric value of inputType, in AddPin and in the kit's pinIcons, so the names
// must follow the enum's order. With fewer names than kPinTypeCount the last entries would be null
// pointers.
constexpr const char* kPinIconNames[kPinTypeCount] = {"chips/pin_value", "chips/pin_text", "chips/pin_entity",
                                                      "chips/pin_vector", "chips/pin_auto"};

// Returns the rect for layout. Callers that also need the object pass a Ref to receive it.
RectTransform& UiObject(const char* name, Ref<SceneObject> parent, Ref<SceneObject>* made = nullptr) {
  Ref<SceneObject> o = World::Get().Create(name, parent);
  o->SetLayer(kUiLayer);
  if (made) *made = o;
  return o->Add<RectTransform>();
}

Text& GateText(Ref<SceneObject> parent, const char* name, std::string text, float size, Color color) {
  Ref<SceneObject> o;
  UiObject(name, parent, &o);
  Text& t = o->Add<Text>();
  t.text = std::move(text);
  t.fontSize = size;
  t.color = color;
  t.alignment = Alignment::MiddleCenter;
  // Touches pass through the text to the image behind it: the gate's frame, or the input box of
  // the Constant gate.
  t.raycastTarget = false;
  return t;
}

// A pin column on the left (inputs) or right (outputs) edge of the gate.
Ref<SceneObject> PinColumn(Ref<SceneObject> gate, const char* name, bool right) {
  Ref<SceneObject> column;
  RectTransform& rect = UiObject(name, gate, &column);
  // The column is a point without size, on the gate's left or right edge just below the title.
  // Pins hang from it, so they straddle that edge.
  rect.anchorMin = rect.anchorMax = Vec2(right ? 1 : 0, 1);
  rect.pivot = Vec2(0.5f, 1);
  rect.sizeDelta = Vec2(0);
  rect.anchoredPosition = Vec2(0, -kTitleHeight);
  return column;
}

// A pin: a clear touch area with its type icon inside.
template <class Pin>
Pin& AddPin(Ref<SceneObject> column, int index, inputType type) {
  Ref<SceneObject> pin;
  RectTransform& rect = UiObject(std::is_same_v<Pin, GateInput> ? "In" : "Out", column, &pin);
  pin->name += std::to_string(index);
  rect.anchorMin = rect.anchorMax = Vec2(0.5f, 1);
  rect.sizeDelta = Vec2(kPinHit);
  // The half centres a pin in its row: pin 0 lies 40 units below the column's point and pin 1 lies
  // 120, which is 100 and 180 below the gate's top.
  rect.anchoredPosition = Vec2(0, -kPinRow * (index + 0.5f));
  Image& hit = pin->Add<Image>();
  hit.color = Color(1, 1, 1, 0);  // touched, not drawn
  Ref<SceneObject> iconObject;
  UiObject("Icon", pin, &iconObject).sizeDelta = Vec2(kPinIcon);
  Image& icon = iconObject->Add<Image>();
  icon.sprite = GameSprite(kPinIconNames[static_cast<int>(type)]);
  icon.raycastTarget = false;
  Pin& component = pin->Add<Pin>();
  component.icon = &icon;
  // The two pin classes name their type field differently. An ordinary if would not compile, since
  // both branches would have to be valid for either class.
  if constexpr (std::is_same_v<Pin, GateInput>)
    component.localInputType = type;
  else
    component.localOutputType = type;
  return component;
}

// The taller of the pins and the body decides. Two pin rows and no body give 60 + 160 + 16 = 236;
// one row with a body of 80 gives 156.
float GateHeight(int pinRows, float body) {
  return kTitleHeight + std::max(pinRows * kPinRow, body) + kBottomPadding;
}

// The gate's root, its frame, its title and its two pin columns (children 0 and 1, always).
template <class Kind>
Ref<SceneObject> GateRoot(World& world, const char* name, float height, const char* title = nullptr) {
  Ref<SceneObject> root = world.CreateDormant(name);
  root->SetLayer(kUiLayer);
  RectTransform& rect = root->Add<RectTransform>();
  rect.pivot = Vec2(0, 1);  // the anchored position is the top-left corner
  rect.sizeDelta = Vec2(kGateWidth, height);
  Image& frame = root->Add<Image>();
  frame.sprite = GameSprite("chips/gate");
  frame.type = ImageType::Sliced;
  frame.borderScale = 2;
  root->Add<Kind>();
  GateDrag& drag = root->Add<GateDrag>();
  drag.rectTransform = &rect;
  drag.image = &frame;
  // The columns must be created before any other child, because the Make functions find them as
  // Child(0) and Child(1).
  PinColumn(root, "Inputs", false);
  PinColumn(root, "Outputs", true);
  // Without a title of its own a gate shows its object name. Only the input value gate passes one
  // and shows "Device".
  Text& heading = GateText(root, "Title", title ? title : name, Theme::kSmallSize, Theme::AccentColor());
  heading.bold = true;
  RectTransform& titleRect = *heading.Object().Get<RectTransform>();
  titleRect.anchorMin = Vec2(0, 1);
  titleRect.anchorMax = Vec2(1, 1);
  titleRect.pivot = Vec2(0.5f, 1);
  titleRect.sizeDelta = Vec2(0, kTitleHeight);
  return root;
}

// The middle of the gate, below the title, clear of the pins.
RectTransform& Body(SceneObject& part) {
  RectTransform& rect = *part.Get<RectTransform>();
  rect.anchorMin = Vec2(0, 0);
  rect.anchorMax = Vec2(1, 1);
  rect.pivot = Vec2(0.5f, 0.5f);
  // For a gate 156 units high the body is 156 - 76 = 80 high. The shift of -22 below places it
  // from 16 to 96 above the gate's bottom, exactly between the padding and the title.
  rect.sizeDelta = Vec2(-2 * kBodyInset, -kTitleHeight - kBottomPadding);
  rect.anchoredPosition = Vec2(0, -(kTitleHeight - kBottomPadding) / 2);
  return rect;
}

Template MakeAdd(World& world) {
  Ref<SceneObject> root = GateRoot<GateBehaviour>(world, "Add", GateHeight(2, 0));
  AddPin<GateInput>(root->Child(0).Self(), 0, inputType::value);
  AddPin<GateInput>(root->Child(0).Self(), 1, inputType::value);
  AddPin<GateOutput>(root->Child(1).Self(), 0, inputType::value);
  Body(GateText(root, "Sign", "+", Theme::kTitleSize, Theme::TextColor()).Object());
  root->Add<GateScripts>();
  return world.MakeTemplate(root);
}

Template MakeDisplay(World& world) {
  Ref<SceneObject> root = GateRoot<DisplayGate>(world, "Display", GateHeight(1, kPinRow));
  AddPin<GateInput>(root->Child(0).Self(), 0, inputType::Auto);
  // A dash until a value arrives; the network is not evaluated yet, so it stays.
  Text& shown = GateText(root, "Value", "-", Theme::kLabelSize, Theme::DimTextColor());
  Body(shown.Object());
  root->Get<DisplayGate>()->text = &shown;
  return world.MakeTemplate(root);
}

Template MakeConstant(World& world) {
  Ref<SceneObject> root = GateRoot<ConstantGate>(world, "Constant", GateHeight(1, kPinRow));
  AddPin<GateOutput>(root->Child(1).Self(), 0, inputType::value);
  Ref<SceneObject> box;
  UiObject("Field", root, &box);
  Body(*box);
  Image& frame = box->Add<Image>();
  frame.sprite = GameSprite(Theme::kFieldFrame);
  frame.type = ImageType::Sliced;
  Text& text = GateText(box, "Text", "", Theme::kSmallSize, Theme::TextColor());
  text.Object().Get<RectTransform>()->Stretch();
  // Keeps a long entry on one line instead of wrapping it within the low box.
  text.horizontalOverflow = HorizontalWrap::Overflow;
  InputField& field = box->Add<InputField>();
  field.textComponent = &text;
  field.caretColor = Theme::AccentColor();
  field.selectAllOnFocus = true;
  root->Get<ConstantGate>()->inputField = &field;
  return world.MakeTemplate(root);
}

Template MakeInputValue(World& world) {
  Ref<SceneObject> root = GateRoot<InputValueGate>(world, "Input value", GateHeight(1, kPinRow), "Device");
  AddPin<GateOutput>(root->Child(1).Self(), 0, inputType::value);
  Text& label = GateText(root, "Label", "", Theme::kSmallSize, Theme::DimTextColor());
  Body(label.Object());
  root->Get<InputValueGate>()->text = &label;
  return world.MakeTemplate(root);
}

Template MakeWire(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Wire");
  root->SetLayer(kUiLayer);
  RectTransform& rect = root->Add<RectTransform>();
  // With the pivot at the start, a change of height or rotation leaves that end in place. The
  // height of 0 means a new wire has no length until one is set.
  rect.pivot = Vec2(0.5f, 0);  // the start; its height is the length
  rect.sizeDelta = Vec2(kWireWidth, 0);
  Image& image = root->Add<Image>();
  image.raycastTarget = false;  // a wire never hides the pin under it
  GateLine& line = root->Add<GateLine>();
  line.line = &rect;
  line.image = &image;
  return world.MakeTemplate(root);
}

ChipGateKit Build(World& world) {
  ChipGateKit kit;
  // A gate's place in this list is its index. Categories in chip_editor_screen.cpp asks for gates
  // by number, so an insertion in the middle would make its entries spawn the wrong gate.
  kit.gates = {MakeAdd(world), MakeDisplay(world), MakeConstant(world), MakeInputValue(world)};
  kit.wire = MakeWire(world);
  for (const char* name : kPinIconNames) kit.pinIcons.push_back(GameSprite(name));
  return kit;
}

}  // namespace

const ChipGateKit& ChipGates(World& world) {
  static ChipGateKit kit;
  // The wire stands for the whole kit, as all templates are built together and end with their
  // world. The rebuild assigns into the same object, so a kept reference to the kit shows the new
  // contents, but pointers to its elements do not survive.
  if (!kit.wire) kit = Build(world);
  return kit;
}

}  // namespace kb
