/*
 * Builds the themed windows, pop-ups, sliders and fields out of layout objects and wires their
 * callbacks as it goes. Kit makes the shared templates on first use and keeps them in one static
 * set; OpenColorDialog and ShowTutorial clone from it, while AddUiKit and AddConfirmation hand
 * templates on to the hub, the logger and the confirmation opener. AddUiKit must settle the canvas
 * before it puts anything else under the camera, because CanvasOf looks for it at child 0. The
 * colour editor is built directly on its canvas instead, and its wheel, sliders, swatch and hex
 * field are tied together by pointers set during the build.
 */
#include "content/kit/ui_kit.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "content/scene_start.h"
#include "content/sounds.h"
#include "content/sprites.h"
#include "content/ui/builders.h"
#include "content/ui/theme.h"
#include "core/global_setting.h"
#include "core/ui/color_widgets.h"
#include "core/ui/messages.h"
#include "core/ui/open_confirmation.h"
#include "core/ui/smooth_panels.h"
#include "core/ui/value_widgets.h"
#include "platform/audio/audio_source.h"
#include "platform/render/material.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"

namespace kb::ui {

namespace {

constexpr Vec2 kConfirmationSize{900, 420};
constexpr Vec2 kColorDialogSize{900, 720};
constexpr Vec2 kColorPickerSize{780, 420};
constexpr Vec2 kTutorialSize{1100, 540};
constexpr Vec2 kMessageSize{800, 100};      // clear of the spawn menu on a wide screen
constexpr Vec2 kMessageInset{24, 8};        // between the band's edge and the text, both sides together
constexpr float kMessageSmallestSize = 22;  // a long message shrinks to this before it is cut
constexpr Vec2 kNoticeSize{1100, 120};
// At rest the panel's bottom edge lies on the top edge of the screen. Moving down by 120 plus the
// margin therefore leaves its upper edge exactly one margin inside the screen.
constexpr float kNoticeDrop = kNoticeSize.y + Theme::kScreenMargin;  // slides down by its height
constexpr Vec2 kEditorSize{1320, 780};
// The pixel count equals the canvas size below, so one picture pixel covers one canvas unit.
// Changing just one of them scales the picture.
constexpr int kWheelPixels = 400;  // the wheel picture, square
constexpr float kWheelSize = 400;  // canvas units it is shown at
constexpr float kSliderHeight = 48;
constexpr float kHandleWidth = 40;
constexpr float kFieldPadding = 20;
constexpr float kValueFieldWidth = 180;
constexpr float kHexFieldWidth = 260;
constexpr float kChannelSliderWidth = 520;
constexpr float kRowLabelWidth = 200;
constexpr float kSwatchSize = 160;

// The first tips the spawner shows, one pop-up each: what the gesture does, then how to make it
// with a finger and with the mouse (the left button is the first finger; holding the right one as
// well keeps that finger where it is and makes the pointer a second finger).
struct TipSpec {
  const char* title;
  const char* gesture;  // sprite "ui/gesture_<name>"
  const char* touch;
  const char* mouse;
};
constexpr TipSpec kContextTip{"Object menu", "double_tap",
                              "Double tap an object to open its menu: freeze, copy or join it.",
                              "Double-click it with the left button."};
constexpr TipSpec kRotationTip{
    "Turning", "turn", "Hold an object with one finger and turn it with a second.",
    "Hold it with the left button, hold the right one too and circle the pointer."};
constexpr TipSpec kWeaponTip{
    "Firing", "trigger", "Hold a weapon, then move a second finger away from the first to pull the trigger.",
    "Hold it with the left button, hold the right one too and move the pointer away."};
constexpr TipSpec kSelectTip{"Selecting", "select",
                             "Press and hold an empty spot, then drag a box around objects.",
                             "Hold the left button still on an empty spot, then drag."};
constexpr float kGestureSize = 200;  // the tip's picture, square
constexpr float kHowIconSize = 56;   // the finger and mouse marks before each line

// Finds the object's layout element or adds one, so repeated calls on the same object set fields
// of a single element. Callers can therefore adjust an object without knowing whether its builder
// already gave it one.
LayoutElement& ElementOf(SceneObject& o) {
  LayoutElement* e = o.Get<LayoutElement>();
  return e ? *e : o.Add<LayoutElement>();
}

// Minimum and preferred size are set alike so that a layout group has no smaller size to squeeze
// the object to. The flexible size is left alone, and sizeDelta gives the same size where no
// layout group is in charge. The object must already have a RectTransform.
void FixedSize(SceneObject& o, Vec2 size) {
  LayoutElement& e = ElementOf(o);
  e.minWidth = e.preferredWidth = size.x;
  e.minHeight = e.preferredHeight = size.y;
  o.Get<RectTransform>()->sizeDelta = size;
}

// Adds a new Image on each call, so use it once per object. The image is returned so that a caller
// can stop it taking touches, as decorative parts such as the slider's track and fill do.
Image& Fill(SceneObject& o, const char* frame) {
  Image& image = o.Add<Image>();
  image.sprite = GameSprite(frame);
  image.type = ImageType::Sliced;
  image.borderScale = Theme::kFrameScale;
  return image;
}

// Builds a window under a dormant holder and lifts it out as a template root of its own.
Template WindowTemplate(World& world, const std::string& title, Vec2 size, WindowParts* parts,
                        const std::function<Action(Ref<SceneObject> root)>& onClose) {
  Ref<SceneObject> holder = world.CreateDormant("Holder");
  holder->Add<RectTransform>();
  // The close action names the root, which Window makes: it is bound once the root exists (a
  // captured ref follows into every clone).
  *parts = Window(holder, title, size, [] {});
  // Drops the empty action that Window was given, so that the one made by onClose is the button's
  // sole handler. onClose itself runs right here, during the build; the Action it returns runs
  // when the button is pressed.
  parts->closeButton->onClick.Clear();
  parts->closeButton->onClick.Subscribe(onClose(parts->root));
  // The root has to leave the holder before the holder is destroyed, or it would be destroyed
  // along with it.
  parts->root->SetParent({}, false);
  world.Destroy(holder);
  // The refs in `parts` still point into the template after this returns. MakeColorDialog and
  // MakeTutorial rely on that: they add their component and contents afterwards, and must finish
  // before the first clone is made.
  return world.MakeTemplate(parts->root);
}

Template MakeConfirmation(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Confirmation");
  root->SetLayer(kUiLayer);
  root->Add<RectTransform>().Stretch();
  // The dimmed backdrop takes every touch outside the window: the question must be answered.
  Fill(*root, Theme::kDimFrame);
  ConfirmationWindowLinks& links = root->Add<ConfirmationWindowLinks>();
  // Destroys the root, which is the backdrop and not just the window on it, so the dimming goes
  // away with the question. The close button and both answers share this action.
  Action close = [root] { World::Get().Destroy(root); };
  WindowParts window = Window(root, "Are you sure?", kConfirmationSize, close);
  Text& question = Label(window.body, "This cannot be undone.");
  question.alignment = Alignment::MiddleCenter;
  // The question takes the spare height, which keeps the answers at the bottom of the window
  // however short the text is.
  ElementOf(question.Object()).flexibleHeight = 1;
  Ref<SceneObject> answers = Row(window.body);
  answers->Get<HorizontalLayoutGroup>()->childAlignment = Alignment::MiddleCenter;
  kb::Button& no = IconTextButton(answers, "close", "No", close);
  no.Object().name = "No";
  kb::Button& yes = IconTextButton(answers, "check", "Yes", close, ButtonStyle::Accent);
  yes.Object().name = "Yes";
  // The links let whoever opens a clone reach its buttons and its text directly, without a search
  // by object name. They must name the parts built above, since the placeholder question is meant
  // to be replaced through them.
  links.confirmationButton = &yes;
  links.noConfirmationButton = &no;
  links.confirmationText = &question;
  return world.MakeTemplate(root);
}

Template MakeColorDialog(World& world) {
  WindowParts window;
  // Looks the dialog up from the root at the time of the press. It cannot be captured up front,
  // because the ColorPickerDialog is added only after WindowTemplate has returned.
  auto dialogOf = [](Ref<SceneObject> root) {
    return Ref<ColorPickerDialog>(root->Get<ColorPickerDialog>());
  };
  Template t =
      WindowTemplate(world, "Colour", kColorDialogSize, &window, [&](Ref<SceneObject> root) -> Action {
        // The inner action copies both captures because it outlives this function. The outer
        // lambda may capture by reference, since WindowTemplate calls it before returning.
        return [root, dialogOf] {
          if (Ref<ColorPickerDialog> d = dialogOf(root)) d->Close();
        };
      });
  ColorPickerDialog& dialog = window.root->Add<ColorPickerDialog>();
  // Drawn at its own size: the kit's windows are laid out for scale 1, where their text is crisp.
  dialog.openScale = Vec3(1);
  ColorPicker& picker = CreateColorPicker("Picker", window.body, kColorPickerSize);
  FixedSize(picker.Object(), kColorPickerSize);
  dialog.control = &picker;
  dialog.image = picker.preview;
  if (dialog.image) dialog.image->material = Material().Instance();
  Ref<SceneObject> buttons = Row(window.body);
  buttons->Get<HorizontalLayoutGroup>()->childAlignment = Alignment::MiddleRight;
  Spacer(buttons);
  ElementOf(*buttons).flexibleWidth = 1;
  // Held as a Ref so that the buttons of a clone act on the clone's own dialog and not on the
  // template's.
  Ref<ColorPickerDialog> self = &dialog;
  Button(buttons, "Cancel", [self] { self->Close(); }).Object().name = "Cancel";
  IconTextButton(
      buttons, "check", "Apply", [self] { self->Apply(); }, ButtonStyle::Accent)
      .Object()
      .name = "Apply";
  return t;
}

// One line of a tip: a mark (finger or mouse) and its text, which wraps in the space left.
void HowLine(Ref<SceneObject> column, const char* mark, const char* text) {
  Ref<SceneObject> row = Row(column);
  // One mark name gives both the sprite and the object name: "touch" becomes "ui/icon_touch" and
  // "Icon touch".
  Icon(row, GameSprite(fmt::format("ui/icon_{}", mark)), fmt::format("Icon {}", mark), kHowIconSize);
  Text& line = Label(row, text);
  ElementOf(line.Object()).flexibleWidth = 1;
  // A zero minimum lets the layout make the text narrower than its unwrapped line, which is what
  // makes it wrap beside the icon.
  ElementOf(line.Object()).minWidth = 0;
}

// One builder serves all four first tips; they differ only in the TipSpec. A gesture of
// "double_tap" picks the sprite "ui/gesture_double_tap".
Template MakeTutorial(World& world, const TipSpec& spec) {
  WindowParts window;
  Template t = WindowTemplate(world, spec.title, kTutorialSize, &window, [](Ref<SceneObject> root) -> Action {
    // The Tutorial component is added below, after this action has been made, so it is looked up
    // on the root when the button is pressed.
    return [root] {
      if (Tutorial* tip = root->Get<Tutorial>()) tip->Close();
    };
  });
  Tutorial& tutorial = window.root->Add<Tutorial>();
  Ref<SceneObject> row = Row(window.body);
  Icon(row, GameSprite(fmt::format("ui/gesture_{}", spec.gesture)), "Gesture", kGestureSize);
  Ref<SceneObject> how = Column(row);
  ElementOf(*how).flexibleWidth = 1;
  // The column needs the zero minimum as well as the lines in it; otherwise a long tip could widen
  // the column instead of wrapping.
  ElementOf(*how).minWidth = 0;
  HowLine(how, "touch", spec.touch);
  HowLine(how, "mouse", spec.mouse);
  ElementOf(*row).flexibleHeight = 1;
  Ref<SceneObject> buttons = Row(window.body);
  Spacer(buttons);
  Ref<Tutorial> self = &tutorial;
  Button(
      buttons, "Got it", [self] { self->Close(); }, ButtonStyle::Accent)
      .Object()
      .name = "Got it";
  return t;
}

// The message's backdrop fades with its text, which is what LogMessage fades.
class FadeWithText : public Component {
 public:
  Ref<Image> backdrop;
  Ref<Text> text;
  // The backdrop's opacity while the text is fully opaque. With 1 and a text alpha of 0.4 the
  // backdrop gets 0.4; with 0.5 it would get 0.2.
  float backdropAlpha = 1;
  void OnFrame() override {
    // Follows the text every frame, so writing the backdrop's alpha elsewhere has no lasting
    // effect; change backdropAlpha instead. The clamp keeps a text alpha outside 0 to 1 from
    // reaching the backdrop, and nothing happens once either part is gone.
    if (backdrop && text) backdrop->color.a = backdropAlpha * std::clamp(text->color.a, 0.0f, 1.0f);
  }
};

Template MakeLogMessage(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Log message");
  root->SetLayer(kUiLayer);
  RectTransform& rect = root->Add<RectTransform>();
  rect.pivot = Vec2(0, 0);  // the logger places its left-bottom corner, half its width left of centre
  rect.sizeDelta = kMessageSize;
  // A dark band behind the text keeps it readable over any window or map.
  Image& backdrop = Fill(*root, Theme::kDimFrame);
  // Neither the band nor its text takes touches, so a message passing over a window does not block
  // the controls under it.
  backdrop.raycastTarget = false;
  SceneObject& label = CreateUiObject("Text", root);
  RectTransform& labelRect = *label.Get<RectTransform>();
  labelRect.Stretch();
  // On a stretched rect a negative sizeDelta shrinks it against the parent: 800 by 100 less 24 by
  // 8 leaves 776 by 92 for the text, half of the inset on each side.
  labelRect.sizeDelta = -kMessageInset;
  Text& text = label.Add<Text>();
  text.fontSize = Theme::kLabelSize;
  text.bestFit = true;
  text.minSize = kMessageSmallestSize;
  text.maxSize = Theme::kLabelSize;
  text.bold = true;
  text.color = Theme::TextColor();
  text.alignment = Alignment::MiddleCenter;
  text.raycastTarget = false;
  LogMessage& message = root->Add<LogMessage>();
  message.text = &text;
  message.rectTransform = &rect;
  FadeWithText& fade = root->Add<FadeWithText>();
  fade.backdrop = &backdrop;
  fade.text = &text;
  return world.MakeTemplate(root);
}

Ref<SceneObject> CanvasOf(Ref<SceneObject> camera) {
  // Only child 0 is examined. A canvas at a later index is not noticed here, and the call falls
  // through to ScreenCanvas.
  if (camera->ChildCount() > 0 && camera->Child(0).Get<Canvas>()) return camera->Child(0).Self();
  return ScreenCanvas(camera);
}

Ref<Logger> MakeLogger(Ref<SceneObject> canvas, World& world) {
  SceneObject& o = CreateUiObject("Logger", canvas);
  // Bottom centre of the canvas, the point the messages' left-bottom pivot is reckoned from.
  o.Get<RectTransform>()->AnchorAt({0.5f, 0}, Vec2(0));
  Logger& logger = o.Add<Logger>();
  // This call to Kit builds the whole template set if it does not exist yet, so the first AddUiKit
  // pays for it here.
  logger.logMessage = Kit(world).logMessage;
  return &logger;
}

Ref<ShowDebugText> MakeNotice(Ref<SceneObject> canvas) {
  SceneObject& panel = CreateUiObject("Notice panel", canvas);
  RectTransform& rect = *panel.Get<RectTransform>();
  rect.anchorMin = rect.anchorMax = Vec2(0.5f, 1);
  rect.pivot = Vec2(0.5f, 0);  // at rest just above the top edge
  rect.sizeDelta = kNoticeSize;
  Fill(panel, Theme::kPanelFrame).raycastTarget = false;
  SceneObject& textObject = CreateUiObject("Text", panel.Self());
  textObject.Get<RectTransform>()->Stretch();
  Text& text = textObject.Add<Text>();
  text.fontSize = Theme::kLabelSize;
  text.color = Theme::TextColor();
  text.alignment = Alignment::MiddleCenter;
  text.raycastTarget = false;
  UISmoothSlide& slide = panel.Add<UISmoothSlide>();
  slide.rectTransform = &rect;
  // The slide's end position relative to the top anchor; it is negative because y points up.
  slide.targetPos = Vec2(0, -kNoticeDrop);
  ShowDebugText& notice = panel.Add<ShowDebugText>();
  notice.uiSmoothSlide = &slide;
  notice.textLabel = &text;
  return &notice;
}

// Hue around the centre, saturation out to the rim, full value. Outside the disc the pixels keep
// the rim's colour with no alpha, so a pick just past the rim still gives the rim's hue.
std::shared_ptr<const Picture> WheelPicture() {
  // Computed on the first call and then shared, so opening another editor does not repeat the
  // 160,000-pixel loop.
  static std::shared_ptr<const Picture> wheel = [] {
    auto picture = std::make_shared<Picture>(kWheelPixels, kWheelPixels);
    float radius = kWheelPixels / 2.0f;
    for (int y = 0; y < kWheelPixels; y++)
      for (int x = 0; x < kWheelPixels; x++) {
        // The half moves the sample to the pixel's centre. With a radius of 200, dx runs from
        // -199.5 to 199.5, so the disc is symmetric and no pixel falls exactly on the centre.
        float dx = x + 0.5f - radius, dy = y + 0.5f - radius;
        float r = std::sqrt(dx * dx + dy * dy) / radius;
        // atan2 gives an angle between minus and plus half a turn once divided by a full circle.
        // Negative results are moved up by one: -0.25 becomes 0.75, so hue covers 0 to 1 without a
        // jump backwards.
        float hue = std::atan2(dy, dx) / (2 * 3.14159265f);
        if (hue < 0) hue += 1;
        // Saturation stops at 1 because r goes on growing outside the disc, up to about 1.41 in
        // the corners.
        Color c = Color::FromHsv(hue, std::min(r, 1.0f), 1);
        c.a = r <= 1 ? 1 : 0;
        picture->Set(x, y, c.To32());
      }
    return picture;
  }();
  return wheel;
}

}  // namespace

const KitTemplates& Kit(World& world) {
  static KitTemplates kit;
  // A world reset clears every template: build them again then.
  if (!kit.confirmation) {
    // The confirmation template stands for the whole set in the test above, so every template has
    // to be assigned inside this block. One built elsewhere would not be renewed after a world
    // reset.
    kit.confirmation = MakeConfirmation(world);
    kit.colorDialog = MakeColorDialog(world);
    kit.tutorial = MakeTutorial(world, kContextTip);
    kit.rotationTutorial = MakeTutorial(world, kRotationTip);
    kit.weaponTutorial = MakeTutorial(world, kWeaponTip);
    kit.selectTutorial = MakeTutorial(world, kSelectTip);
    kit.logMessage = MakeLogMessage(world);
  }
  // The reference stays good for the whole run because the set is static, but its templates are
  // replaced after a reset. Call Kit again instead of keeping copies of them.
  return kit;
}

KitParts AddUiKit(SceneStart& scene, Ref<SceneObject> camera) {
  World& world = World::Get();
  Ref<SceneObject> canvas = CanvasOf(camera);  // first: the screen canvas is the camera's child 0
  Ref<SceneObject> sound = world.Create("UI Sound", camera);
  AudioSource& source = sound->Add<AudioSource>();
  const std::vector<AudioClip>& clicks = GameSounds("ui/click");
  // Without any click sounds the source is still made and shared, just with no clip. Of several
  // sounds the first is used.
  if (!clicks.empty()) source.clip = clicks.front();
  source.output = MixerGroup::UI;
  scene.hub().UISoundSourcePublic = &source;
  // The braces evaluate from left to right, so the logger is made on the canvas before the notice.
  KitParts parts{MakeLogger(canvas, world), MakeNotice(canvas)};
  scene.hub().loggerPublic = parts.logger;
  const KitTemplates& kit = Kit(world);
  scene.hub().contextTutorialPublic = kit.tutorial;
  scene.hub().rotationTutorialPublic = kit.rotationTutorial;
  scene.hub().weaponTutorialPublic = kit.weaponTutorial;
  scene.hub().selectTutorialPublic = kit.selectTutorial;
  return parts;
}

OpenConfirmation& AddConfirmation(SceneObject& owner, std::string question, std::function<void()> yes,
                                  std::function<void()> no) {
  // Only stores the template, the question and the callbacks; no window is made here. `no` is an
  // empty function when the caller leaves it out.
  OpenConfirmation& c = owner.Add<OpenConfirmation>();
  c.confirmationObject = Kit(World::Get()).confirmation;
  c.confirmationText = std::move(question);
  c.boundEvent = std::move(yes);
  c.closeBoundEvent = std::move(no);
  return c;
}

ColorPickerDialog& OpenColorDialog(Ref<SceneObject> canvas, Color initial,
                                   std::function<void(Color)> onApply) {
  Ref<SceneObject> o = World::Get().Instantiate(Kit(World::Get()).colorDialog.Root(), canvas);
  // Relies on MakeColorDialog putting the component on the template's root. The returned reference
  // belongs to this clone, so do not keep it beyond the life of the window.
  ColorPickerDialog& dialog = *o->Get<ColorPickerDialog>();
  dialog.SetColor(initial);
  // An empty function is not subscribed, since calling an empty std::function throws.
  if (onApply) dialog.onApply.Subscribe(std::move(onApply));
  return dialog;
}

Ref<SceneObject> ShowTutorial(Ref<SceneObject> canvas) {
  // Shows the double-tap tip only; the other three templates are handed out through the hub in
  // AddUiKit.
  return World::Get().Instantiate(Kit(World::Get()).tutorial.Root(), canvas);
}

Slider& KitSlider(Ref<SceneObject> parent, float min, float max, float value, float width) {
  SceneObject& bar = CreateUiObject("Slider", parent);
  FixedSize(bar, Vec2(width, Theme::kTouchTarget));
  // The touch target is the whole row height; the track drawn is a thinner band inside it.
  Image& hit = bar.Add<Image>();
  // Fully transparent, yet still the part that takes the touch, as the track, fill and handle
  // below all decline touches.
  hit.color = Color::Clear();
  SceneObject& track = CreateUiObject("Track", bar.Self());
  RectTransform& trackRect = *track.Get<RectTransform>();
  trackRect.anchorMin = Vec2(0, 0.5f);
  trackRect.anchorMax = Vec2(1, 0.5f);
  // The track is one handle width shorter than the bar. A bar of 520 gets a track of 480 with 20
  // free at each end, so a handle centred on either end of the track still lies within the bar.
  trackRect.sizeDelta = Vec2(-kHandleWidth, kSliderHeight);
  Fill(track, Theme::kFieldFrame).raycastTarget = false;
  SceneObject& fill = CreateUiObject("Fill", track.Self());
  fill.Get<RectTransform>()->Stretch();
  Fill(fill, Theme::kAccentFrame).raycastTarget = false;
  SceneObject& handle = CreateUiObject("Handle", track.Self());
  handle.Get<RectTransform>()->sizeDelta = Vec2(kHandleWidth, Theme::kTouchTarget * 0.8f);
  Fill(handle, Theme::kButtonFrame).raycastTarget = false;
  Slider& slider = bar.Add<Slider>();
  slider.fillRect = fill.Get<RectTransform>();
  slider.handleRect = handle.Get<RectTransform>();
  // The range goes in before the value so that the value is placed against its final limits.
  // Setting it without notifying keeps the build from looking like a change made by the user.
  slider.SetRange(min, max);
  slider.SetValueWithoutNotify(value);
  return slider;
}

InputField& KitField(Ref<SceneObject> parent, float width) {
  SceneObject& box = CreateUiObject("Field", parent);
  FixedSize(box, Vec2(width, Theme::kTouchTarget));
  Fill(box, Theme::kFieldFrame);
  SceneObject& inset = CreateUiObject("Text Area", box.Self());
  inset.Get<RectTransform>()->Stretch();
  // Takes the padding off both sides: a field 180 wide leaves 140 for the text.
  inset.Get<RectTransform>()->sizeDelta = Vec2(-2 * kFieldPadding, 0);
  Text& text = inset.Add<Text>();
  text.fontSize = Theme::kLabelSize;
  text.color = Theme::TextColor();
  text.alignment = Alignment::MiddleLeft;
  // Keeps the text on one line; wrapping would push part of a long entry out of the field's single
  // row.
  text.horizontalOverflow = HorizontalWrap::Overflow;
  text.raycastTarget = false;
  InputField& field = box.Add<InputField>();
  field.textComponent = &text;
  field.caretColor = Theme::AccentColor();
  field.selectAllOnFocus = true;
  return field;
}

Slider& ValueRow(Ref<SceneObject> parent, std::string label, float min, float max, float value) {
  Ref<SceneObject> row = Row(parent);
  Text& name = Label(row, std::move(label));
  // A fixed label width makes the sliders of successive rows start at the same x, whatever the
  // length of their labels.
  ElementOf(name.Object()).minWidth = ElementOf(name.Object()).preferredWidth = kRowLabelWidth;
  Slider& slider = KitSlider(row, min, max, value, kChannelSliderWidth);
  InputField& field = KitField(row, kValueFieldWidth);
  field.contentType = ContentType::Decimal;
  auto& toField = row->Add<SliderToInputField>();
  toField.slider = &slider;
  toField.inputField = &field;
  auto& toSlider = row->Add<InputFieldToSlider>();
  toSlider.inputField = &field;
  toSlider.slider = &slider;
  // Must be the same limits the slider was given, so that a typed number and a dragged one obey
  // the same range.
  toSlider.minMax = Vec2(min, max);
  toSlider.applyOnStart = false;  // the slider's value is the truth at start
  Ref<SliderToInputField> writer = &toField;
  Ref<InputFieldToSlider> reader = &toSlider;
  slider.onValueChanged.Subscribe(writer, [writer](float v) { writer->Apply(v); });
  // The field is read when editing ends, not at each keystroke, so typing "12" does not first send
  // the slider to 1. The other direction runs on every slider change.
  field.onEndEdit.Subscribe(reader, [reader](const std::string&) { reader->Apply(); });
  return slider;
}

Ref<SceneObject> ColorEditorWindow(Ref<SceneObject> canvas) {
  SceneObject& backdrop = CreateUiObject("Colour editor", canvas);
  backdrop.Get<RectTransform>()->Stretch();
  Fill(backdrop, Theme::kDimFrame);  // modal: takes every touch outside the window
  Ref<SceneObject> root = backdrop.Self();
  // Closing destroys the backdrop, which takes the window and all its controls with it.
  WindowParts window = Window(root, "Colour editor", kEditorSize, [root] { World::Get().Destroy(root); });
  Ref<SceneObject> columns = Row(window.body, Theme::kBodyPadding);
  columns->Get<HorizontalLayoutGroup>()->childAlignment = Alignment::UpperLeft;

  SceneObject& wheel = CreateUiObject("Wheel", columns);
  FixedSize(wheel, Vec2(kWheelSize));
  Image& wheelImage = wheel.Add<Image>();
  std::shared_ptr<const Picture> wheelPicture = WheelPicture();
  // One sprite is shared by every editor opened, which is possible because the picture behind it
  // is static too.
  static const Sprite wheelSprite = Sprite::FromPicture(*wheelPicture);
  wheelImage.sprite = wheelSprite;
  GetPointerColor& pick = wheel.Add<GetPointerColor>();
  // The picker reads the same picture that is on show, so the colour it returns matches the pixel
  // under the pointer.
  pick.tex = wheelPicture;

  Ref<SceneObject> right = Column(columns);
  ElementOf(*right).flexibleWidth = 1;
  const char* names[] = {"Red", "Green", "Blue"};
  Slider* channels[3];
  for (int i = 0; i < 3; i++) {
    Ref<SceneObject> row = Row(right);
    Text& name = Label(row, names[i]);
    ElementOf(name.Object()).minWidth = ElementOf(name.Object()).preferredWidth = kRowLabelWidth;
    // The starting colour in red, green, blue order: 242, 164 and 58, which is F2A43A in hex.
    channels[i] = &KitSlider(row, 0, ColorPreview::kChannelMax,
                             i == 0   ? 242
                             : i == 1 ? 164
                                      : 58,
                             kChannelSliderWidth);
    // Whole steps, because two hex digits per channel cannot express a fraction.
    channels[i]->SetWholeNumbers(true);
    channels[i]->Object().name = names[i];
  }
  Ref<SceneObject> hexRow = Row(right);
  Text& hexName = Label(hexRow, "Hex");
  ElementOf(hexName.Object()).minWidth = ElementOf(hexName.Object()).preferredWidth = kRowLabelWidth;
  InputField& hexField = KitField(hexRow, kHexFieldWidth);
  SceneObject& swatch = CreateUiObject("Preview", hexRow);  // beside the digits it shows
  FixedSize(swatch, Vec2(kSwatchSize, Theme::kTouchTarget));
  swatch.Add<Image>().raycastTarget = false;
  ColorPreview& preview = swatch.Add<ColorPreview>();
  // The preview takes its colour from these three sliders, so the array order above has to stay
  // red, green, blue.
  preview.redSlider = channels[0];
  preview.greenSlider = channels[1];
  preview.blueSlider = channels[2];
  hexField.Object().name = "Hex";
  ColorToHex& toHex = hexRow->Add<ColorToHex>();
  toHex.colorPreview = &preview;
  toHex.inputField = &hexField;
  HexToColor& fromHex = hexRow->Add<HexToColor>();
  fromHex.colorPreview = &preview;
  // The hex reader and the wheel's picker both get the same preview and the same hex writer. All
  // ways of choosing a colour thus work on one set of sliders and one hex field.
  fromHex.colorToHex = &toHex;
  fromHex.inputField = &hexField;
  Ref<HexToColor> reader = &fromHex;
  // As in ValueRow, the text is read once editing ends, so a half-typed code is not taken for a
  // colour.
  hexField.onEndEdit.Subscribe(reader, [reader](const std::string&) { reader->Apply(); });
  pick.colorPreview = &preview;
  pick.colorToHex = &toHex;

  // Added to the window's body and not to the right column, so it lies below the wheel and the
  // sliders together.
  ValueRow(window.body, "Strength", 0, 10, 2.5f);
  // The backdrop is returned, not the window on it, so a caller that destroys the result removes
  // the dimming as well.
  return root;
}

}  // namespace kb::ui
