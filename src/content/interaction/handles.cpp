/*
 * Builds the on-screen handles for turning and resizing objects, and the gauge that shows how far
 * a trigger pull has come. The rotation ball and the resize cross are templates, made together on
 * first use and shared afterwards; the ball goes to the joint tool, while a cross is instantiated
 * each time the resize tool opens. The gauge is a single object built with the scene, parked below
 * the screen and wired to the touch controller. Scene setup must have added the joint tool, the
 * screen's regions and the camera's touch controller before the handles are added.
 */
#include "content/interaction/handles.h"

#include "content/game/game_scene.h"
#include "content/scene_start.h"
#include "content/sprites.h"
#include "content/ui/theme.h"
#include "core/global_setting.h"
#include "core/ui/smooth_panels.h"
#include "core/ui/value_widgets.h"
#include "interaction/camera_movement_for_phone.h"
#include "interaction/constraint_controller.h"
#include "interaction/handles/rotate_object.h"
#include "interaction/handles/set_ui_object_pos.h"
#include "interaction/handles/sizer_stretch.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace kb {

namespace {

constexpr float kCloseSize = 44;      // the rotation handle's close button, canvas units
constexpr float kToolCloseSize = 64;  // the resize tool's
// The resize cross is drawn at this many times its measuring units, so that its grips are big
// enough for a finger; its bars keep their lengths (25 to 115) in their own units.
constexpr float kCrossDisplayScale = 2;
// This and the two sizes below are in canvas units. They are divided by the display scale where
// they are used, because the cross multiplies them again: a grip of 84 is set as 42 and shows as
// 84.
constexpr float kBarThickness = 14;
constexpr float kGripSize = 84;
constexpr float kCornerSize = 88;
constexpr float kGaugeHeight = 100;
// Comes to -(100 + 120 + 40) = -260, measured from the bottom bar's top edge to the gauge's lower
// edge. With that bar 120 high, the gauge's upper edge rests 40 units below the screen.
constexpr float kGaugeHidden = -(kGaugeHeight + GameScreen::kBarHeight + 40);  // below the screen

SceneObject& UiChild(const char* name, Ref<SceneObject> parent) {
  SceneObject& o = CreateUiObject(name, parent);
  return o;
}

// Pictures ignore touches unless `hit` is set, so decoration cannot take a drag meant for a grip
// or for the world behind it.
Image& HandlePicture(SceneObject& o, const char* sprite, bool hit = false) {
  Image& image = o.Add<Image>();
  image.sprite = GameSprite(sprite);
  image.raycastTarget = hit;
  return image;
}

// Always without touch: bars, panel, track and fill are only seen, and the grips are separate
// children.
Image& Sliced(SceneObject& o, const char* sprite) {
  Image& image = HandlePicture(o, sprite);
  image.type = ImageType::Sliced;
  return image;
}

// ---- rotation handle ----

Template MakeRotationBall(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Rotation Handle");
  root->SetLayer(kUiLayer);
  root->Add<RectTransform>().sizeDelta = Vec2(RotateObject::kOpenSize);
  HandlePicture(*root, "handles/rotate_grip", true);
  RotateObject& handle = root->Add<RotateObject>();
  handle.rectTransform = root->Get<RectTransform>();
  // The close button rides on the grip's upper right rim and shrinks with it.
  SceneObject& close = UiChild("Close", root);
  RectTransform& closeRect = *close.Get<RectTransform>();
  // Half the button's width as a fraction of the grip's, so that the anchors alone give its size.
  // On a grip of 220 units it would be 44 / 220 / 2 = 0.1, with anchors from 0.76 to 0.96.
  constexpr float kCloseShare = kCloseSize / RotateObject::kOpenSize / 2;
  closeRect.anchorMin = Vec2(0.86f - kCloseShare);
  closeRect.anchorMax = Vec2(0.86f + kCloseShare);
  // Any size added here would stay constant while the grip shrinks.
  closeRect.sizeDelta = Vec2(0);
  HandlePicture(close, "handles/close", true);
  Button& button = close.Add<Button>();
  Ref<RotateObject> ball(handle);
  button.onClick.Subscribe(ball, [ball] {
    UIButtonSound::PlayClick();
    if (ball) ball->Close();
  });
  return world.MakeTemplate(root);
}

// ---- resize tool ----

struct Bar {
  // Plain pointers, used only while the cross is being put together and not kept after that.
  SceneObject* bar;
  SceneObject* grip;
};

// A bar from the cross's centre along +y (vertical) or +x, with its grip at the far end.
Bar MakeBar(Ref<SceneObject> cross, bool vertical) {
  SceneObject& bar = UiChild(vertical ? "Height Bar" : "Width Bar", cross);
  RectTransform& rect = *bar.Get<RectTransform>();
  // The pivot sits at the end by the cross's centre, so a change of length moves only the far end.
  rect.pivot = vertical ? Vec2(0.5f, 0) : Vec2(0, 0.5f);
  rect.sizeDelta = vertical ? Vec2(kBarThickness / kCrossDisplayScale, SizerStretch::kRestLength)
                            : Vec2(SizerStretch::kRestLength, kBarThickness / kCrossDisplayScale);
  // Half scale cancels the cross's display scale of 2, so the frame's borders are not drawn twice
  // as thick.
  Sliced(bar, vertical ? "handles/bar_v" : "handles/bar_h").borderScale = 0.5f;
  SceneObject& grip = UiChild("Grip", bar.Self());
  RectTransform& gripRect = *grip.Get<RectTransform>();
  // Anchored to the far end, the grip rides along as the bar grows or shrinks.
  gripRect.anchorMin = gripRect.anchorMax = vertical ? Vec2(0.5f, 1) : Vec2(1, 0.5f);
  gripRect.sizeDelta = Vec2(kGripSize / kCrossDisplayScale);
  HandlePicture(grip, vertical ? "handles/grip_v" : "handles/grip_h", true);
  return {&bar, &grip};
}

// Makes a grip resize the target. `measured` is the rect whose size stands for the drag: a bar for
// the single axes, the square for the corner. The overlay must already carry its SetUIObjectPos,
// which is fetched here. The corner passes both `vertical` and `corner` as true.
SizerStretch& AddSizer(SceneObject& grip, Ref<SceneObject> overlay, RectTransform& measured, bool vertical,
                       bool corner, const Template& group) {
  SizerStretch& sizer = grip.Add<SizerStretch>();
  sizer.mainRect = measured;
  sizer.button = grip.Get<RectTransform>();
  sizer.mainObject = overlay;
  sizer.mainObjectRectTransform = overlay->Get<RectTransform>();
  sizer.setUIObjectPos = overlay->Get<SetUIObjectPos>();
  sizer.vertical = vertical;
  sizer.bothSides = corner;
  sizer.resizerContainer = group;
  return sizer;
}

// An empty object: the sizers receive it as their container template, so it has to exist before
// the cross is built.
Template MakeResizeGroup(World& world) {
  return world.MakeTemplate(world.CreateDormant("Resize Group"));
}

Template MakeResizeCross(World& world, const Template& group) {
  Ref<SceneObject> root = world.CreateDormant("Resize Tool");
  root->SetLayer(kUiLayer);
  root->Add<RectTransform>();
  SetUIObjectPos& overlay = root->Add<SetUIObjectPos>();
  overlay.rectTrasform = root->Get<RectTransform>();
  // The first child turns with the target and holds the handles.
  SceneObject& cross = UiChild("Cross", root);
  // With no size the cross is a single point, so its direct children are placed from the centre
  // whatever their anchors are.
  cross.Get<RectTransform>()->sizeDelta = Vec2(0);
  cross.SetLocalScale(Vec3(kCrossDisplayScale, kCrossDisplayScale, 1));
  Bar height = MakeBar(cross.Self(), true);
  Bar width = MakeBar(cross.Self(), false);
  AddSizer(*height.grip, root, *height.bar->Get<RectTransform>(), true, false, group);
  AddSizer(*width.grip, root, *width.bar->Get<RectTransform>(), false, false, group);
  // The corner grip measures a square of the bars' rest length and sits at its far corner.
  SceneObject& square = UiChild("Corner Square", cross.Self());
  RectTransform& squareRect = *square.Get<RectTransform>();
  // The pivot at the lower left keeps that corner on the cross's centre, so the square extends up
  // and to the right, between the two bars.
  squareRect.pivot = Vec2(0);
  squareRect.sizeDelta = Vec2(SizerStretch::kRestLength);
  SceneObject& corner = UiChild("Corner", square.Self());
  RectTransform& cornerRect = *corner.Get<RectTransform>();
  cornerRect.anchorMin = cornerRect.anchorMax = Vec2(1);
  cornerRect.sizeDelta = Vec2(kCornerSize / kCrossDisplayScale);
  HandlePicture(corner, "handles/corner", true);
  AddSizer(corner, root, squareRect, true, true, group);
  SceneObject& centre = UiChild("Centre", cross.Self());
  centre.Get<RectTransform>()->sizeDelta = Vec2(24 / kCrossDisplayScale);
  HandlePicture(centre, "handles/centre");
  // The close button sits above left of the centre, across from the three grips.
  SceneObject& close = UiChild("Close", cross.Self());
  RectTransform& closeRect = *close.Get<RectTransform>();
  // In the cross's own units: at the display scale of 2 the button shows 100 units left of the
  // centre and 100 above it, before any turn of the cross.
  closeRect.anchoredPosition = Vec2(-50, 50);
  closeRect.sizeDelta = Vec2(kToolCloseSize / kCrossDisplayScale);
  HandlePicture(close, "handles/close", true);
  Ref<SetUIObjectPos> tool(overlay);
  close.Add<Button>().onClick.Subscribe(tool, [tool] {
    UIButtonSound::PlayClick();
    if (tool) tool->Close();
  });
  return world.MakeTemplate(root);
}

struct HandleTemplates {
  Template rotationBall, resizeGroup, resizeCross;
};

const HandleTemplates& Templates() {
  static HandleTemplates templates;
  // A world reset clears every template: build them again then.
  if (!templates.rotationBall) {
    World& world = World::Get();
    templates.rotationBall = MakeRotationBall(world);
    templates.resizeGroup = MakeResizeGroup(world);
    templates.resizeCross = MakeResizeCross(world, templates.resizeGroup);
  }
  return templates;
}

// ---- trigger gauge ----

Text& GaugeText(Ref<SceneObject> parent, const char* name, std::string text, float size, Color color) {
  SceneObject& o = UiChild(name, parent);
  Text& label = o.Add<Text>();
  label.text = std::move(text);
  label.fontSize = size;
  label.color = color;
  label.alignment = Alignment::MiddleCenter;
  label.raycastTarget = false;
  return label;
}

}  // namespace

