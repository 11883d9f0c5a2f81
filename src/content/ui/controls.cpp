/*
 * Assembles touch-sized controls out of plain scene objects: a builder makes a row or framed box
 * under `parent`, adds the parts, hands references to them to the platform's component and returns
 * that component. Starting values go in before the caller's callback is subscribed, so building a
 * control does not report a change to it. Number entry uses two components on one object: the
 * input field's end-edit event feeds NumberField, which evaluates the text, clamps it, rewrites
 * the field and then raises its own event. The slider's text is polled every late frame, while the
 * picker's hex code follows the change event.
 */
#include "content/ui/controls.h"

#include <cmath>

#include "content/ui/builders.h"
#include "content/ui/theme.h"
#include "platform/scene/log.h"
#include "platform/services/expression_evaluator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace kb::ui {

namespace {

constexpr float kCheckBoxSize = 72;  // the toggle's box, inside a full touch-target row
constexpr float kFieldInsetX = 24;   // text inside a field's frame
constexpr float kSliderLabelWidth = 200;
constexpr float kSliderValueWidth = 110;
constexpr float kTrackHeight = 28;  // the slider's groove, centred in a touch-target row
constexpr float kHandleWidth = 40;
constexpr float kHandleHeight = 80;
constexpr float kFieldWidth = 360;  // preferred; fields take the row's spare width
constexpr float kNumberWidth = 220;
constexpr float kDropdownWidth = 360;
constexpr float kArrowWidth = 48;
constexpr float kListInset = 8;  // between the open list's frame and its rows
constexpr float kHexWidth = 150;
constexpr float kPreviewWidth = 64;
constexpr float kPickerGap = 16;

// Dereferences without a check, so `o` must already carry a RectTransform.
RectTransform& RectOf(SceneObject& o) {
  return *o.Get<RectTransform>();
}

// A child filling `parent` less `insetX` on the left and right.
SceneObject& Inset(SceneObject& parent, const char* name, float insetX) {
  SceneObject& o = CreateUiObject(name, parent.Self());
  RectTransform& r = RectOf(o);
  r.Stretch();
  // On stretched anchors sizeDelta is added to the parent's size, so an inset of 24 takes 48 off
  // the width.
  r.sizeDelta = {-2 * insetX, 0};
  return o;
}

// A child of `parent` whose rectangle the layout does not place: the caller anchors it.
SceneObject& Placed(SceneObject& parent, const char* name) {
  SceneObject& o = CreateUiObject(name, parent.Self());
  LayoutOf(o).ignoreLayout = true;
  return o;
}

// Minimum and preferred are set equal, so a layout group has no smaller size to squeeze the object
// to. Flexible sizes are left as they were.
void FixedSize(SceneObject& o, float width, float height) {
  LayoutElement& e = LayoutOf(o);
  e.minWidth = e.preferredWidth = width;
  e.minHeight = e.preferredHeight = height;
}

// A framed box of one touch target's height that takes the row's spare width.
SceneObject& FieldBox(Ref<SceneObject> parent, std::string name, float preferredWidth,
                      const char* frame = Theme::kFieldFrame) {
  SceneObject& box = CreateUiObject(std::move(name), parent);
  AddFrame(box, frame);
  LayoutElement& e = LayoutOf(box);
  // 2 * 96 = 192 units is the least a field shrinks to in a crowded row; `preferredWidth` is only
  // what it asks for before spare width is shared out.
  e.minWidth = Theme::kTouchTarget * 2;
  e.preferredWidth = preferredWidth;
  e.flexibleWidth = 1;
  e.minHeight = e.preferredHeight = Theme::kTouchTarget;
  return box;
}

Text& FieldText(SceneObject& area, std::string text, Color color) {
  Text& t = Label(area.Self(), std::move(text));
  t.color = color;
  t.alignment = Alignment::MiddleLeft;
  t.horizontalOverflow = HorizontalWrap::Wrap;
  RectOf(t.Object()).Stretch();
  // The text fills `area` by its anchors. This also lets TextField lay the placeholder and the
  // typed text over each other in one area.
  LayoutOf(t.Object()).ignoreLayout = true;
  return t;
}

// Negative `decimals` count as 0, as a negative precision is an error to fmt. Trailing zeros stay,
// unlike in NumberField::Format: 0.5 with 2 decimals gives "0.50".
std::string FormatFloat(float v, int decimals) {
  return fmt::format("{:.{}f}", v, std::max(0, decimals));
}

// The picker's own proportions make a thin hue bar: give the bar a full touch target's width and
// the preview a fixed one from the right edge, and the square the rest.
void FitPickerParts(kb::ColorPicker& picker) {
  // Pins a part to the parent's right edge at full height, `right` units in from it. A null image
  // is skipped.
  auto fromRight = [](Image* image, float width, float right) {
    if (!image) return;
    RectTransform& r = RectOf(image->Object());
    r.anchorMin = {1, 0};
    r.anchorMax = {1, 1};
    r.pivot = {1, 0.5f};
    r.sizeDelta = {width, 0};
    r.anchoredPosition = {-right, 0};
  };
  // Measured from the right edge, the preview covers 0 to 64 and the hue bar 80 to 176, which
  // leaves a 16 unit gap between them.
  fromRight(picker.preview.Get(), kPreviewWidth, 0);
  fromRight(picker.hueImage.Get(), Theme::kTouchTarget, kPreviewWidth + kPickerGap);
  if (Image* square = picker.saturationValueImage.Get()) {
    RectTransform& r = RectOf(square->Object());
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.pivot = {0, 0.5f};
    // The square gives up 96 + 64 + 2 * 16 = 192 units on the right, so it ends 16 short of the
    // hue bar. A picker 520 wide keeps a square area of 328.
    r.sizeDelta = {-(Theme::kTouchTarget + kPreviewWidth + 2 * kPickerGap), 0};
    r.anchoredPosition = {0, 0};
  }
}

// The slider's value as text beside it. Read each frame rather than on change, so that a value
// set silently (the settings showing what the file holds) shows too.
class SliderValueText : public Component {
 public:
  Ref<kb::Slider> slider;
  Ref<Text> text;
  int decimals = 0;

