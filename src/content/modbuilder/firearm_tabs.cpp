/*
 * Builds two builder tabs for the selected object, one for a gun's numbers, effects, looks and
 * shot sound and one for the points placed on an object, along with the pop-up window where a
 * sound is picked and cut. The window, markers and points are templates that BuiltTemplates makes
 * together and both tabs share. A tab adds a settings component, stores the controls in its fields
 * and routes their callbacks to it. Typed numbers go through NumberField, which stops unfinished
 * text before a setter hears it. What a tab shows is decided while it is built, so
 * Hub::selectedObject must be set by then.
 */
#include "content/modbuilder/firearm_tabs.h"

#include <array>
#include <functional>
#include <limits>
#include <string>

#include "content/kit/ui_kit.h"
#include "content/modbuilder/effect_select_content.h"
#include "content/sprites.h"
#include "content/ui/builders.h"
#include "content/ui/controls.h"
#include "content/ui/file_picker.h"
#include "content/ui/theme.h"
#include "core/properties.h"
#include "devices/firearms/gun.h"
#include "modbuilder/audio_picker.h"
#include "modbuilder/effect_select.h"
#include "modbuilder/firearm_settings.h"
#include "modbuilder/input_check.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "persistence/audio_import.h"
#include "persistence/mod_file.h"
#include "persistence/mod_loader.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace kb {