const Template& RotationBallTemplate() {
  return Templates().rotationBall;
}

const Template& ResizeCrossTemplate() {
  return Templates().resizeCross;
}

// Opens a resize cross on the main camera's canvas. With `selection` set it works on the touch
// controller's selected objects and `target` is not used; otherwise it works on `target` alone.
// The result is empty when there is no main camera or the camera has no child.
Ref<SceneObject> OpenResizeTool(Ref<SceneObject> target, bool selection) {
  Camera* camera = GlobalSetting::mainCamera.Get();
  if (!camera || camera->Object().ChildCount() == 0) return {};
  // Relies on the screen canvas being the camera's first child, as the game screen's builder
  // arranges.
  Ref<SceneObject> canvas = camera->Object().Child(0).Self();
  Ref<SceneObject> overlay = World::Get().Instantiate(ResizeCrossTemplate().Root(), canvas);
  // Puts the tool ahead of the screen's regions in sibling order.
  overlay->SetSiblingIndex(0);
  SetUIObjectPos& tool = *overlay->Get<SetUIObjectPos>();
  if (selection)
    tool.trgObjectsOf = camera->Get<CameraMovementForPhone>();
  else
    tool.trgObject = target;
  // Records the newest tool, replacing whatever was recorded before.
  GlobalSetting::resizer = overlay;
  return overlay;
}