  void OnLateFrame() override {
    const kb::Slider* s = slider.Get();
    Text* t = text.Get();
    // Formatting happens only when the value differs from the one last shown, so an idle slider
    // costs one comparison a frame.
    if (!s || !t || s->Value() == shown_) return;
    shown_ = s->Value();
    t->text = FormatFloat(shown_, decimals);
  }

 private:
  // NaN compares unequal to everything, so the first late frame writes the text whatever the
  // slider's value is, 0 included.
  float shown_ = NAN;
};

}  // namespace

kb::Toggle& Toggle(Ref<SceneObject> parent, std::string label, bool on, std::function<void(bool)> onChange) {
  Ref<SceneObject> row = Row(parent);
  // Copied here because `label` is moved into the text further down.
  row->name = label;
  // A clear image makes the whole row, label included, take the tap.
  row->Add<Image>().color = Color(0, 0, 0, 0);
  LayoutOf(*row).minHeight = LayoutOf(*row).preferredHeight = Theme::kTouchTarget;
  SceneObject& box = CreateUiObject("Box", row);
  AddFrame(box, Theme::kFieldFrame).raycastTarget = false;
  FixedSize(box, kCheckBoxSize, kCheckBoxSize);  // the check mark keeps its default centre anchors
  Image& check = Icon(box.Self(), "check", Theme::kIconSize);
  check.color = Theme::AccentColor();
  Text& text = Label(row, std::move(label));
  text.alignment = Alignment::MiddleLeft;

  kb::Toggle& toggle = row->Add<kb::Toggle>();
  toggle.graphic = Ref<Graphic>(&check);
  // Set silently and ahead of the subscription below, so `onChange` hears only later changes.
  toggle.SetIsOnWithoutNotify(on);
  // An empty std::function throws when called, so a missing callback is not subscribed at all.
  if (onChange) toggle.onValueChanged.Subscribe(std::move(onChange));
  return toggle;
}

