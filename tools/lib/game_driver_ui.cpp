// The driver's view of the interface: what a finger can reach and what text shows.
#include <algorithm>
#include <limits>

#include "lib/game_driver.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace kb {

namespace {

// Whether the object holds a control a finger works, and that control is interactable.
bool IsInteractableControl(const SceneObject& o) {
  auto on = [](const Component* c) { return c && c->IsEnabled(); };
  if (const Button* b = o.Get<Button>(); on(b)) return b->Interactable();
  if (const Toggle* t = o.Get<Toggle>(); on(t)) return t->interactable;
  if (const Slider* s = o.Get<Slider>(); on(s)) return s->interactable;
  if (const InputField* f = o.Get<InputField>(); on(f)) return f->interactable;
  if (const Dropdown* d = o.Get<Dropdown>(); on(d)) return d->interactable;
  return on(o.Get<ColorPickerArea>());
}

// The object's rectangle in screen pixels (corners projected for a world canvas); false off canvas.
bool ScreenRect(const SceneObject& o, UiRect* out) {
  const RectTransform* rect = o.Get<RectTransform>();
  const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
  if (!canvas) return false;
  const Camera* camera = canvas->IsOnScreen() ? nullptr : canvas->EventCamera();
  if (!canvas->IsOnScreen() && !camera) return false;
  Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (Vec3 corner : rect->WorldCorners()) {
    Vec2 p = camera ? camera->WorldToScreen(corner) : Vec2(corner);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  *out = {lo, hi};
  return IsFinite(lo) && IsFinite(hi);
}

// The part of the object's rectangle inside every mask above it and the screen; false when none is.
bool VisibleRect(const SceneObject& o, UiRect* out) {
  UiRect r;
  if (!ScreenRect(o, &r)) return false;
  r.min = glm::max(r.min, Vec2(0));
  r.max = glm::min(r.max, Vec2(Canvas::ScreenSize()));
  for (const SceneObject* a = o.ParentPtr(); a; a = a->ParentPtr()) {
    const RectMask* mask = a->Get<RectMask>();
    UiRect m;
    if (mask && mask->IsEnabled() && ScreenRect(*a, &m)) {
      r.min = glm::max(r.min, m.min);
      r.max = glm::min(r.max, m.max);
    }
  }
  *out = r;
  return r.max.x > r.min.x && r.max.y > r.min.y;
}

bool IsSelfOrAncestor(const SceneObject& ancestor, const SceneObject* o) {
  for (; o; o = o->ParentPtr())
    if (o == &ancestor) return true;
  return false;
}

// Front-most under `point`: the first graphic hit there is the control or inside it.
bool FrontMostAt(const SceneObject& control, Vec2 point) {
  std::vector<Graphic*> hits = EventSystem::Get().RaycastAll(point);
  return !hits.empty() && IsSelfOrAncestor(control, &hits.front()->Object());
}

const Text* FirstText(const SceneObject& o) {
  for (const Text* t : o.GetAllInChildren<Text>())
    if (t->IsEnabled() && !t->text.empty()) return t;
  return nullptr;
}

std::string LabelOf(const SceneObject& o) {
  if (const Text* t = FirstText(o)) return t->text;
  // A slider's track holds no text: its label stands beside it. A bare icon button has none.
  if (o.Get<Button>()) return {};
  if (const SceneObject* parent = o.ParentPtr())
    for (const Ref<SceneObject>& sibling : parent->Children())
      if (sibling.Get() != &o && sibling->ActiveInHierarchy())
        if (const Text* t = FirstText(*sibling)) return t->text;
  return {};
}

// Root canvases, each once: nested canvases are walked inside their root's tree.
std::vector<const Canvas*> RootCanvases() {
  std::vector<const Canvas*> roots;
  for (const Canvas* c : Canvas::All())
    if (&c->RootCanvas() == c && c->Object().ActiveInHierarchy()) roots.push_back(c);
  return roots;
}

template <typename Visit>
void Walk(const SceneObject& o, const Visit& visit) {
  if (!o.ActiveInHierarchy()) return;
  visit(o);
  for (const Ref<SceneObject>& child : o.Children()) Walk(*child, visit);
}

}  // namespace

std::vector<UiControl> GameDriver::Controls() const {
  std::vector<UiControl> out;
  for (const Canvas* canvas : RootCanvases())
    Walk(canvas->Object(), [&](const SceneObject& o) {
      UiRect r;
      if (!IsInteractableControl(o) || !VisibleRect(o, &r)) return;
      if (!FrontMostAt(o, (r.min + r.max) * 0.5f)) return;
      Vec2 size = r.Size();
      out.push_back({o.name, LabelOf(o), Vec4(r.min.x, r.min.y, size.x, size.y)});
    });
  return out;
}

std::vector<std::string> GameDriver::Texts() const {
  std::vector<std::string> out;
  for (const Canvas* canvas : RootCanvases())
    Walk(canvas->Object(), [&](const SceneObject& o) {
      const Text* t = o.Get<Text>();
      UiRect r;
      if (t && t->IsEnabled() && !t->text.empty() && t->DrawnColor().a > 0 && VisibleRect(o, &r))
        out.push_back(t->text);
    });
  return out;
}

}  // namespace kb
