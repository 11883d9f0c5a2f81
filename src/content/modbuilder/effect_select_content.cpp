#include "content/modbuilder/effect_select_content.h"

#include "content/kit/ui_kit.h"
#include "content/misc/break_effects.h"
#include "content/sprites.h"
#include "content/ui/builders.h"
#include "content/ui/controls.h"
#include "content/ui/theme.h"
#include "core/effects/particle_helpers.h"
#include "modbuilder/effect_select.h"
#include "modbuilder/input_check.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace kb {

namespace {

constexpr Vec2 kWindowSize{760, 960};
constexpr Vec2 kPreviewSize{688, 404};          // canvas units of the framed preview
constexpr float kPreviewInset = 10;             // between the frame's edge and the picture
constexpr float kPreviewPixelsPerUnit = 0.75f;  // picture pixels per canvas unit: sharp at 1280 x 720
constexpr float kMinViewSize = 0.5f, kMaxViewSize = 4, kStartViewSize = 1.5f;  // half heights, world units
constexpr float kCameraDrop = 0.3f;  // of the view's half height, the camera below the effect point
constexpr float kCameraDepth = -10;
constexpr float kSwatchWidth = 200;
constexpr float kSwatchInset = 14;
constexpr float kRowLabelWidth = 300;
const Color kPreviewBackground = Color::FromHex("#1d2026");

RectTransform& RectOf(SceneObject& o) {
  return *o.Get<RectTransform>();
}

// The framed picture of the preview camera, with the no-effect notice over it.
void AddPreview(EffectSelect& select, Ref<SceneObject> body) {
  SceneObject& frame = CreateUiObject("Preview", body);
  ui::AddFrame(frame, ui::Theme::kFieldFrame).raycastTarget = false;
  LayoutElement& size = ui::LayoutOf(frame);
  size.minWidth = size.preferredWidth = kPreviewSize.x;
  size.minHeight = size.preferredHeight = kPreviewSize.y;

  SceneObject& view = CreateUiObject("View", frame.Self());
  RectOf(view).Stretch();
  RectOf(view).sizeDelta = Vec2(-2 * kPreviewInset);
  RawImage& picture = view.Add<RawImage>();
  picture.raycastTarget = false;
  select.previewImage = Ref<RawImage>(&picture);
  const Vec2 inner = kPreviewSize - Vec2(2 * kPreviewInset);
  select.previewPixels = glm::round(inner * kPreviewPixelsPerUnit);

  SceneObject& notice = CreateUiObject("No effect notice", frame.Self());
  RectOf(notice).Stretch();
  auto& column = notice.Add<VerticalLayoutGroup>();
  column.childAlignment = Alignment::MiddleCenter;
  column.spacing = ui::Theme::kSpacing / 2;
  column.childForceExpandHeight = false;
  Text& title = ui::Label(notice.Self(), EffectSelect::kNoEffectName);
  title.alignment = Alignment::MiddleCenter;
  title.color = ui::Theme::DimTextColor();
  Text& hint = ui::Caption(notice.Self(), "Nothing plays. Step to an effect to see it.");
  hint.alignment = Alignment::MiddleCenter;
  select.noEffectsText = notice.Self();
}

// Previous, the effect's name over its place in the list, next.
void AddStepper(EffectSelect& select, Ref<SceneObject> body) {
  Ref<SceneObject> row = ui::Row(body);
  row->name = "Effect stepper";
  Ref<EffectSelect> self(&select);
  ui::IconButton(row, GameSprite("modbuilder/chevron_left"), "Previous effect",
                 [self] { self->PreviousEffect(); });
  Ref<SceneObject> names = ui::Column(row, 4);
  ui::LayoutOf(*names).flexibleWidth = 1;
  Text& name = ui::Label(names, EffectSelect::kNoEffectName);
  name.Object().name = "Effect name";
  name.alignment = Alignment::MiddleCenter;
  name.bold = true;
  Text& count = ui::Caption(names, "");
  count.Object().name = "Effect count";
  count.alignment = Alignment::MiddleCenter;
  ui::IconButton(row, GameSprite("modbuilder/chevron_right"), "Next effect", [self] { self->NextEffect(); });
  select.effectName = Ref<Text>(&name);
  select.effectCount = Ref<Text>(&count);
}

// The zoom: the preview camera's half height, shown to two decimals.
void AddZoom(EffectSelect& select, Ref<SceneObject> body) {
  Ref<EffectSelect> self(&select);
  kb::Slider& slider =
      ui::Slider(body, "View size", {.min = kMinViewSize, .max = kMaxViewSize, .value = kStartViewSize},
                 [self](float) { self->ChangeCameraSize(); });
  slider.Object().name = "Preview zoom";
  select.slider = Ref<kb::Slider>(&slider);
  // The row's value label (label, bar, value) shows the builder's two-decimal value: the control
  // kit's own updater on it is switched off, so that one writer keeps the text.
  SceneObject* row = slider.Object().ParentPtr();
  Text* value = row && row->ChildCount() > 2 ? row->Child(2).Get<Text>() : nullptr;
  if (!value) return;
  for (Component* c : value->Object().GetAll<Component>())
    if (c != value && !dynamic_cast<RectTransform*>(c) && !dynamic_cast<LayoutElement*>(c))
      c->SetEnabled(false);
  TextApplier& label = value->Object().Add<TextApplier>();
  label.textLabel = Ref<Text>(value);
  label.slider = Ref<kb::Slider>(&slider);
}

// The colour swatch that opens the colour dialog, and Apply.
void AddColourAndApply(EffectSelect& select, Ref<SceneObject> body) {
  Ref<SceneObject> row = ui::Row(body);
  row->name = "Colour and apply";
  Text& label = ui::Label(row, "Colour");
  label.alignment = Alignment::MiddleLeft;
  Ref<EffectSelect> self(&select);
  kb::Button& swatchButton = ui::Button(row, "", [self] { self->OpenColorPicker(); });
  swatchButton.Object().name = "Effect colour";
  ui::LayoutOf(swatchButton.Object()).minWidth = ui::LayoutOf(swatchButton.Object()).preferredWidth =
      kSwatchWidth;
  if (auto* group = swatchButton.Object().Get<HorizontalLayoutGroup>()) group->SetEnabled(false);
  SceneObject& swatch = CreateUiObject("Swatch", swatchButton.ObjectRef());
  RectOf(swatch).Stretch();
  RectOf(swatch).sizeDelta = Vec2(-2 * kSwatchInset);
  Image& fill = swatch.Add<Image>();
  fill.raycastTarget = false;
  fill.color = select.color;
  select.previewColor = Ref<Image>(&fill);
  ui::Spacer(row);
  ui::IconTextButton(
      row, "check", "Apply", [self] { self->Apply(); }, ui::ButtonStyle::Accent)
      .Object()
      .name = "Apply effect";
}

// The camera and the effect point. They ride inside the window's template; the window moves them
// out into the world when it opens and gives the camera a picture of its own.
void AddStage(EffectSelect& select, Ref<SceneObject> window) {
  World& world = World::Get();
  Ref<SceneObject> stage = world.Create("Preview stage", window);
  Ref<SceneObject> cameraObject = world.Create("Preview camera", stage);
  // A little below the effect point: most effects fall, and the point stays in the upper half.
  cameraObject->SetLocalPosition(Vec3(0, -kCameraDrop * kStartViewSize, kCameraDepth));
  Camera& camera = cameraObject->Add<Camera>();
  camera.orthographicSize = kStartViewSize;
  camera.backgroundColor = kPreviewBackground;
  camera.cullingMask = ~(1u << kUiLayer);
  camera.SetEnabled(false);  // until it draws into the window's own picture, never onto the screen
  Ref<SceneObject> point = world.Create("Effect point", stage);
  select.previewCamera = Ref<Camera>(&camera);
  select.effectTransform = point;
}

// Break effects as the chooser offers them: those of one colour take the chosen one in the preview.
std::vector<Template> BreakEffects(World& world) {
  auto tintable = [](Template effect) {
    SceneObject& root = effect.Root();
    ParticleColorSet& colors = root.Add<ParticleColorSet>();
    colors.particleSystems = {Ref<ParticleSystem>(root.Get<ParticleSystem>())};
    const MinMaxColor& own = root.Get<ParticleSystem>()->main.startColor;
    colors.color = own.max;  // applied at creation: the effect's own colour until one is chosen
    return effect;
  };
  // The juice keeps its two reds: one chosen colour would flatten it.
  return {Template{}, tintable(MakeDebrisBurst(world)), MakeJuiceBurst(world),
          tintable(MakeBubbleBurst(world))};
}

Template MakeWindow(World& world) {
  // A dimmed backdrop takes the touches around the window, so the panel below waits for the choice.
  Ref<SceneObject> root = world.CreateDormant("Effect chooser");
  root->SetLayer(kUiLayer);
  root->Add<RectTransform>().Stretch();
  ui::AddFrame(*root, ui::Theme::kDimFrame);
  ui::WindowParts window = ui::Window(root, "Effect", kWindowSize, [root] { World::Get().Destroy(root); });
  EffectSelect& select = root->Add<EffectSelect>();
  select.colorPickerObject = ui::Kit(world).colorDialog;
  select.effects = BreakEffects(world);
  AddPreview(select, window.body);
  AddStepper(select, window.body);
  AddZoom(select, window.body);
  AddColourAndApply(select, window.body);
  AddStage(select, root);
  return world.MakeTemplate(root);
}

// Shows a chooser field's choice on its button: the effect's name and a swatch of its colour.
class EffectChoiceView : public Component {
 public:
  Ref<EffectSelectorSettings> field;
  Ref<Text> name;
  Ref<Image> swatch;

