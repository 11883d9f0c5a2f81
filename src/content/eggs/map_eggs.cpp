// The maps' smaller eggs: on the Default map's far end a keypad on a post and a telegraph key on a
// stand; out on Flatgrass a toy box that spills when shaken and a hazard drum that must not be
// dropped.
#include "content/devices/explosion_effects.h"
#include "content/eggs/egg_kit.h"
#include "content/eggs/eggs_content.h"
#include "content/physics_materials.h"
#include "content/sprites.h"
#include "content/ui/theme.h"
#include "core/auto_mass.h"
#include "core/properties.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/eggs/bio_hazard.h"
#include "shell/eggs/morze_reader.h"
#include "shell/eggs/numpad.h"
#include "shell/eggs/shake_easter_egg.h"

namespace kb {

namespace {

// World x of each egg (ground at y 0): the keypad and the telegraph on the Default map, the drum
// and the toy box on Flatgrass.
constexpr float kKeypadX = 138, kTelegraphX = 145;
constexpr float kDrumX = 40, kToyBoxX = 50;

constexpr Vec2 kKeySize{56, 44};  // canvas units
constexpr float kKeyPitchX = 64, kKeyPitchY = 52;

Ref<SceneObject> Prop(Ref<SceneObject> parent, const char* name, Vec2 at, const char* sprite, Vec2 box,
                      GameMaterial material) {
  Ref<SceneObject> o = World::Get().Create(name, parent);
  o->SetLocalPosition(Vec3(at, 0));
  o->Add<SpriteRenderer>().sprite = GameSprite(sprite);
  o->Add<Body>();
  auto& collider = o->Add<BoxCollider>();
  collider.size = box;
  collider.offset = Vec2(0, box.y / 2);  // the pictures stand on their bottom edge
  collider.material = GamePhysicsMaterial(material);
  o->Add<Properties>();
  o->Add<AutoMass>();
  return o;
}

void Post(Ref<SceneObject> parent, const char* name, float x, float height) {
  Ref<SceneObject> canvas = eggs::WorldCanvas(parent, name, {x, height / 2}, {14, height * 100}, 4);
  Image& pole = eggs::Picture(canvas, "Pole", "", Vec2(0), {14, height * 100});
  pole.color = Color(0.35f, 0.37f, 0.41f, 1);
  pole.raycastTarget = false;
}

// Keys 1 to 9 in three rows under a row with 0, as on a door lock.
void AddKeypad(Ref<SceneObject> map) {
  constexpr float kHeight = 1.5f;
  Post(map, "Keypad post", kKeypadX, kHeight);
  Ref<SceneObject> canvas = eggs::WorldCanvas(map, "Keypad", {kKeypadX, kHeight + 0.2f}, {220, 260}, 6);
  Image& plate = eggs::Picture(canvas, "Keypad plate", "eggs/keypad", Vec2(0), {220, 260});
  Ref<SceneObject> pad = plate.ObjectRef();
  // The buzz is the keypad's first child, the click its own source.
  AudioSource& buzz = World::Get().Create("Error", pad)->Add<AudioSource>();
  buzz.clip = eggs::Clip("eggs/keypad_error");
  AudioSource& click = pad->Add<AudioSource>();
  click.clip = eggs::Clip("eggs/key_click");
  Numpad& numpad = pad->Add<Numpad>();
  Ref<Numpad> numpadRef = &numpad;
  using KeyFn = void (Numpad::*)();
  constexpr KeyFn kKeys[] = {&Numpad::zero, &Numpad::one, &Numpad::two,   &Numpad::three, &Numpad::four,
                             &Numpad::five, &Numpad::six, &Numpad::seven, &Numpad::eight, &Numpad::nine};
  for (int digit = 0; digit <= 9; digit++) {
    const int row = digit == 0 ? 3 : (digit - 1) / 3, column = digit == 0 ? 1 : (digit - 1) % 3;
    const Vec2 at((column - 1) * kKeyPitchX, 78 - row * kKeyPitchY);
    Image& key = eggs::Picture(pad, "Key " + std::to_string(digit), "eggs/key", at, kKeySize);
    SceneObject& label = CreateUiObject("Digit", key.ObjectRef());
    RectTransform& rect = *label.Get<RectTransform>();
    rect.anchorMin = Vec2(0);
    rect.anchorMax = Vec2(1);
    rect.sizeDelta = Vec2(0);
    Text& text = label.Add<Text>();
    text.text = std::to_string(digit);
    text.fontSize = 30;
    text.bold = true;
    text.color = Color(0.15f, 0.16f, 0.19f, 1);
    text.alignment = Alignment::MiddleCenter;
    text.raycastTarget = false;
    kb::Button& button = key.Object().Add<kb::Button>();
    const KeyFn press = kKeys[digit];
    button.onClick.Subscribe(numpadRef, [numpadRef, press] { (numpadRef.Get()->*press)(); });
  }
}

// The key swaps to its pressed picture while held; the reader times the press.
class TelegraphLook : public Component {
 public:
  Ref<Image> image;
  Ref<MorzeReader> reader;
  Sprite up, down;
  void OnFrame() override {
    if (image && reader) image->sprite = reader->pressed ? down : up;
  }
};

void AddTelegraph(Ref<SceneObject> map) {
  constexpr float kHeight = 0.9f;
  Post(map, "Telegraph stand", kTelegraphX, kHeight);
  Ref<SceneObject> canvas = eggs::WorldCanvas(map, "Telegraph", {kTelegraphX, kHeight + 0.4f}, {160, 80}, 6);
  Image& key = eggs::Picture(canvas, "Telegraph key", "eggs/key_up", Vec2(0), {160, 80});
  MorzeReader& reader = key.Object().Add<MorzeReader>();
  AudioSource& source = key.Object().Add<AudioSource>();
  source.output = MixerGroup::Effects;
  reader.source = &source;
  reader.csaClip = eggs::Clip("eggs/morse_main");
  reader.iduClip = eggs::Clip("eggs/morse_wrong");
  reader.sosClip = eggs::Clip("eggs/morse_sos");
  reader.updClip = eggs::Clip("eggs/morse_second");
  auto& look = key.Object().Add<TelegraphLook>();
  look.image = &key;
  look.reader = &reader;
  look.up = GameSprite("eggs/key_up");
  look.down = GameSprite("eggs/key_down");
}

void AddToyBox(Ref<SceneObject> map) {
  Ref<SceneObject> box = Prop(map, "Toy box", {kToyBoxX, 0}, "eggs/box", {0.86f, 0.54f}, GameMaterial::Wood);
  box->Get<SpriteRenderer>()->sprite = GameSprite("eggs/box");
  // The box picture's pivot is its bottom edge: the toys peek over the rim.
  Ref<SceneObject> toys = World::Get().Create("Toys", box);
  toys->SetLocalPosition(Vec3(0, 0.58f, 0));
  struct Toy {
    const char* sprite;
    Vec2 at;
    float angle;
  };
  constexpr Toy kToys[] = {
      {"eggs/duck", {-0.22f, 0.02f}, 0}, {"eggs/ball", {0.02f, 0.0f}, 0}, {"eggs/block", {0.24f, 0.01f}, 12}};
  for (const Toy& toy : kToys) {
    Ref<SceneObject> o = World::Get().Create(toy.sprite + 5, toys);
    o->SetLocalPosition(Vec3(toy.at, 0));
    o->SetLocalRotation(RotationZ(toy.angle));
    auto& picture = o->Add<SpriteRenderer>();
    picture.sprite = GameSprite(toy.sprite);
    picture.orderInLayer = -1;  // behind the box's front
  }
  auto& shake = box->Add<ShakeEasterEgg>();
  shake.container = toys;
}

void AddHazardDrum(Ref<SceneObject> map) {
  Ref<SceneObject> drum =
      Prop(map, "Hazard drum", {kDrumX, 0}, "eggs/drum", {0.7f, 1.02f}, GameMaterial::Metal);
  auto& hazard = drum->Add<BioHazard>();
  AudioSource& alarm = drum->Add<AudioSource>();
  alarm.clip = eggs::Clip("eggs/alarm");
  alarm.output = MixerGroup::Effects;
  hazard.alarmSource = &alarm;
  hazard.explosionSound = eggs::Clip("eggs/hazard_blast");
  hazard.explosion = BlastEffectsFor(BlastSize::Grenade).dry;
  // The warning stencilled on the ground beside it.
  Ref<SceneObject> canvas = eggs::WorldCanvas(map, "Hazard warning", {kDrumX + 1.6f, 0.3f}, {240, 50}, 6);
  Image& plate = eggs::Picture(canvas, "Sign", "", Vec2(0), {240, 50});
  plate.color = Color(0.95f, 0.77f, 0.24f, 1);
  plate.raycastTarget = false;
  SceneObject& label = CreateUiObject("Text", plate.ObjectRef());
  RectTransform& rect = *label.Get<RectTransform>();
  rect.anchorMin = Vec2(0);
  rect.anchorMax = Vec2(1);
  rect.sizeDelta = Vec2(0);
  Text& text = label.Add<Text>();
  text.text = "DO NOT DROP";
  text.fontSize = 26;
  text.bold = true;
  text.color = Color(0.1f, 0.08f, 0.05f, 1);
  text.alignment = Alignment::MiddleCenter;
  text.raycastTarget = false;
  hazard.text = canvas;
}

}  // namespace

void AddDefaultMapEggs(Ref<SceneObject> mapRoot) {
  AddKeypad(mapRoot);
  AddTelegraph(mapRoot);
  AddCakeShow(mapRoot);
}

void AddFlatgrassEggs(Ref<SceneObject> mapRoot) {
  AddHazardDrum(mapRoot);
  AddToyBox(mapRoot);
}

}  // namespace kb
