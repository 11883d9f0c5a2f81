// "Lab", the hidden scene behind the main menu's code field: a tiled test room with props to knock
// about, played with the mouse controller (the wheel zooms, the button drags), and a way back.
#include "content/eggs/egg_kit.h"
#include "content/eggs/eggs_content.h"
#include "content/impacts/impact_sounds.h"
#include "content/kit/ui_kit.h"
#include "content/menu/transition.h"
#include "content/misc/misc_props.h"
#include "content/scene_start.h"
#include "content/sprites.h"
#include "content/ui/builders.h"
#include "content/ui/theme.h"
#include "core/global_setting.h"
#include "interaction/mouse/camera_movement.h"
#include "interaction/mouse/zone_select.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/change_scene.h"
#include "shell/eggs/code_checker.h"

namespace kb {

namespace {

// The space inside the walls runs from x -9 to 9 and from y 0 to 8. The floor's top is at y 0, so
// the heights in the prop table and the test bay are measured from it.
constexpr float kRoomHalfWidth = 9, kRoomHeight = 8;  // world units inside the walls
constexpr float kWallThickness = 1;
constexpr Vec3 kCameraStart{0, 3.6f, -10};
constexpr float kCameraSize = 4.4f;
constexpr float kMenuTransition = 1;  // seconds of real time

// Makes one static piece of the room's shell, with `at` as its centre. The collider and the
// picture take the same size, so the edge a prop hits is the edge the player sees. Tiled mode
// repeats the sprite over that size instead of stretching it, which lets one sprite serve long
// floors and narrow walls.
void Slab(SceneStart& scene, const char* name, Vec2 at, Vec2 size, const char* sprite) {
  Ref<SceneObject> slab = scene.Create(name);
  slab->tag = Tag("Bound");
  slab->SetLocalPosition(Vec3(at, 0));
  slab->Add<Body>().SetType(BodyType::Static);
  auto& box = slab->Add<BoxCollider>();
  box.size = size;
  box.material = {"Ground", 0.6f, 0};
  auto& picture = slab->Add<SpriteRenderer>();
  picture.sprite = GameSprite(sprite);
  picture.drawMode = SpriteDrawMode::Tiled;
  picture.size = size;
}

// Builds the backdrop first, then the four slabs around the inner space. All positions derive from
// the room constants, so changing those moves the shell, but the props and the bay have fixed
// coordinates and must be checked by hand.
void BuildRoom(SceneStart& scene) {
  Ref<SceneObject> back = scene.Create("Lab wall tiles");
  back->SetLocalPosition(Vec3(0, kRoomHeight / 2, 0));
  auto& tiles = back->Add<SpriteRenderer>();
  tiles.sprite = GameSprite("eggs/lab_wall");
  tiles.drawMode = SpriteDrawMode::Tiled;
  // Comes to 20 by 10 units centred at y 4, so the tiles span x -10 to 10 and y -1 to 9. That
  // reaches the slabs' outer edges and leaves no bare strip between wall picture and slabs.
  tiles.size = Vec2(2 * kRoomHalfWidth + 2 * kWallThickness, kRoomHeight + 2 * kWallThickness);
  tiles.sortingLayer = "Background";
  // The side walls' centre line: 9 + 0.5 = 9.5, which puts their inner faces at exactly x -9 and
  // 9.
  const float outer = kRoomHalfWidth + kWallThickness / 2;
  // The width is 2 * 9.5 + 1 = 20, so floor and ceiling run under and over the side walls and
  // close the corners. The side walls can then be just the room's height. The floor is centred at
  // y -0.5, which puts its top at 0.
  Slab(scene, "Floor", {0, -kWallThickness / 2}, {2 * outer + kWallThickness, kWallThickness},
       "eggs/lab_floor");
  Slab(scene, "Ceiling", {0, kRoomHeight + kWallThickness / 2}, {2 * outer + kWallThickness, kWallThickness},
       "eggs/lab_floor");
  Slab(scene, "Left wall", {-outer, kRoomHeight / 2}, {kWallThickness, kRoomHeight}, "eggs/lab_floor");
  Slab(scene, "Right wall", {outer, kRoomHeight / 2}, {kWallThickness, kRoomHeight}, "eggs/lab_floor");
}

void PlaceProps(SceneStart& scene) {
  struct Placed {
    const char* prop;
    Vec2 at;
    float angle;
  };
  constexpr Placed kProps[] = {
      {"Crate", {-5.5f, 0.5f}, 0},  {"Crate", {-4.4f, 0.5f}, 0},   {"Crate", {-4.95f, 1.52f}, 0},
      {"Plank", {-2.5f, 0.12f}, 0}, {"Barrel", {-1.2f, 0.45f}, 0}, {"Ball", {0.4f, 0.25f}, 0},
      {"Bottle", {1.3f, 0.3f}, 0},  {"Book", {2.2f, 0.08f}, 0},    {"Plush toy", {2.2f, 0.47f}, 0},
      {"Wheel", {3.4f, 0.3f}, 0},   {"Glass pane", {5, 0.45f}, 0}, {"Brick", {6.4f, 0.15f}, 0},
      {"Brick", {6.4f, 0.45f}, 0},  {"Melon", {7.6f, 0.28f}, 0},
  };
  for (const Placed& p : kProps) scene.Instantiate(MiscProp(p.prop), Vec3(p.at, 0), RotationZ(p.angle));
}

// The test bay in the left corner: a framed patch of wall whose sensor tints green whatever is
// dragged into it and white again once it is pulled out.
void AddTestBay(SceneStart& scene) {
  // Spans x -7.7 to -6.3 and y 0 to 1.4: it stands on the floor, 1.3 units clear of the left
  // wall's inner face. The sensor and the frame picture both use this size, so the tint changes
  // where the frame is drawn.
  constexpr Vec2 kBayCentre{-7, 0.7f}, kBaySize{1.4f, 1.4f};
  Ref<SceneObject> bay = scene.Create("Test bay");
  bay->SetLocalPosition(Vec3(kBayCentre, 0));
  bay->Add<Body>().SetType(BodyType::Static);
  auto& sensor = bay->Add<BoxCollider>();
  sensor.size = kBaySize;
  // A trigger reports overlaps without pushing back, so props can be dragged into the bay.
  sensor.isTrigger = true;
  auto& frame = bay->Add<SpriteRenderer>();
  frame.sprite = GameSprite("eggs/frame");
  frame.drawMode = SpriteDrawMode::Sliced;
  frame.size = kBaySize;
  frame.sortingLayer = "Background";
  frame.orderInLayer = 1;  // over the wall tiles
  bay->Add<ZoneSelect>();
}

// Has to run before the rest of the scene is built: the canvas, the UI kit and the impact sounds
// are all given this object, and BuildLab dereferences its Camera.
Ref<SceneObject> MakeLabCamera(SceneStart& scene) {
  Ref<SceneObject> cameraObject = scene.Create("Main Camera");
  Camera& camera = cameraObject->Add<Camera>();
  camera.backgroundColor = Color::FromHex("#26282e");
  camera.orthographicSize = kCameraSize;
  cameraObject->SetLocalPosition(kCameraStart);
  cameraObject->Add<AudioListener>();
  cameraObject->Add<CameraMovement>();
  scene.hub().mainCameraPublic = camera;
  return cameraObject;
}

void AddLabScreen(Ref<SceneObject> canvas, Ref<Animator> transition) {
  SceneObject& bar = CreateUiObject("Lab bar", canvas);
  RectTransform& rect = *bar.Get<RectTransform>();
  // Anchors and pivot share the top-left corner, so the offset of (48, -48) below moves the bar
  // right and down from that corner at any screen size.
  rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0, 1);
  rect.sizeDelta = Vec2(900, 250);
  rect.anchoredPosition = Vec2(48, -48);
  ui::AddFrame(bar, ui::Theme::kPanelFrame);
  auto& column = bar.Add<VerticalLayoutGroup>();
  column.padding = {ui::Theme::kBodyPadding, ui::Theme::kBodyPadding, ui::Theme::kBodyPadding,
                    ui::Theme::kBodyPadding};
  column.spacing = ui::Theme::kSpacing;
  column.childForceExpandHeight = false;
  auto& change = bar.Add<ChangeScene>();
  change.sceneName = "MainMenu";
  change.transition = transition;
  change.transitionTime = kMenuTransition;
  // The click handler runs after this function has returned, so it captures its own copy of this
  // Ref.
  Ref<ChangeScene> changeRef = &change;
  Ref<SceneObject> row = ui::Row(bar.Self());
  ui::IconTextButton(row, "back", "Menu", [changeRef] { changeRef->Change(); }).Object().name = "Menu";
  Text& title = ui::Heading(row, "Lab");
  ui::LayoutOf(title.Object()).flexibleWidth = 1;
  ui::Label(bar.Self(), "Drag things with the mouse; the wheel zooms.");
}

// The order matters: the camera comes first because later steps take it, and the curtain comes
// before the bar because the bar's ChangeScene needs its animator. Finish closes the build once
// everything has been created.
void BuildLab(World& world) {
  SceneStart scene(world);
  Ref<SceneObject> camera = MakeLabCamera(scene);
  Ref<SceneObject> canvas = ui::ScreenCanvas(camera);
  ui::AddUiKit(scene, camera);
  AddImpactSounds(scene, *camera->Get<Camera>());
  BuildRoom(scene);
  PlaceProps(scene);
  AddTestBay(scene);
  Ref<Animator> transition = AddTransitionCurtain(canvas);
  AddLabScreen(canvas, transition);
  // The bar was added after the curtain and would be drawn over it. Moving the curtain to the end
  // of the siblings lets it cover the bar too.
  transition->Object().SetAsLastSibling();
  scene.Finish();
}

}  // namespace

// Uses the code checker's own constant for the scene name, so the name the checker knows and the
// registered one can't drift apart.
void RegisterLabScene(World& world) {
  world.RegisterScene(CodeChecker2::kLabScene, BuildLab);
}

void AddMenuLabCode(Ref<SceneObject> screenCanvas) {
  // A faint smudge in the corner; what is typed shows only while the field is in use.
  constexpr Vec2 kSize{260, 44};
  SceneObject& corner = CreateUiObject("Corner", screenCanvas);
  RectTransform& rect = *corner.Get<RectTransform>();
  // Pinned to the bottom-right corner; the offset of (-24, 20) then moves it left and up into the
  // screen.
  rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(1, 0);
  rect.sizeDelta = kSize;
  rect.anchoredPosition = Vec2(-24, 20);
  InputField& field = eggs::CodeField(corner.Self(), "Smudge", Vec2(0), kSize, Color(1, 1, 1, 0.03f),
                                      Color(0.8f, 0.8f, 0.84f, 0.6f));
  auto& checker = corner.Add<CodeChecker2>();
  checker.inputField = &field;
}

}  // namespace kb