namespace {

using Hub = ModMenuGlobalSettings;

constexpr float kNumberFieldWidth = 130;
constexpr float kTightSpacing = 8;
constexpr float kCoordinateFieldWidth = 170;
constexpr float kSwatchSide = 48;
constexpr float kMarkerIconSide = 64;
// Used as both ends of a range, -kNoLimit to kNoLimit, which spans every finite float, so such a
// field has limits that exclude no finite number.
constexpr float kNoLimit = std::numeric_limits<float>::max();

// Markers lie on the world canvas, drawn over the object: canvas units at 1/100 world unit.
constexpr float kMarkerCanvasUnitsPerWorld = 100;
// A marker is a small ring in a touch area twice its size: it hides little of a small gun and
// is still easy to take. Both keep their size on the screen: the area is this fraction of the
// view's height, 65 pixels of 720.
constexpr float kMarkerTouchSide = 60;  // canvas units
// Half of the touch side, so on a 720 pixel high view the visible ring is about 32 pixels across
// inside its 65 pixel touch area.
constexpr float kMarkerRingSide = 30;
constexpr float kMarkerViewFraction = 0.09f;
constexpr const char* kMarkerLayer = "Foreground";

// The sound pop-up.
constexpr Vec2 kSoundWindowSize{1400, 960};
constexpr float kWaveformHeight = 200;
constexpr float kWaveformInset = 8;
constexpr float kPlayHeadWidth = 4;
constexpr float kMeterHeight = 28;
constexpr Color kCutShade{0.05f, 0.05f, 0.07f, 0.6f};

// The values serve as array indices: LookOf reads kPointLooks by them, and Built keeps its markers
// and points in the same order. Reordering the kinds without the table would give a point another
// one's name, picture and start.
enum class PointKind { Bullet = 0, Grab, MuzzleFlash, Shell };
// Sizes the table and the arrays in Built and ends the loop that fills them, so a new kind needs
// this raised and a row added to kPointLooks.
constexpr int kPointKinds = 4;

struct PointLook {
  const char* name;    // the point object's name
  const char* label;   // the row's text
  const char* sprite;  // the marker's picture, also shown in the row as its key
  Vec3 start;          // a new point's place in the object's units, where a pistol has it
};
constexpr std::array<PointLook, kPointKinds> kPointLooks = {{
    {"BulletPoint", "Bullet point", "modbuilder/point_bullet", {0.42f, 0.05f, 0}},
    {"GrabPoint", "Grab point", "modbuilder/point_grab", {-0.2f, -0.08f, 0}},
    {"MuzzleFlash", "Muzzle flash", "modbuilder/point_flash", {0.31f, 0.05f, 0}},
    {"ShellPoint", "Shell exit", "modbuilder/point_shell", {0.0f, 0.1f, 0}},
}};

const PointLook& LookOf(PointKind kind) {
  return kPointLooks[size_t(kind)];
}

// A marker: a small world canvas of its own, so that it draws over the object and takes fingers.
Template MakeMarker(World& world, PointKind kind) {
  const PointLook& look = LookOf(kind);
  Ref<SceneObject> root = world.CreateDormant(std::string(look.label) + " marker");
  root->SetLayer(kUiLayer);
  RectTransform& rect = root->Add<RectTransform>();
  rect.sizeDelta = Vec2(kMarkerTouchSide);
  Canvas& canvas = root->Add<Canvas>();
  canvas.renderMode = CanvasMode::World;
  canvas.sortingLayer = kMarkerLayer;
  // At this scale the 60 unit touch side measures 0.6 world units; the GrabTransformPreview below
  // receives the view fraction that governs the size on screen.
  root->SetLocalScale(Vec3(1 / kMarkerCanvasUnitsPerWorld, 1 / kMarkerCanvasUnitsPerWorld, 1));
  root->Add<GrabTransformPreview>().viewFraction = kMarkerViewFraction;

  // The image is invisible but remains a raycast target, so the whole touch square can be grabbed
  // and not just the ring. The ring's own picture has raycasts off, which leaves this root as the
  // one thing a finger hits.
  root->Add<Image>().color = Color::Clear();  // takes the finger
  SceneObject& picture = CreateUiObject("Picture", root);
  picture.Get<RectTransform>()->sizeDelta = Vec2(kMarkerRingSide);
  Image& ring = picture.Add<Image>();
  ring.sprite = GameSprite(look.sprite);
  ring.raycastTarget = false;

  return world.MakeTemplate(root);
}

// A point is a bare object with a name and a local position. It carries `name` from the table, not
// the `label` shown to the player, so changing a row's wording leaves the object's name alone.
Template MakePoint(World& world, PointKind kind) {
  Ref<SceneObject> point = world.CreateDormant(LookOf(kind).name);
  point->SetLocalPosition(LookOf(kind).start);
  return world.MakeTemplate(point);
}

// Raycasts are off because these images are decoration: the waveform, its overlays, the meter's
// fill and the colour swatch's fill. The swatch lies on a button, where a raycast target would sit
// between the finger and the button.
Image& PlainImage(SceneObject& o, Color color) {
  Image& image = o.Add<Image>();
  image.color = color;
  image.raycastTarget = false;
  return image;
}

// A rectangle over the waveform that the picker moves and stretches.
RectTransform& Overlay(Ref<SceneObject> parent, const char* name, Color color) {
  SceneObject& o = CreateUiObject(name, parent);
  // Keeps a layout group from placing or sizing the overlay, whose position is to be set by hand.
  ui::LayoutOf(o).ignoreLayout = true;
  PlainImage(o, color);
  RectTransform& rect = *o.Get<RectTransform>();
  // Both anchors lie on the parent's left edge in x and span its full height in y. With a zero
  // sizeDelta the overlay is therefore a strip of no width and full height, unseen until something
  // widens it.
  rect.anchorMin = Vec2(0);
  rect.anchorMax = Vec2(0, 1);
  rect.sizeDelta = Vec2(0);
  return rect;
}

// Without a main canvas no file picker opens and `done` is never called, so a caller can't count
// on getting an answer.
void OpenSoundFile(AudioPicker::PickDone done) {
  if (Hub::mainCanvas) ui::AudioPicker(Hub::mainCanvas, std::move(done));
}

// Builds the whole pop-up under a dormant root and returns it as a template. The AudioPicker is
// added before the window because the controls made after it fill its fields and capture `self`.
Template MakeSoundPicker(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Sound picker");
  root->SetLayer(kUiLayer);
  root->Add<RectTransform>().Stretch();
  // The dimmed backdrop takes every touch outside the window.
  Image& dim = root->Add<Image>();
  dim.sprite = GameSprite(ui::Theme::kDimFrame);
  dim.type = ImageType::Sliced;
  AudioPicker& picker = root->Add<AudioPicker>();
  // One importer serves every system here; both fields name it.
  ClipLoader& loader = root->Add<ClipLoader>();
  picker.desktopClipLoader = picker.mobileClipLoader = Ref<ClipLoader>(&loader);
  AudioSource& source = root->Add<AudioSource>();
  source.output = MixerGroup::Effects;
  picker.audioSource = Ref<AudioSource>(&source);
  picker.openPicker = OpenSoundFile;
  picker.fileTypes = {AudioPicker::kAllowedType};
  Ref<AudioPicker> self(&picker);
  // Shared by the title bar, Cancel and Use sound. It destroys the root, and the picker, loader
  // and audio source go with it, so whatever should outlive the window has to be handed on first.
  ui::Action close = [root] { World::Get().Destroy(root); };

  ui::WindowParts window = ui::Window(root, "Shot sound", kSoundWindowSize, close);
  Ref<SceneObject> top = ui::Row(window.body);
  ui::IconTextButton(top, "folder", "Pick a sound file", [self] { self->GetFile(); }).Object().name =
      "Pick sound";
  // The clip's name and length, and under it what the cuts and the volume keep of it.
  Ref<SceneObject> about = ui::Column(top, 0);
  ui::LayoutOf(*about).flexibleWidth = 1;
  Text& clipText = ui::Label(about, "");
  clipText.alignment = Alignment::MiddleLeft;
  picker.clipText = Ref<Text>(&clipText);
  Text& span = ui::Caption(about, "");
  span.alignment = Alignment::MiddleLeft;
  picker.spanText = Ref<Text>(&span);

  SceneObject& box = CreateUiObject("Waveform", window.body);
  ui::AddFrame(box, ui::Theme::kFieldFrame).raycastTarget = false;
  ui::LayoutOf(box).minHeight = ui::LayoutOf(box).preferredHeight = kWaveformHeight;
  ui::LayoutOf(box).flexibleWidth = 1;
  SceneObject& wave = CreateUiObject("Wave", box.Self());
  RectTransform& waveRect = *wave.Get<RectTransform>();
  waveRect.Stretch();
  // On a stretched rectangle sizeDelta is the difference from the parent's size: -16 leaves 8
  // units free on each side, so the wave is 184 units high in its 200 unit box.
  waveRect.sizeDelta = Vec2(-2 * kWaveformInset);
  PlainImage(wave, Color::White());
  picker.waveform = Ref<AudioWaveform>(&wave.Add<AudioWaveform>());
  // The shades and the play head are children of the wave, not of the framed box, so their left
  // edge and height are those of the inset picture and need no correction for the inset.
  picker.cutLeftShade = Ref<RectTransform>(&Overlay(wave.Self(), "Cut start shade", kCutShade));
  picker.cutRightShade = Ref<RectTransform>(&Overlay(wave.Self(), "Cut end shade", kCutShade));
  RectTransform& head = Overlay(wave.Self(), "Play head", ui::Theme::AccentColor());
  // The height of 0 means no difference from the wave's height, because the overlay's anchors
  // stretch vertically; the line is 4 units wide and as tall as the wave.
  head.sizeDelta = Vec2(kPlayHeadWidth, 0);
  picker.playHead = Ref<RectTransform>(&head);

  // Makes one cut slider, from 0 to 1 and starting at 0, where nothing is cut. Its limiter learns
  // only its own slider here, since the opposite one may not exist yet; the two are linked below.
  auto trim = [&](const char* label) -> kb::Slider& {
    kb::Slider& slider = ui::Slider(window.body, label, {.min = 0, .max = 1, .value = 0});
    slider.Object().Add<TrimSliderLimits>().thisSlider = Ref<kb::Slider>(&slider);
    return slider;
  };
  // Both values measure how much is cut from their own end. With the second slider reversed, 0.25
  // on each puts the handles a quarter and three quarters of the way along, leaving the middle
  // half.
  kb::Slider& left = trim("Cut start");
  kb::Slider& right = trim("Cut end");
  right.direction = SliderDirection::RightToLeft;  // it cuts from the end: its handle starts there
  // Each limiter is given the other slider, which is possible only now that both exist. The value
  // handlers are subscribed after this, so no change reaches a limiter that lacks its partner.
  left.Object().Get<TrimSliderLimits>()->slider = Ref<kb::Slider>(&right);
  right.Object().Get<TrimSliderLimits>()->slider = Ref<kb::Slider>(&left);
  Ref<TrimSliderLimits> leftLimits(left.Object().Get<TrimSliderLimits>());
  Ref<TrimSliderLimits> rightLimits(right.Object().Get<TrimSliderLimits>());
  left.onValueChanged.Subscribe([leftLimits](float) { leftLimits->OnValueChanged(); });
  right.onValueChanged.Subscribe([rightLimits](float) { rightLimits->OnValueChanged(); });
  picker.trimSliderLeft = Ref<kb::Slider>(&left);
  picker.trimSliderRight = Ref<kb::Slider>(&right);
  picker.volumeSlider =
      Ref<kb::Slider>(&ui::Slider(window.body, "Volume", {.min = 0, .max = 1, .value = 0.5f},
                                  [self](float) { self->OnSliderValueChanged(); }));

  Ref<SceneObject> actions = ui::Row(window.body);
  ui::IconTextButton(actions, "play", "Play", [self] { self->Play(); }).Object().name = "Play sound";
  // The level meter: a groove whose fill rises with the sound and turns from green to red.
  SceneObject& meter = CreateUiObject("Level meter", actions);
  ui::LayoutOf(meter).flexibleWidth = 1;
  ui::LayoutOf(meter).minHeight = ui::LayoutOf(meter).preferredHeight = kMeterHeight;
  ui::AddFrame(meter, ui::Theme::kFieldFrame).raycastTarget = false;
  SceneObject& fill = CreateUiObject("Level", meter.Self());
  fill.Get<RectTransform>()->Stretch();
  picker.sliderBackground = Ref<Image>(&PlainImage(fill, AudioPicker::MeterColor(0, 1)));
  // A slider serves as a read-only gauge: `interactable` is off so it can't be dragged, and its
  // value moves the edge of the fill. The range is set before the value, and the value without
  // notifying, as this is just the resting state.
  kb::Slider& level = meter.Add<kb::Slider>();
  level.interactable = false;
  level.fillRect = Ref<RectTransform>(fill.Get<RectTransform>());
  level.SetRange(0, 1);
  level.SetValueWithoutNotify(0);
  picker.slider = Ref<kb::Slider>(&level);
  ui::Button(actions, "Cancel", close).Object().name = "Cancel sound";
  ui::IconTextButton(
      actions, "check", "Use sound",
      [self, close] {
        // Select must come before close, because close destroys the object that holds the picker
        // and its cuts. Cancel runs close alone, so the choice is dropped.
        self->Select();
        close();
      },
      ui::ButtonStyle::Accent)
      .Object()
      .name = "Use sound";
  return world.MakeTemplate(root);
}

// One set of templates that is built and renewed together; `markers` and `points` are indexed by
// PointKind.
struct Built {
  Template soundPicker;
  std::array<Template, kPointKinds> markers, points;
};

// The sound picker's handle stands for the whole set: when it is empty, everything is made anew in
// the same block. A template added to Built must be filled there too, or it would keep a stale
// handle after a world reset. The returned reference is to a static object and is refreshed in
// place.
const Built& BuiltTemplates() {
  static Built built;
  if (!built.soundPicker) {  // first use, or the world was reset
    World& world = World::Get();
    built.soundPicker = MakeSoundPicker(world);
    for (int i = 0; i < kPointKinds; i++) {
      built.markers[size_t(i)] = MakeMarker(world, PointKind(i));
      built.points[size_t(i)] = MakePoint(world, PointKind(i));
    }
  }
  return built;
}

// Gives null both when nothing is selected and when the selection has no Gun. It looks the gun up
// on each call instead of keeping it, so a change of selection is seen at once.
Gun* SelectedGun() {
  return Hub::selectedObject ? Hub::selectedObject->Get<Gun>() : nullptr;
}

// A number field that takes arithmetic: the check works the text out when the edit ends and
// `set` hears the result; text that is not finished ("3*") puts `shown` back and changes nothing.
InputField& NumberField(Ref<SceneObject> parent, const std::string& label, bool isDecimal, Vec2 limits,
                        float width, float labelSize, std::function<void(const std::string&)> set,
                        std::function<std::string(const Ref<InputField>&)> shown) {
  Ref<SceneObject> cell = ui::Row(parent);
  cell->name = label + " cell";
  // The label has to stay the cell's first child: BuildPointsTab hides Child(0) to show the field
  // without it.
  Text& name = ui::Label(cell, label);
  name.alignment = Alignment::MiddleLeft;
  name.fontSize = labelSize;
  // The label takes the spare width and may shrink to nothing, while the field holds exactly
  // `width`. In a narrow column the text gives way and the fields keep their size.
  ui::LayoutOf(name.Object()).flexibleWidth = 1;
  ui::LayoutOf(name.Object()).minWidth = 0;
  InputField& field = ui::TextField(cell, label, "");
  field.contentType = ContentType::Standard;  // operators can be typed
  ui::LayoutOf(field.Object()).preferredWidth = ui::LayoutOf(field.Object()).minWidth = width;
  ui::LayoutOf(field.Object()).flexibleWidth = 0;
  InputCheck& check = cell->Add<InputCheck>();
  check.inputField = Ref<InputField>(&field);
  check.limits = limits;
  check.isDecimal = isDecimal;
  check.onCheckEvent.Subscribe(std::move(set));
  // The handler outlives this call, so it captures Refs to the field and the check, and its own
  // copy of `shown`, not the local references.
  Ref<InputField> fieldRef(&field);
  Ref<InputCheck> checkRef(&check);
  // For a whole-number field `isDecimal` is false, and the same test then judges the text by that.
  // Finished text goes to Check, whose event carries the result to `set`; otherwise the old text
  // is put back without a notification, so the correction isn't taken for another edit.
  field.onEndEdit.Subscribe([fieldRef, checkRef, shown](const std::string& text) {
    if (IsFinishedNumber(text, checkRef->isDecimal))
      checkRef->Check();
    else
      fieldRef->SetTextWithoutNotify(shown(fieldRef));
  });
  return field;
}

}  // namespace