kb::Slider& Slider(Ref<SceneObject> parent, std::string label, SliderRange range,
                   std::function<void(float)> onChange) {
  Ref<SceneObject> row = Row(parent);
  // The suffix keeps the plain name for the bar, the object that holds the Slider component:
  // "Volume row" contains "Volume".
  row->name = label + " row";
  LayoutOf(*row).minHeight = LayoutOf(*row).preferredHeight = Theme::kTouchTarget;
  Text& name = Label(row, std::move(label));
  name.alignment = Alignment::MiddleLeft;
  LayoutOf(name.Object()).minWidth = LayoutOf(name.Object()).preferredWidth = kSliderLabelWidth;

  // The whole touch-target band takes fingers; the groove, fill and handle only show.
  SceneObject& bar = CreateUiObject(name.text, row);
  bar.Add<Image>().color = Color(0, 0, 0, 0);
  LayoutElement& barSize = LayoutOf(bar);
  barSize.minWidth = Theme::kTouchTarget * 2;
  barSize.flexibleWidth = 1;
  barSize.minHeight = barSize.preferredHeight = Theme::kTouchTarget;
  SceneObject& groove = Placed(bar, "Groove");
  RectTransform& grooveRect = RectOf(groove);
  grooveRect.anchorMin = {0, 0.5f};
  grooveRect.anchorMax = {1, 0.5f};
  grooveRect.sizeDelta = {0, kTrackHeight};
  AddFrame(groove, Theme::kFieldFrame).raycastTarget = false;
  SceneObject& fill = CreateUiObject("Fill", groove.Self());
  RectOf(fill).Stretch();
  AddFrame(fill, Theme::kAccentFrame).raycastTarget = false;
  // The handle's travel stops half a handle short of each end, so it never hangs past the bar.
  SceneObject& travel = Placed(bar, "Handle Area");
  RectOf(travel).Stretch();
  RectOf(travel).sizeDelta = {-kHandleWidth, 0};
  SceneObject& handle = CreateUiObject("Handle", travel.Self());
  RectTransform& handleRect = RectOf(handle);
  handleRect.anchorMin = handleRect.anchorMax = {0, 0.5f};
  handleRect.sizeDelta = {kHandleWidth, kHandleHeight};
  AddFrame(handle, Theme::kButtonFrame).raycastTarget = false;

  Text& value = Label(row, "");
  value.alignment = Alignment::MiddleRight;
  LayoutOf(value.Object()).minWidth = LayoutOf(value.Object()).preferredWidth = kSliderValueWidth;

  kb::Slider& slider = bar.Add<kb::Slider>();
  slider.fillRect = Ref<RectTransform>(&RectOf(fill));
  slider.handleRect = Ref<RectTransform>(&handleRect);
  slider.SetRange(range.min, range.max);
  slider.SetWholeNumbers(range.wholeNumbers);
  slider.SetValueWithoutNotify(range.value);
  int decimals = range.wholeNumbers ? 0 : range.decimals;
  // Reads the value back from the slider instead of using `range.value`, so the text matches what
  // the slider holds. Writing it here also fills the label before the first late frame.
  value.text = FormatFloat(slider.Value(), decimals);
  auto& valueText = value.Object().Add<SliderValueText>();
  valueText.slider = &slider;
  valueText.text = &value;
  valueText.decimals = decimals;
  if (onChange) slider.onValueChanged.Subscribe(std::move(onChange));
  return slider;
}

InputField& TextField(Ref<SceneObject> parent, std::string name, std::string text, std::string placeholder,
                      std::function<void(const std::string&)> onEndEdit) {
  SceneObject& box = FieldBox(parent, std::move(name), kFieldWidth);
  SceneObject& area = Inset(box, "Text Area", kFieldInsetX);
  InputField& field = box.Add<InputField>();
  // The placeholder and the typed text are two separate Text objects in the same inset area; the
  // field is given both.
  field.placeholder = Ref<Graphic>(&FieldText(area, std::move(placeholder), Theme::DimTextColor()));
  field.textComponent = Ref<Text>(&FieldText(area, "", Theme::TextColor()));
  field.caretColor = Theme::AccentColor();
  field.selectionColor = Color(Theme::AccentColor().r, Theme::AccentColor().g, Theme::AccentColor().b, 0.45f);
  field.SetTextWithoutNotify(text);
  if (onEndEdit) field.onEndEdit.Subscribe(std::move(onEndEdit));
  return field;
}

void NumberField::Set(double v, bool notify) {
  // Must come before the clamp: NaN passes through std::clamp unchanged and would end up in
  // `value_`. A refused number is replaced by the current value and the rest still runs, so the
  // field's text is restored too.
  if (!std::isfinite(v)) {
    Log::Warningf("Number field {}: {} is not a finite number, refused", Object().name, v);
    v = value_;
  }
  // std::clamp needs its low bound not above its high one. Ordering the two here keeps that true
  // even if a caller has `min` and `max` swapped: with min 10 and max 2, 50 becomes 10.
  v = std::clamp(v, std::min(min, max), std::max(min, max));
  // Compared after clamping: with max 100 and the value already 100, typing 250 raises no event.
  bool changed = v != value_;
  value_ = v;
  // Rewritten even when the value is unchanged, because the field may still show what was typed,
  // such as "2+3" or an out-of-range number.
  if (field) field->SetTextWithoutNotify(Format(v));
  // Raised last, so a listener that reads Value() or the field's text finds the new state.
  if (changed && notify) onValueChanged.Raise(v);
}

