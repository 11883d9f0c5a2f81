/*
 * Keeps the list of enabled canvases, works out their scale and fits root screen canvases to the
 * screen. Questions about mode, scale and camera are answered by the outermost enabled canvas, so
 * nested canvases follow their root. The screen size comes from one place, ScreenSize, which feeds
 * both the scaler and the fitting. The two creation functions at the end build objects that are
 * ready for layout.
 */
#include "platform/ui/canvas.h"

#include "platform/render/camera.h"
#include "platform/render/window.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

namespace kb {
namespace {

constexpr glm::ivec2 kFallbackScreen{1280, 720};

std::vector<Ref<Canvas>>& Enabled() {
  static std::vector<Ref<Canvas>> canvases;
  return canvases;
}

glm::ivec2& ScreenOverride() {
  static glm::ivec2 size{0};
  return size;
}

}  // namespace

void Canvas::OnEnable() {
  InstallLayoutPhase();
  EventSystem::Get();  // installs itself on first use: touches reach any canvas, however it was made
  Enabled().push_back(Ref<Canvas>(this));
}

void Canvas::OnDisable() {
  std::erase(Enabled(), Ref<Canvas>(this));
}

std::vector<Canvas*> Canvas::All() {
  std::vector<Canvas*> out;
  // References to canvases that are gone are dropped first, so the list handed out holds no null
  // pointers.
  std::erase_if(Enabled(), [](const Ref<Canvas>& c) { return !c; });
  for (const Ref<Canvas>& c : Enabled()) out.push_back(c.Get());
  return out;
}

// Walks all the way up and keeps the last enabled canvas it meets, which is the outermost.
// Disabled canvases above are passed over; with none enabled above, the canvas is its own root.
Canvas& Canvas::RootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (SceneObject* o = Object().ParentPtr(); o; o = o->ParentPtr())
    if (Canvas* c = o->Get<Canvas>(); c && c->IsEnabled()) root = c;
  return *root;
}

bool Canvas::IsOnScreen() const {
  return RootCanvas().renderMode == CanvasMode::Screen;
}

float Canvas::ScaleFactor() const {
  const Canvas& root = RootCanvas();
  if (root.renderMode != CanvasMode::Screen) return 1;
  // The scaler is read from the root, so one on a nested canvas has no effect.
  const CanvasScaler* scaler = root.Get<CanvasScaler>();
  return scaler && scaler->IsEnabled() ? scaler->ScaleFor(ScreenSize()) : 1;
}

Camera* Canvas::EventCamera() const {
  const Canvas& root = RootCanvas();
  return root.worldCamera ? root.worldCamera.Get() : Camera::Main();
}

float Canvas::PixelsPerUnit() const {
  float scale = std::abs(Object().WorldScale().x);
  if (!IsOnScreen()) {
    const Camera* camera = EventCamera();
    if (!camera) return scale;
    scale *= float(camera->PixelRect().w) / (2 * camera->HalfExtents().y);
  }
  return IsFinite(scale) && scale > 0 ? scale : 1;
}

glm::ivec2 Canvas::ScreenSize() {
  // An override counts only when both sides are positive; a window without a positive size is
  // passed over in the same way.
  if (ScreenOverride().x > 0 && ScreenOverride().y > 0) return ScreenOverride();
  if (const Window* w = Window::Current()) {
    glm::ivec2 size = w->Size();
    if (size.x > 0 && size.y > 0) return size;
  }
  return kFallbackScreen;
}

void Canvas::OverrideScreenSize(glm::ivec2 size) {
  ScreenOverride() = size;
}

void Canvas::FitToScreen() {
  if (renderMode != CanvasMode::Screen || &RootCanvas() != this) return;
  SceneObject& o = Object();
  RectTransform* rect = o.Get<RectTransform>();
  if (!rect) rect = &o.Add<RectTransform>();
  glm::ivec2 screen = ScreenSize();
  float scale = ScaleFactor();
  rect->anchorMin = rect->anchorMax = rect->pivot = Vec2(0.5f);
  rect->anchoredPosition = Vec2(0);
  // Canvas units times scale give pixels: at 1280 x 720 with a 1920 x 1080 reference the scale is
  // 2/3, the size 1920 x 1080 units and the centre (640, 360). The anchors meet in one point, so
  // sizeDelta is the whole size.
  rect->sizeDelta = Vec2(screen) / scale;
  // Pinned to the screen whatever the parent (the camera) does: world space is screen pixels.
  Vec3 centre(Vec2(screen) * 0.5f, 0);
  if (!NearlyEqual(o.Position(), centre)) o.SetPosition(centre);
  if (o.Rotation() != Quat(1, 0, 0, 0)) o.SetRotation(Quat(1, 0, 0, 0));
  if (!NearlyEqual(o.WorldScale(), Vec3(scale, scale, 1))) o.SetWorldScale(Vec3(scale, scale, 1));
}

float CanvasScaler::ScaleFor(glm::ivec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) {
    if (IsFinite(scaleFactor) && scaleFactor > 0) return scaleFactor;
    Log::Warningf("CanvasScaler on {}: scale factor {} is not a positive number, 1 used", Object().name,
                  scaleFactor);
    return 1;
  }
  if (!IsFinite(referenceResolution) || referenceResolution.x <= 0 || referenceResolution.y <= 0 ||
      screen.x <= 0 || screen.y <= 0) {
    Log::Warningf("CanvasScaler on {}: reference resolution or screen size is not positive, 1 used",
                  Object().name);
    return 1;
  }
  float match = Clamp01(IsFinite(matchWidthOrHeight) ? matchWidthOrHeight : 0.5f);
  float logWidth = std::log2(float(screen.x) / referenceResolution.x);
  float logHeight = std::log2(float(screen.y) / referenceResolution.y);
  // Blending logarithms makes doubling and halving cancel out. With a 1920 x 1080 reference and
  // match 0.5, a 3840 x 540 screen has logs 1 and -1, which blend to 0 and give scale 1; a plain
  // average of 2 and 0.5 would give 1.25.
  return std::exp2(glm::mix(logWidth, logHeight, match));
}

SceneObject& CreateUiObject(std::string name, Ref<SceneObject> parent) {
  Ref<SceneObject> o = World::Get().Create(std::move(name), parent);
  o->SetLayer(kUiLayer);
  o->Add<RectTransform>();
  return *o;
}

SceneObject& CreateCanvas(std::string name, CanvasMode mode, Ref<SceneObject> parent) {
  SceneObject& o = CreateUiObject(std::move(name), parent);
  Canvas& canvas = o.Add<Canvas>();
  canvas.renderMode = mode;
  // The mode must be set and the scaler added before fitting, since FitToScreen returns early for
  // other modes and reads the scale. Under an enabled canvas the new one is not a root, and
  // fitting leaves it alone.
  if (mode == CanvasMode::Screen) {
    o.Add<CanvasScaler>();
    canvas.FitToScreen();
  }
  return o;
}

}  // namespace kb