Slider& AddHandles(SceneStart& scene, const GameSceneParts& parts) {
  // A scene without a joint tool skips this and still gets its gauge.
  if (ConstraintController* tool = scene.hub().defaultConstraintControllerPublic.Get())
    tool->rotationBall = RotationBallTemplate();
  // The gauge floats just above the bottom bar, so that it covers none of the bar's buttons.
  SceneObject& gauge = UiChild("Trigger Gauge", parts.screen.bottomBar);
  // The bottom bar arranges its children in a row; without this the gauge would be lined up among
  // the buttons and its own position overridden.
  gauge.Add<LayoutElement>().ignoreLayout = true;
  RectTransform& rect = *gauge.Get<RectTransform>();
  // Spans the middle 70 percent of the bar, with its lower edge measured from the bar's top. On a
  // canvas 1920 wide the bar is 1920 - 228 - 560 = 1132, so the gauge is about 792 wide.
  rect.anchorMin = Vec2(0.15f, 1);
  rect.anchorMax = Vec2(0.85f, 1);
  rect.pivot = Vec2(0.5f, 0);
  rect.sizeDelta = Vec2(0, kGaugeHeight);
  rect.anchoredPosition = Vec2(0, kGaugeHidden);
  Sliced(gauge, ui::Theme::kPanelFrame).borderScale = ui::Theme::kFrameScale;
  HorizontalLayoutGroup& row = gauge.Add<HorizontalLayoutGroup>();
  row.padding = {20, 20, 10, 10};
  row.spacing = 18;
  row.childAlignment = Alignment::MiddleLeft;
  row.childForceExpandWidth = false;
  row.childForceExpandHeight = false;
  SceneObject& sight = UiChild("Sight", gauge.Self());
  HandlePicture(sight, "handles/sight");
  LayoutElement& sightSize = sight.Add<LayoutElement>();
  sightSize.preferredWidth = sightSize.preferredHeight = 72;
  // The track: its fill grows with the fingers' spread; the notch at half marks where it fires.
  SceneObject& track = UiChild("Track", gauge.Self());
  Sliced(track, ui::Theme::kFieldFrame).borderScale = ui::Theme::kFrameScale;
  LayoutElement& trackSize = track.Add<LayoutElement>();
  // The only flexible child, so the track takes the width left by the sight, the label, the gaps
  // and the padding: about 792 - 72 - 110 - 36 - 40 = 534.
  trackSize.flexibleWidth = 1;
  trackSize.preferredHeight = 56;
  SceneObject& fillArea = UiChild("Fill Area", track.Self());
  fillArea.Get<RectTransform>()->Stretch();
  // Leaves a rim of 6 units of the track visible on each side of the fill.
  fillArea.Get<RectTransform>()->sizeDelta = Vec2(-12, -12);
  SceneObject& fill = UiChild("Fill", fillArea.Self());
  fill.Get<RectTransform>()->Stretch();
  Sliced(fill, ui::Theme::kAccentFrame).borderScale = ui::Theme::kFrameScale;
  SceneObject& notch = UiChild("Fire Mark", track.Self());
  RectTransform& notchRect = *notch.Get<RectTransform>();
  // The anchors at 0.5 match the value 0.5 of the slider's 0 to 1 range. The mark is 6 wide and 16
  // taller than the track, so it stands out beyond its edges.
  notchRect.anchorMin = Vec2(0.5f, 0);
  notchRect.anchorMax = Vec2(0.5f, 1);
  notchRect.sizeDelta = Vec2(6, 16);
  Image& notchImage = notch.Add<Image>();
  notchImage.color = ui::Theme::TextColor();
  notchImage.raycastTarget = false;
  Text& fire = GaugeText(gauge.Self(), "Fire Label", "FIRE", 34, ui::Theme::AccentColor());
  LayoutElement& fireSize = fire.Object().Add<LayoutElement>();
  fireSize.preferredWidth = 110;
  fireSize.preferredHeight = 56;
  Slider& slider = gauge.Add<Slider>();
  slider.fillRect = fill.Get<RectTransform>();
  slider.interactable = false;  // it shows the fingers' spread; a finger on it changes nothing
  slider.SetRange(0, 1);
  // Starts empty without telling any listener that the value has changed.
  slider.SetValueWithoutNotify(0);
  UISmoothSlide& panel = gauge.Add<UISmoothSlide>();
  panel.rectTransform = rect;
  // The value is 260 + 12 = 272: counted from the hidden position at -260 it ends at 12, one
  // margin above the bar's top edge.
  panel.targetPos = Vec2(0, -kGaugeHidden + GameScreen::kMargin);
  CameraMovementForPhone& controller = *parts.camera->Get<CameraMovementForPhone>();
  // The touch controller gets the same slider that is returned to the caller. The camera must
  // carry that controller, as it is used here without a check.
  controller.shootingSlider = slider;
  return slider;
}

}  // namespace kb
