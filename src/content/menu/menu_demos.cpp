#include "content/menu/menu_demos.h"

#include <vector>

#include "content/catalogue.h"
#include "content/maps/map_kit.h"
#include "content/maps/themes.h"
#include "content/scene_start.h"
#include "content/ui/builders.h"
#include "content/ui/theme.h"
#include "platform/physics/body.h"
#include "platform/physics/polygon_colliders.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "shell/change_menu_skins.h"

namespace kb {

namespace {

// The stage lies far to the right of anything the menu shows; world units.
constexpr float kStageX = 1000;
constexpr float kStageHalfWidth = 9;   // walls keep the props in the picture
constexpr float kCameraHeight = 2.6f;  // over the stage's floor (y = 0)
constexpr float kCameraSize = 3.2f;    // orthographic: the picture is 6.4 units tall
constexpr int kFilmWidth = 480, kFilmHeight = 270;
constexpr Vec2 kScreenSize{720, 405};  // canvas units on the menu
constexpr float kScreenMargin = 96;
const Color kFilmBackground = Color::FromHex("#8fa9bd");

// A prop of the catalogue placed in a demo, relative to the camera's centre (floor at -kCameraHeight).
void Prop(Ref<SceneObject> demo, std::string_view name, Vec2 at, float angle = 0) {
  const CatalogueEntry* entry = FindCatalogueEntry(name);
  if (!entry) return;
  World::Get().Instantiate(entry->get().Root(), demo, Vec3(at.x, at.y - kCameraHeight, 0), RotationZ(angle));
}

Template Demo(const char* name, void (*lay)(Ref<SceneObject>)) {
  Ref<SceneObject> root = World::Get().CreateDormant(name);
  lay(root);
  return World::Get().MakeTemplate(root);
}

// A steel beam falls on a tower of crates.
void Tower(Ref<SceneObject> d) {
  for (int level = 0; level < 3; level++) Prop(d, "Crate", {1.5f, 0.5f + float(level)});
  Prop(d, "Crate", {2.6f, 0.5f});
  Prop(d, "Steel beam", {1.9f, 6}, -25);
}
// A row of planks on end, the first leaning into the next.
void Dominoes(Ref<SceneObject> d) {
  for (int i = 0; i < 6; i++) Prop(d, "Plank", {-4.5f + 1.4f * float(i), 1.2f}, i == 0 ? 72.0f : 90.0f);
  Prop(d, "Ball", {-6.5f, 0.5f});
}
// Bricks rain on a pane of glass.
void Glass(Ref<SceneObject> d) {
  Prop(d, "Glass pane", {0, 1.2f}, 90);
  for (int i = 0; i < 3; i++)
    Prop(d, "Brick", {-0.4f + 0.4f * float(i), 4 + 0.7f * float(i)}, 15.0f * float(i));
}
// Melons dropped on a barrel.
void Melons(Ref<SceneObject> d) {
  Prop(d, "Barrel", {0.5f, 0.6f});
  Prop(d, "Melon", {0.3f, 4});
  Prop(d, "Melon", {1.1f, 5.5f});
  Prop(d, "Wheel", {-3, 4});
}

const std::vector<Template>& Demos() {
  static std::vector<Template> demos;
  if (!demos.empty() && demos.front()) return demos;
  demos = {Demo("Demo: tower", Tower), Demo("Demo: dominoes", Dominoes), Demo("Demo: glass", Glass),
           Demo("Demo: melons", Melons)};
  return demos;
}

void AddStage(SceneStart& scene) {
  Ref<SceneObject> stage = scene.Create("Demo stage");
  stage->tag = Tag("Bound");
  stage->SetLocalPosition(Vec3(kStageX, 0, 0));
  const std::vector<Vec2> floor{{-kStageHalfWidth - 4, 0}, {kStageHalfWidth + 4, 0}};
  auto& outline = stage->Add<GroundOutlineCollider>();
  outline.points = floor;
  outline.material = {"Ground", 0.6f, 0};
  auto& shape = stage->Add<ShapeRenderer>();
  shape.points = floor;
  shape.bottom = -6;
  shape.fillColor = kGrassLook.soil;
  shape.edgeColor = kGrassLook.surface;
  shape.edgeWidth = kGrassLook.surfaceWidth;
  shape.sortingLayer = "Background";
  for (float side : {-1.0f, 1.0f}) {
    Ref<SceneObject> wall = World::Get().Create("Demo wall", stage);
    wall->tag = Tag("Bound");
    wall->SetLocalPosition(Vec3(side * (kStageHalfWidth + 0.5f), 10, 0));
    wall->Add<Body>().SetType(BodyType::Static);
    wall->Add<BoxCollider>().size = Vec2(1, 20);
  }
  scene.Instantiate(DefaultThemeTemplate(), Vec3(kStageX, 0, 0));
}

// A picture for the screen between demos: the film's colour, darker, with faint lines.
std::shared_ptr<Texture> BlankFilm() {
  Picture blank(kFilmWidth / 8, kFilmHeight / 8);
  for (int y = 0; y < blank.height; y++)
    for (int x = 0; x < blank.width; x++) {
      const float shade = y % 2 ? 0.16f : 0.2f;
      blank.Set(x, y, Color(shade, shade, shade + 0.02f, 1).To32());
    }
  return Texture::FromPicture(std::move(blank));
}

}  // namespace

void AddMenuDemo(SceneStart& scene, Ref<SceneObject> canvas) {
  AddStage(scene);
  Ref<SceneObject> cameraObject = scene.Create("Demo camera");
  cameraObject->SetLocalPosition(Vec3(kStageX, kCameraHeight, -10));
  Camera& camera = cameraObject->Add<Camera>();
  camera.orthographicSize = kCameraSize;
  camera.backgroundColor = kFilmBackground;
  camera.targetTexture = RenderTexture::Create(kFilmWidth, kFilmHeight);

  SceneObject& frame = CreateUiObject("Projector", canvas);
  RectTransform& rect = *frame.Get<RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(1, 0.5f);
  rect.sizeDelta = kScreenSize + Vec2(2 * 16);
  rect.anchoredPosition = Vec2(-kScreenMargin, 40);
  ui::AddFrame(frame, ui::Theme::kPanelFrame).raycastTarget = false;
  SceneObject& screen = CreateUiObject("Screen", frame.Self());
  screen.Get<RectTransform>()->sizeDelta = kScreenSize;
  RawImage& image = screen.Add<RawImage>();
  image.raycastTarget = false;
  image.SetTexture(camera.targetTexture->ColorTexture());
  auto& projector = screen.Add<PreviewProjector>();
  projector.rawImage = &image;
  projector.empty = BlankFilm();

  auto& demos = cameraObject->Add<ChangeMenuSkins>();
  demos.scenes = Demos();
  demos.projector = &projector;
  demos.cam = &camera;
}

}  // namespace kb
