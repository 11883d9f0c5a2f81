#include "content/interaction/touch_controls.h"
#include "content/built_once.h"

#include "content/game/game_screen.h"
#include "content/sprites.h"
#include "content/ui/builders.h"
#include "content/ui/theme.h"
#include "core/ui/smooth_panels.h"
#include "core/ui/value_widgets.h"
#include "interaction/camera_movement_for_phone.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"

namespace kb {

namespace {

// Layers a finger picks through the pick circle: everything but map bounds (7) and water (9), so a
// touch beside a prop on the ground still finds the prop.
constexpr LayerMask kGrabMask = kAllLayers & ~LayerBit(7) & ~LayerBit(9);

// Canvas units (1920 x 1080 reference).
constexpr float kActivationButtonSize = 176;  // a thumb's press, well above the touch target
constexpr float kActivationInset = 24;        // from the world view's bottom corners
constexpr float kLoupeSize = 320;
constexpr float kLoupeFramePadding = 12;
constexpr int kLoupePixels = 256;       // the loupe's render texture, square
constexpr float kLoupeViewSize = 0.6f;  // the loupe camera's orthographic size: a 1.2 m window
constexpr Vec2 kUnfollowSize{420, 112};
constexpr float kPanelSlideSeconds = 0.25f;

SceneObject& CanvasChild(Ref<SceneObject> parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position) {
  SceneObject& o = CreateUiObject(name, parent);
  o.Get<RectTransform>()->AnchorAt(anchor, size, position);
  return o;
}

UISmoothSlide& AddSlide(SceneObject& o, Vec2 openOffset) {
  auto& slide = o.Add<UISmoothSlide>();
  slide.rectTransform = Ref<RectTransform>(o.Get<RectTransform>());
  slide.targetPos = openOffset;
  slide.customLerpSpeed = true;
  slide.lerpTime = kPanelSlideSeconds;
  return slide;
}

// ---- templates ----

Template SelectZoneTemplate(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Select zone");
  root->SetLayer(kUiLayer);
  root->Add<RectTransform>();
  Image& image = root->Add<Image>();
  image.sprite = GameSprite("touch/select_zone");
  image.type = ImageType::Sliced;
  image.raycastTarget = false;  // fingers go through to the world and the controls
  return world.MakeTemplate(root);
}

Template SelectedContainerTemplate(World& world) {
  return world.MakeTemplate(world.CreateDormant("Selection group"));
}

// ---- the switches ----

// A square switch of one touch target: the accent frame shows while it is on.
Toggle& IconToggle(Ref<SceneObject> parent, const char* name, const char* icon, bool on) {
  SceneObject& o = CreateUiObject(name, parent);
  o.Get<RectTransform>()->sizeDelta = Vec2(ui::Theme::kTouchTarget);
  Image& frame = ui::AddFrame(o, ui::Theme::kButtonFrame);
  frame.color = ui::Theme::ButtonNormalTint();
  LayoutElement& size = ui::LayoutOf(o);
  size.minWidth = size.preferredWidth = size.minHeight = size.preferredHeight = ui::Theme::kTouchTarget;
  SceneObject& lit = CreateUiObject("On", o.Self());
  lit.Get<RectTransform>()->Stretch();
  Image& litFrame = ui::AddFrame(lit, ui::Theme::kAccentFrame);
  litFrame.raycastTarget = false;
  SceneObject& iconObject = CreateUiObject("Icon", o.Self());
  iconObject.Get<RectTransform>()->sizeDelta = Vec2(ui::Theme::kIconSize);
  Image& iconImage = iconObject.Add<Image>();
  iconImage.sprite = GameSprite(icon);
  iconImage.raycastTarget = false;
  Toggle& toggle = o.Add<Toggle>();
  toggle.graphic = Ref<Graphic>(&litFrame);
  toggle.SetIsOnWithoutNotify(on);
  toggle.onValueChanged.Subscribe([](bool) { UIButtonSound::PlayClick(); });
  return toggle;
}

void AddSwitches(CameraMovementForPhone& controller, const GameScreen& screen) {
  controller.snapToggle = Ref<Toggle>(IconToggle(screen.topBar, "Snap", "touch/icon_snap", false));
  controller.dragToggle = Ref<Toggle>(IconToggle(screen.topBar, "Pan", "touch/icon_pan", true));
  controller.previewToggle = Ref<Toggle>(IconToggle(screen.topBar, "Loupe", "touch/icon_loupe", false));
}

// ---- the loupe ----

void AddLoupe(CameraMovementForPhone& controller, const GameScreen& screen) {
  World& world = World::Get();
  Ref<SceneObject> cameraObject = world.Create("Loupe camera");
  Camera& camera = cameraObject->Add<Camera>();
  camera.orthographicSize = kLoupeViewSize;
  camera.targetTexture = RenderTexture::Create(kLoupePixels, kLoupePixels);
  camera.cullingMask = ~(1u << kUiLayer);
  if (const Camera* main = controller.Get<Camera>()) camera.backgroundColor = main->backgroundColor;
  cameraObject->SetActive(false);

  SceneObject& panel = CanvasChild(screen.canvas, "Loupe", Vec2(0.5f), Vec2(kLoupeSize), Vec2(0));
  Image& frame = ui::AddFrame(panel, ui::Theme::kPanelFrame);
  frame.raycastTarget = false;
  SceneObject& view = CreateUiObject("View", panel.Self());
  RectTransform& viewRect = *view.Get<RectTransform>();
  viewRect.Stretch();
  viewRect.sizeDelta = Vec2(-2 * kLoupeFramePadding);
  RawImage& image = view.Add<RawImage>();
  image.SetTexture(camera.targetTexture->ColorTexture());
  image.raycastTarget = false;
  SceneObject& cross = CreateUiObject("Crosshair", panel.Self());
  cross.Get<RectTransform>()->sizeDelta = Vec2(ui::Theme::kIconSize);
  Image& crossImage = cross.Add<Image>();
  crossImage.sprite = GameSprite("touch/icon_crosshair");
  crossImage.raycastTarget = false;
  panel.SetActive(false);

  controller.pointCamera = Ref<Camera>(camera);
  controller.pointPreview = Ref<RectTransform>(panel.Get<RectTransform>());
}

// ---- activation buttons and the unfollow panel ----

// A big round button resting just below the screen edge at `anchor`; it slides up when opened.
UISmoothSlide& ActivationButton(CameraMovementForPhone& controller, Ref<SceneObject> canvas, const char* name,
                                Vec2 anchor, float x) {
  SceneObject& o =
      CanvasChild(canvas, name, anchor, Vec2(kActivationButtonSize), Vec2(x, -kActivationButtonSize));
  Image& image = o.Add<Image>();
  image.sprite = GameSprite("touch/activate_button");
  Button& button = o.Add<Button>();
  button.pressedTint = ui::Theme::ButtonNormalTint();
  Ref<CameraMovementForPhone> owner(controller);
  button.onClick.Subscribe([owner] {
    UIButtonSound::PlayClick();
    if (owner) owner->ActivateTarget();
  });
  return AddSlide(o, Vec2(0, kActivationButtonSize + kActivationInset));
}

void AddActivationButtons(CameraMovementForPhone& controller, const GameScreen& screen) {
  float left = GameScreen::kToolBarWidth + kActivationInset;
  float right = -(GameScreen::kSpawnAreaWidth + kActivationInset);
  controller.activationButtons = {
      Ref<UISmoothSlide>(ActivationButton(controller, screen.canvas, "Activate left", {0, 0}, left)),
      Ref<UISmoothSlide>(ActivationButton(controller, screen.canvas, "Activate right", {1, 0}, right)),
  };
}

void AddUnfollowPanel(CameraMovementForPhone& controller, const GameScreen& screen) {
  // Centred over the world view (between the tool bar and the spawn area), above the top bar.
  float x = (GameScreen::kToolBarWidth - GameScreen::kSpawnAreaWidth) / 2;
  // Resting just above the top edge; it slides down below the top bar while following.
  SceneObject& panel = CanvasChild(screen.canvas, "Unfollow panel", {0.5f, 1}, kUnfollowSize, Vec2(x, 0));
  panel.Get<RectTransform>()->pivot = Vec2(0.5f, 0);
  Ref<CameraMovementForPhone> owner(controller);
  Button& button = ui::Button(panel.Self(), "Stop following", [owner] {
    UIButtonSound::PlayClick();
    if (owner) owner->Unfollow();
  });
  button.Object().name = "Stop following";
  ui::Icon(button.ObjectRef(), GameSprite("touch/icon_unfollow"), "Icon", ui::Theme::kIconSize)
      .Object()
      .SetAsFirstSibling();
  RectTransform& rect = *button.Object().Get<RectTransform>();
  rect.Stretch();
  AddSlide(panel, Vec2(0, -kUnfollowSize.y - GameScreen::kBarHeight));
  controller.UnfollowMenu = panel.Self();
}

}  // namespace

CameraMovementForPhone& AddTouchController(SceneObject& camera, Vec2 maxPos) {
  auto& controller = camera.Add<CameraMovementForPhone>();
  controller.maxPos = maxPos;
  controller.grabMask = kGrabMask;
  return controller;
}

void AddTouchScreenParts(CameraMovementForPhone& controller, const GameScreen& screen) {
  // Templates are built once per world; tests that reset the world get them built again.
  controller.mainCanvas = screen.canvas;
  controller.selectZone = BuiltOnce<SelectZoneTemplate>();
  controller.selectedContainer = BuiltOnce<SelectedContainerTemplate>();
  AddSwitches(controller, screen);
  AddLoupe(controller, screen);
  AddActivationButtons(controller, screen);
  AddUnfollowPanel(controller, screen);
}

}  // namespace kb