// The first call builds the markers and points as well, since they share one set. It is the same
// template that the firearm tab gives its panel.
Template SoundPickerTemplate() {
  return BuiltTemplates().soundPicker;
}

// Without a selected gun the tab gets only a caption and no SetFirearmsSettings component, so code
// that looks for the panel on the tab must expect none.
void BuildFirearmTab(Ref<SceneObject> tab) {
  const Built& built = BuiltTemplates();
  if (!SelectedGun()) {
    ui::Caption(tab, "Only firearms have these settings.");
    return;
  }
  SetFirearmsSettings& panel = tab->Add<SetFirearmsSettings>();
  panel.colorPickerObject = ui::Kit(World::Get()).colorDialog;
  panel.audioPicker = built.soundPicker;
  Ref<SetFirearmsSettings> self(&panel);
  auto shown = [self](const Ref<InputField>& field) { return self->Shown(field); };
  const Vec2 any{-kNoLimit, kNoLimit};

  // Eight numbers, two effects and the looks: closer together than other tabs, to fit.
  if (auto* column = tab->Get<VerticalLayoutGroup>()) column->spacing = kTightSpacing;
  Ref<SceneObject> numbers = ui::Row(tab);
  numbers->name = "Numbers";
  Ref<SceneObject> columns[2] = {ui::Column(numbers, kTightSpacing), ui::Column(numbers, kTightSpacing)};
  for (Ref<SceneObject>& column : columns) ui::LayoutOf(*column).flexibleWidth = 1;
  // Pointers to members let one table row name both the panel field that keeps the input and the
  // setter that hears its result, so a new number needs just a new row.
  struct Number {
    const char* label;
    Ref<InputField> SetFirearmsSettings::*field;
    void (SetFirearmsSettings::*set)(const std::string&);
  };
  const Number decimals[] = {
      {"Damage", &SetFirearmsSettings::damage, &SetFirearmsSettings::SetDamage},
      {"Penetration", &SetFirearmsSettings::penetration, &SetFirearmsSettings::SetPenetration},
      {"Delay (s)", &SetFirearmsSettings::shootingDelay, &SetFirearmsSettings::SetDelay},
      {"Recoil", &SetFirearmsSettings::recoil, &SetFirearmsSettings::SetRecoil},
      {"Spread (°)", &SetFirearmsSettings::spread, &SetFirearmsSettings::SetSpread},
      {"Heat per shot", &SetFirearmsSettings::temperatureAddition, &SetFirearmsSettings::SetTemperature},
      {"Hit force", &SetFirearmsSettings::bulletHitForce, &SetFirearmsSettings::SetHitForce},
  };
  // Counts the cells to alternate the columns: even ones go left, odd ones right. Damage is 0
  // (left), Penetration 1 (right), Bullets per shot 2 (left, under Damage), Delay 3 (right), and
  // Hit force ends at 7, which makes four rows of two. Inserting a field shifts those after it to
  // the other side.
  int cell = 0;
  // `add` captures by reference and may be used only inside this function. The callback it passes
  // on is kept by the field, so that one copies `self` and `setter`.
  auto add = [&](const char* label, bool isDecimal, Vec2 limits, auto setter) {
    return Ref<InputField>(&NumberField(
        columns[cell++ % 2], label, isDecimal, limits, kNumberFieldWidth, ui::Theme::kSmallSize,
        [self, setter](const std::string& text) { ((*self).*setter)(text); }, shown));
  };
  for (const Number& n : decimals) {
    panel.*(n.field) = add(n.label, true, any, n.set);
    if (n.field == &SetFirearmsSettings::penetration)  // the whole-number field sits beside damage's row
      panel.bulletsPerShot = add("Bullets per shot", false, Vec2(0, float(ModLoader::kMaxBulletsPerShot)),
                                 &SetFirearmsSettings::SetBulletsPerShot);
  }

  // Safe to dereference because the early return above has dealt with a missing gun, and nothing
  // between the two changes the selection.
  Gun& gun = *SelectedGun();
  // The chooser opens on the gun's present muzzle effect, with the colour left at its white
  // default. The row's returned field is stored so that the panel can read the choice; the shells
  // row below works the same way.
  panel.effectSelector = Ref<EffectSelectorSettings>(
      &EffectChooserRow(tab, "Muzzle flash", Hub::muzzleFlashEffects, gun.muzzle));
  panel.particleEffectSelector =
      Ref<EffectSelectorSettings>(&EffectChooserRow(tab, "Shells", Hub::shellEffects, gun.particleSys));

  Ref<SceneObject> looks = ui::Row(tab);
  looks->name = "Looks";
  kb::Button& colour = ui::Button(looks, "Bullet colour", [self] { self->GetColor(); });
  colour.Object().name = "Bullet colour";
  SceneObject& swatch = CreateUiObject("Swatch", colour.Object().Self());
  ui::AddFrame(swatch, ui::Theme::kFieldFrame).raycastTarget = false;
  ui::LayoutOf(swatch).minWidth = ui::LayoutOf(swatch).preferredWidth = kSwatchSide;
  ui::LayoutOf(swatch).minHeight = ui::LayoutOf(swatch).preferredHeight = kSwatchSide;
  SceneObject& swatchFill = CreateUiObject("Colour", swatch.Self());
  swatchFill.Get<RectTransform>()->Stretch();
  // Leaves a border of 6 units on each side, so the colour fills 36 of the 48 unit swatch and the
  // frame stays visible around it.
  swatchFill.Get<RectTransform>()->sizeDelta = Vec2(-12);
  panel.bulletColorSwatch = Ref<Image>(&PlainImage(swatchFill, Color::White()));

  ui::IconTextButton(looks, "sound", "Sound", [self] { self->GetAudio(); }).Object().name = "Shot sound";
  PlayPreviewSound& preview = looks->Add<PlayPreviewSound>();
  // Taken from the gun as it is while the tab is built, so Play is tied to that gun's `shootSound`
  // and not to a later selection.
  preview.source = gun.shootSound;
  Ref<PlayPreviewSound> previewRef(&preview);
  ui::IconButton(looks, "play", [previewRef] { previewRef->Play(); }).Object().name = "Play shot";
}