// Listens to the input field's end-edit event. A good result goes through SetValue and may notify;
// anything else calls Set with the current value, which only puts the old text back. Checking for
// a finite result here keeps a typing slip from logging Set's warning.
void NumberField::TakeText(const std::string& text) {
  Result<double> typed = ExpressionEvaluator::Evaluate(text);
  // Typing what is no number is the player's slip, not a fault: the last good value comes back.
  if (typed && std::isfinite(typed.Value()))
    SetValue(typed.Value());
  else
    Set(value_, false);
}

std::string NumberField::Format(double v) const {
  std::string s = fmt::format("{:.{}f}", v, std::clamp(decimals, 0, 12));
  // Zeros are stripped only after a decimal point; without this test "100" at 0 decimals would
  // shrink to "1". With 3 decimals 2.5 goes "2.500" to "2.5", and 4 goes "4.000" to "4." to "4".
  if (s.find('.') != std::string::npos) {
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
  }
  // A small negative number can round to zero and keep its sign: -0.0001 at 3 decimals is
  // "-0.000", stripped to "-0".
  return s == "-0" ? "0" : s;
}

NumberField& NumberInput(Ref<SceneObject> parent, std::string name, double value,
                         std::function<void(double)> onChange) {
  InputField& input = TextField(parent, std::move(name), "", "0");
  input.contentType = ContentType::Decimal;
  input.selectAllOnFocus = true;  // a new number usually replaces the old one
  LayoutElement& e = LayoutOf(input.Object());
  e.preferredWidth = kNumberWidth;
  // Undoes the spare-width share that FieldBox gave the box, so a number field does not grow with
  // its row.
  e.flexibleWidth = 0;
  NumberField& number = input.Object().Add<NumberField>();
  number.field = Ref<InputField>(&input);
  // `min`, `max` and `decimals` still have their defaults here. Changing them on the returned
  // field neither clamps the value nor redraws the text until the next set.
  number.SetValueWithoutNotify(value);
  Ref<NumberField> numberRef(&number);
  // The listener holds a Ref and tests it before use instead of capturing the component's address.
  input.onEndEdit.Subscribe([numberRef](const std::string& text) {
    if (numberRef) numberRef->TakeText(text);
  });
  if (onChange) number.onValueChanged.Subscribe(std::move(onChange));
  return number;
}

