// The cake show: a dark booth at the far end of the Default map. The right code on its blank plaque
// lights it, throws up a wall of plates in front of the camera, fires two sparkles, drops a cake
// with a fanfare and knocks the wall down, then puts everything back as it was.
#include <memory>

#include "content/eggs/egg_kit.h"
#include "content/eggs/eggs_content.h"
#include "content/sprites.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "shell/eggs/code_checker.h"
#include "shell/eggs/plates.h"

namespace kb {

namespace {

constexpr Vec2 kStage{CodeChecker::kStagePosition.x, 1.1f};  // the booth's centre, world units
constexpr Vec2 kBoothSize{560, 250};                         // canvas units, frame included
constexpr Vec2 kBoothInside{520, 222};
constexpr Vec2 kPlatesCover{5.2f, 2.2f};     // world units the wall of plates covers
constexpr float kCakeDrop = 1.6f;            // world units above the ground the cake appears
constexpr Vec2 kCakeCollider{1.16f, 0.96f};  // world units
constexpr float kShowLength = 6.5f;          // seconds

// Event times of the show, seconds from the code.
struct ShowEvent {
  float time;
  const char* message;
};
constexpr ShowEvent kShow[] = {
    {0.0f, "DeactivateThisObject"}, {0.05f, "DropPlates"},
    {0.5f, "PlayFirstSparkle"},     {0.8f, "SpawnCake"},
    {0.9f, "PlayCakerSound"},       {2.4f, "PlaySecondSparkle"},
    {kShowLength, "ResetColor"},
};

ControllerRef ShowController() {
  static ControllerRef controller = [] {
    auto clip = std::make_shared<AnimationClip>("Cake show", kShowLength, false);
    for (const ShowEvent& e : kShow) clip->AddEvent(e.time, e.message);
    auto c = std::make_shared<AnimatorController>();
    c->parameters.push_back({"Unlock", ParameterType::Trigger});
    AnimatorLayer layer;
    layer.defaultState = "Idle";
    layer.states = {AnimatorState{"Idle", nullptr}, AnimatorState{"Show", clip}};
    layer.anyStateTransitions.push_back({.to = "Show", .conditions = {{"Unlock"}}});
    c->layers.push_back(layer);
    return c;
  }();
  return controller;
}

Template CakeTemplate() {
  Ref<SceneObject> root = World::Get().CreateDormant("Cake");
  auto& picture = root->Add<SpriteRenderer>();
  picture.sprite = GameSprite("eggs/cake");
  picture.orderInLayer = 2;
  auto& body = root->Add<Body>();
  body.SetType(BodyType::Dynamic);
  auto& box = root->Add<BoxCollider>();
  box.size = kCakeCollider;
  box.offset = Vec2(0, kCakeCollider.y / 2);
  box.material = {"Flesh", 0.5f, 0};
  return World::Get().MakeTemplate(root);
}

// One plate of the wall: a glazed tile that leaves a spray of shards when it falls.
Template PlateTemplate() {
  Ref<SceneObject> root = World::Get().CreateDormant("Plate");
  root->SetLayer(kUiLayer);
  RectTransform& rect = root->Add<RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0);
  rect.sizeDelta = Vec2(1.06f);  // a hair over the pitch, so no seams show
  Image& image = root->Add<Image>();
  image.sprite = GameSprite("eggs/plate");
  image.raycastTarget = false;
  Ref<SceneObject> shardsObject = World::Get().Create("Shards", root);
  shardsObject->SetLocalPosition(Vec3(0.5f, 0.5f, 0));
  ParticleSystem& shards = shardsObject->Add<ParticleSystem>();
  shards.main.looping = false;
  shards.main.playOnCreate = false;
  shards.main.duration = 0.1f;
  shards.main.simulationSpace = SimulationSpace::World;
  shards.main.stopAction = StopAction::Destroy;
  shards.main.gravityModifier = 1;
  shards.main.startLifetime = {0.5f, 0.9f};
  shards.main.startSpeed = {0.6f, 1.8f};
  shards.main.startSize = {0.03f, 0.06f};
  shards.main.startAngularVelocity = {-360, 360};
  shards.emission.rateOverTime = 0;
  shards.emission.bursts = {{.time = 0, .count = 3}};
  shards.renderer.sprite = GameSprite("eggs/shard");
  auto& dropper = root->Add<PlateDropper>();
  dropper.image = &image;
  dropper.particles = &shards;
  return World::Get().MakeTemplate(root);
}

ParticleSystem& Sparkle(Ref<SceneObject> show, const char* name, Vec2 at, Color a, Color b) {
  Ref<SceneObject> o = World::Get().Create(name, show);
  o->SetLocalPosition(Vec3(at, 0));
  ParticleSystem& p = o->Add<ParticleSystem>();
  p.main.looping = false;
  p.main.playOnCreate = false;
  p.main.duration = 0.6f;
  p.main.simulationSpace = SimulationSpace::World;
  p.main.gravityModifier = 0.3f;
  p.main.startLifetime = {0.6f, 1.4f};
  p.main.startSpeed = {0.8f, 2.4f};
  p.main.startSize = {0.05f, 0.12f};
  p.main.startColor = MinMaxColor(a, b);
  p.emission.rateOverTime = 0;
  p.emission.bursts = {{.time = 0, .count = 60}, {.time = 0.25f, .count = 40}};
  p.shape.type = ShapeType::Circle;
  p.shape.radius = 0.1f;
  p.sizeOverLifetime.enabled = true;
  p.sizeOverLifetime.size.keys = {{0, 1}, {1, 0}};
  p.orderInLayer = 30;  // over the wall of plates
  return p;
}

AudioSource& Sound(Ref<SceneObject> show, const char* name, const char* key) {
  Ref<SceneObject> o = World::Get().Create(name, show);
  AudioSource& source = o->Add<AudioSource>();
  source.clip = eggs::Clip(key);
  source.output = MixerGroup::Effects;
  return source;
}

}  // namespace