// Living objects are turned away even if they have Properties. A gun gets four rows, bullet, grab,
// flash and shell; another object that has Properties gets the grab row alone.
void BuildPointsTab(Ref<SceneObject> tab) {
  const Built& built = BuiltTemplates();
  const bool gun = SelectedGun() != nullptr;
  const bool taken = Hub::selectedObject && Hub::selectedObject->Get<Properties>();
  if (Hub::objectMode == int(ObjectMode::Living) || (!gun && !taken)) {
    ui::Caption(tab, "This object has no points to place.");
    return;
  }
  ui::Caption(tab, gun ? "Drag a marker on the gun, or type where the point lies, in the gun's units."
                       : "Drag the marker, or type where a hand holds the object, in its units.");
  Ref<SceneObject> header = ui::Row(tab);
  header->name = "Point header";
  // The spacer pushes the axis letters to the right, and each letter is as wide as a coordinate
  // field, so x and y stand over their columns. Changing one width without the other would break
  // that.
  ui::Spacer(header);
  for (const char* axis : {"x", "y"}) {
    Text& label = ui::Caption(header, axis);
    label.alignment = Alignment::MiddleCenter;
    ui::LayoutOf(label.Object()).minWidth = ui::LayoutOf(label.Object()).preferredWidth =
        kCoordinateFieldWidth;
  }

  // Coordinates are in the object's own units and are bounded on both sides, unlike the firearm
  // numbers, which mostly use the open range.
  const Vec2 extent{-kMaxColliderExtent, kMaxColliderExtent};
  // One row per point: the marker's picture, its name (with the switch where the point is
  // optional) and the two coordinate fields.
  auto row = [&](PointKind kind, PointTool& tool, std::function<void()> toggled) {
    // The tool was added to the row object itself, so its object is the line to fill. Taking the
    // base PointTool lets one lambda serve the four kinds of tool.
    Ref<SceneObject> line = tool.ObjectRef();
    const PointLook& look = LookOf(kind);
    line->name = look.label;
    ui::Icon(line, GameSprite(look.sprite), "Marker", kMarkerIconSide);
    tool.markerTemplate = built.markers[size_t(kind)];
    tool.pointTemplate = built.points[size_t(kind)];
    // An empty function marks a point that can't be switched off: the bullet row passes {} and
    // gets a plain label, with `toggle` left unset. Code that uses a tool's toggle must allow for
    // that.
    if (toggled) {
      kb::Toggle& toggle = ui::Toggle(line, look.label, false, [toggled](bool) { toggled(); });
      ui::LayoutOf(toggle.Object()).flexibleWidth = 1;
      tool.toggle = Ref<kb::Toggle>(&toggle);
    } else {
      Text& name = ui::Label(line, look.label);
      name.alignment = Alignment::MiddleLeft;
      ui::LayoutOf(name.Object()).flexibleWidth = 1;
    }
    Ref<PointTool> toolRef(&tool);
    auto shown = [toolRef](const Ref<InputField>& field) { return toolRef->Shown(field); };
    // The typed text is ignored, because SetPreviewPositon takes no argument; an edit of either
    // coordinate leads to the same call.
    auto place = [toolRef](const std::string&) { toolRef->SetPreviewPositon(); };
    tool.inputFieldX =
        Ref<InputField>(&NumberField(line, std::string(look.label) + " x", true, extent,
                                     kCoordinateFieldWidth, ui::Theme::kLabelSize, place, shown));
    tool.inputFieldY =
        Ref<InputField>(&NumberField(line, std::string(look.label) + " y", true, extent,
                                     kCoordinateFieldWidth, ui::Theme::kLabelSize, place, shown));
    // The field's label is the row's: the cell shows only the field.
    for (const Ref<InputField>& field : {tool.inputFieldX, tool.inputFieldY})
      if (Ref<SceneObject> cell = field->Object().Parent()) cell->Child(0).SetActive(false);
  };

  // The braces passed as the last argument make an empty function, so a gun's bullet point has no
  // switch.
  if (gun) {
    AddBulletTransform& bullet = ui::Row(tab)->Add<AddBulletTransform>();
    row(PointKind::Bullet, bullet, {});
  }
  // Stands outside the two gun blocks because any object that got past the check above can be
  // held. Splitting the gun's rows around it keeps them in the order of PointKind.
  AddGrabTransform& grab = ui::Row(tab)->Add<AddGrabTransform>();
  Ref<AddGrabTransform> grabRef(&grab);
  row(PointKind::Grab, grab, [grabRef] { grabRef->OnToggleChanged(); });
  if (gun) {
    AddMuzzleFlashTransform& flash = ui::Row(tab)->Add<AddMuzzleFlashTransform>();
    Ref<AddMuzzleFlashTransform> flashRef(&flash);
    row(PointKind::MuzzleFlash, flash, [flashRef] { flashRef->OnToggleChanged(); });
    AddShellTransform& shell = ui::Row(tab)->Add<AddShellTransform>();
    Ref<AddShellTransform> shellRef(&shell);
    row(PointKind::Shell, shell, [shellRef] { shellRef->OnToggleChanged(); });
  }
}

}  // namespace kb