  void OnStart() override { Show(); }
  void OnFrame() override { Show(); }

 private:
  void Show() {
    if (!field) return;
    if (name) name->text = EffectSelect::EffectName(field->selectedEffect);
    if (swatch) swatch->color = field->effectColor;
  }
};

}  // namespace

Template EffectSelectWindow(World& world) {
  static Template window;
  if (!window) window = MakeWindow(world);  // first use, or the world was reset
  return window;
}

EffectButtonParts EffectButton(Ref<SceneObject> row, const std::string& objectName,
                               std::function<void()> onClick) {
  kb::Button& button = ui::Button(row, "", std::move(onClick));
  button.Object().name = objectName;
  ui::LayoutOf(button.Object()).flexibleWidth = 1;
  if (auto* group = button.Object().Get<HorizontalLayoutGroup>())
    group->childAlignment = Alignment::MiddleLeft;
  SceneObject& swatch = CreateUiObject("Swatch", button.ObjectRef());
  swatch.SetAsFirstSibling();
  LayoutElement& swatchSize = ui::LayoutOf(swatch);
  swatchSize.minWidth = swatchSize.preferredWidth = ui::Theme::kIconSize;
  swatchSize.minHeight = swatchSize.preferredHeight = ui::Theme::kIconSize / 2;
  Image& fill = swatch.Add<Image>();
  fill.raycastTarget = false;
  return {button, Ref<Text>(button.Object().GetInChildren<Text>(true)), Ref<Image>(&fill)};
}

EffectSelectorSettings& EffectChooserRow(Ref<SceneObject> parent, std::string label,
                                         std::vector<Template> effects, Template selected, Color color) {
  Ref<SceneObject> row = ui::Row(parent);
  row->name = label + " row";
  Text& caption = ui::Label(row, label);
  caption.alignment = Alignment::MiddleLeft;
  ui::LayoutOf(caption.Object()).minWidth = ui::LayoutOf(caption.Object()).preferredWidth = kRowLabelWidth;

  EffectSelectorSettings& field = row->Add<EffectSelectorSettings>();
  field.effectSelect = EffectSelectWindow(World::Get());
  field.effects = std::move(effects);
  field.selectedEffect = selected;
  field.effectColor = color;
  Ref<EffectSelectorSettings> fieldRef(&field);

  EffectButtonParts button = EffectButton(row, label, [fieldRef] { fieldRef->OpenEffectSelect(); });
  EffectChoiceView& view = row->Add<EffectChoiceView>();
  view.field = fieldRef;
  view.name = button.name;
  view.swatch = button.swatch;
  return field;
}

}  // namespace kb