void AddCakeShow(Ref<SceneObject> mapRoot) {
  World& world = World::Get();
  Ref<SceneObject> booth = eggs::WorldCanvas(mapRoot, "Booth", kStage, kBoothSize, 5);
  eggs::Picture(booth, "Frame", "eggs/frame", Vec2(0), kBoothSize).raycastTarget = false;
  Image& inside = eggs::Picture(booth, "Inside", "", Vec2(0), kBoothInside);
  inside.color = Color(0, 0, 0, 1);
  inside.raycastTarget = false;
  InputField& field =
      eggs::CodeField(booth, "Plaque", Vec2(kBoothInside.x / 2 - 80, -kBoothInside.y / 2 + 24), Vec2(140, 30),
                      Color(0.16f, 0.16f, 0.18f, 1), Color(0.8f, 0.8f, 0.82f, 1));

  // The wall: 30 x 20 plates a canvas unit apart, stretched over the camera's view of the booth.
  const Vec2 grid(Plates::kColumns * Plates::kPitch.x, Plates::kRows * Plates::kPitch.y);
  Ref<SceneObject> wall =
      eggs::WorldCanvas(mapRoot, "Plate wall", {CodeChecker::kStagePosition.x, CodeChecker::kStagePosition.y},
                        grid, 20, "Default");  // over everything on the stage
  wall->SetLocalScale(Vec3(kPlatesCover.x / grid.x, kPlatesCover.y / grid.y, 1));
  Plates& plates = wall->Add<Plates>();
  plates.plate = PlateTemplate();

  Ref<SceneObject> show = world.Create("Cake show", mapRoot);
  show->SetLocalPosition(Vec3(kStage.x, kCakeDrop, 0));
  auto& animator = show->Add<Animator>();
  animator.controller = ShowController();
  auto& checker = show->Add<CodeChecker>();
  checker.inputField = &field;
  checker.image = field.Get<Image>();
  checker.animator = &animator;
  checker.cake = CakeTemplate();
  checker.backGround = &inside;
  checker.plates = &plates;
  checker.spark1 =
      &Sparkle(show, "Sparkle left", {-1.1f, -0.2f}, Color(1, 0.85f, 0.3f), Color(1, 0.5f, 0.7f));
  checker.spark2 = &Sparkle(show, "Sparkle right", {0.5f, 0.1f}, Color(0.5f, 0.9f, 1), Color(1, 0.95f, 0.6f));
  checker.sparkAudio1 = &Sound(show, "Sparkle sound left", "eggs/sparkle");
  checker.sparkAudio2 = &Sound(show, "Sparkle sound right", "eggs/sparkle");
  checker.caker = &Sound(show, "Fanfare", "eggs/fanfare");
}

}  // namespace kb