kb::Dropdown& Dropdown(Ref<SceneObject> parent, std::string name, std::vector<std::string> options, int value,
                       std::function<void(int)> onChange) {
  SceneObject& box = FieldBox(parent, std::move(name), kDropdownWidth, Theme::kButtonFrame);
  box.Get<Image>()->color = Theme::ButtonNormalTint();
  SceneObject& area = Inset(box, "Caption Area", kFieldInsetX);
  // Makes room for the arrow on the right only: the width loses 48 and the centre moves 24 left,
  // so the left inset stays 24 and the right one becomes 72, exactly the arrow area's width. In a
  // box 360 wide the caption runs from 24 to 288.
  RectOf(area).sizeDelta.x -= kArrowWidth;
  RectOf(area).anchoredPosition.x = -kArrowWidth / 2;
  kb::Dropdown& dropdown = box.Add<kb::Dropdown>();
  dropdown.captionText = Ref<Text>(&FieldText(area, "", Theme::TextColor()));
  SceneObject& arrowArea = Placed(box, "Arrow");
  RectTransform& arrowRect = RectOf(arrowArea);
  arrowRect.anchorMin = {1, 0};
  arrowRect.anchorMax = {1, 1};
  arrowRect.pivot = {1, 0.5f};
  arrowRect.sizeDelta = {kArrowWidth + kFieldInsetX, 0};
  Text& arrow = FieldText(arrowArea, "\u25BE", Theme::DimTextColor());  // a small down-pointing triangle
  arrow.alignment = Alignment::MiddleCenter;

  // The open list: a frame hanging from the box's bottom edge with one row, cloned per option.
  SceneObject& list = CreateUiObject("Template", box.Self());
  RectTransform& listRect = RectOf(list);
  listRect.anchorMin = {0, 0};
  listRect.anchorMax = {1, 0};
  listRect.pivot = {0.5f, 1};
  // Tall enough for one row and the inset above and below it: 96 + 2 * 8 = 112.
  listRect.sizeDelta = {0, Theme::kTouchTarget + 2 * kListInset};
  AddFrame(list, Theme::kPanelFrame);
  SceneObject& item = CreateUiObject("Item", list.Self());
  RectTransform& itemRect = RectOf(item);
  itemRect.anchorMin = {0, 1};
  itemRect.anchorMax = {1, 1};
  itemRect.pivot = {0.5f, 1};
  itemRect.sizeDelta = {-2 * kListInset, Theme::kTouchTarget};
  itemRect.anchoredPosition = {0, -kListInset};
  AddFrame(item, Theme::kButtonFrame).color = Theme::ButtonNormalTint();
  SceneObject& mark = CreateUiObject("Mark", item.Self());
  RectTransform& markRect = RectOf(mark);
  markRect.anchorMin = markRect.anchorMax = markRect.pivot = {0, 0.5f};
  // The mark is 48 wide and starts 12 from the row's left edge, so it ends at 60, clear of the
  // text that starts at 88.
  markRect.anchoredPosition = {kFieldInsetX / 2, 0};
  markRect.sizeDelta = Vec2(Theme::kIconSize * 0.75f);
  Image& markImage = mark.Add<Image>();
  markImage.sprite = IconSprite("check");
  markImage.color = Theme::AccentColor();
  markImage.raycastTarget = false;
  SceneObject& itemArea = Inset(item, "Text Area", kFieldInsetX);
  // Takes 64 off the width and moves the centre 32 right, which puts the whole cut on the left:
  // the text starts at 24 + 64 = 88 and still ends 24 from the right edge.
  RectOf(itemArea).sizeDelta.x -= Theme::kIconSize;
  RectOf(itemArea).anchoredPosition.x = Theme::kIconSize / 2;
  // Ties the row's text and toggle together on the item itself, so a clone of the row carries its
  // own pair.
  DropdownItem& row = item.Add<DropdownItem>();
  row.text = Ref<Text>(&FieldText(itemArea, "", Theme::TextColor()));
  row.toggle = Ref<kb::Toggle>(&item.Add<kb::Toggle>());
  row.toggle->graphic = Ref<Graphic>(&markImage);
  // The template is a pattern to clone from, not something to show, so it is switched off once
  // complete.
  list.SetActive(false);
  dropdown.listTemplate = list.Self();

  for (std::string& option : options) dropdown.options.push_back({std::move(option), {}});
  // `value` is an index into the options, so they are filled in first.
  dropdown.SetValueWithoutNotify(value);
  if (onChange) dropdown.onValueChanged.Subscribe(std::move(onChange));
  return dropdown;
}

std::string HexCode(Color color) {
  // Clamping first keeps out-of-range components from spoiling the two-digit pairs: (1.3, -0.2, 0)
  // gives "#ff0000". Alpha is replaced by 1 and does not appear in the code.
  Color32 c = Color(Clamp01(color.r), Clamp01(color.g), Clamp01(color.b), 1).To32();
  return fmt::format("#{:02x}{:02x}{:02x}", c.r, c.g, c.b);
}

kb::ColorPicker& ColorPicker(Ref<SceneObject> parent, std::string name, Color color,
                             std::function<void(Color)> onChange, Vec2 size) {
  Ref<SceneObject> row = Row(parent);
  row->name = name + " row";
  // Room for a square and the bar, each a touch target, and the preview.
  Vec2 least(2 * Theme::kTouchTarget + kPreviewWidth + 2 * kPickerGap, Theme::kTouchTarget);
  // The finite test is needed on its own, since comparisons with NaN are false and would let such
  // a size through.
  if (!IsFinite(size) || size.x < least.x || size.y < least.y) {
    Log::Warningf("Colour picker {}: size {}x{} is too small for fingers, enlarged", name, size.x, size.y);
    // Each axis is raised separately to the least size, 288 x 96: 100 x 260 becomes 288 x 260. A
    // size that is not finite counts as zero and becomes the least size.
    size = glm::max(IsFinite(size) ? size : Vec2(0), least);
  }
  kb::ColorPicker& picker = CreateColorPicker(std::move(name), row, size, color);
  FixedSize(picker.Object(), size.x, size.y);
  // Runs after creation because it overrides the placement of parts the picker already has.
  FitPickerParts(picker);
  Text& hex = Caption(row, HexCode(picker.GetColor()));
  LayoutOf(hex.Object()).minWidth = kHexWidth;
  Ref<Text> hexRef(&hex);
  // Subscribed ahead of the caller's `onChange`, and kept apart from it, so the hex code follows
  // the colour even when no callback is given.
  picker.onColorChanged.Subscribe([hexRef](Color c) {
    if (hexRef) hexRef->text = HexCode(c);
  });
  if (onChange) picker.onColorChanged.Subscribe(std::move(onChange));
  return picker;
}

}  // namespace kb::ui
