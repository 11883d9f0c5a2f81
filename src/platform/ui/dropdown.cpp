/*
 * Keeps a chosen index within the options, shows it in a caption, and builds a throwaway popup
 * each time the list opens. Show asks MakePopup for a surface, puts a stretched blocker and a
 * clone of the template on it, and has FillItems make one row per option. A row's toggle leads
 * back through Hide and SetValue, so a tap changes the value by the same path as code does. popup_
 * and list_ hold the open state, and Hide clears both.
 */
#include "platform/ui/dropdown.h"

#include <fmt/format.h>

#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace kb {
namespace {

// The rectangle's corners in `space`'s local units.
UiRect RectIn(const RectTransform& rect, const SceneObject& space) {
  // Starts inside out, so the first corner sets both ends. A rotated rectangle gives the upright
  // box around it.
  UiRect box{Vec2(INFINITY), Vec2(-INFINITY)};
  for (Vec3 corner : rect.WorldCorners()) {
    Vec2 p(space.InverseTransformPoint(corner));
    box.min = glm::min(box.min, p);
    box.max = glm::max(box.max, p);
  }
  return box;
}

// Makes `rect` (a child of `parentRect`) cover `box`, given in the parent's local units.
void CoverBox(RectTransform& rect, const RectTransform& parentRect, const UiRect& box) {
  // With both anchors on one point sizeDelta is the full size, and the position is the pivot's
  // offset from the parent's centre: a box from (0, 0) to (100, 40) with pivot (0.5, 1) in a
  // parent centred on (0, 0) gives (50, 40).
  rect.anchorMin = rect.anchorMax = Vec2(0.5f);
  rect.sizeDelta = box.Size();
  rect.anchoredPosition = box.min + rect.pivot * box.Size() - parentRect.Rect().Center();
}

}  // namespace

void Dropdown::OnStart() {
  if (SceneObject* t = listTemplate.Get()) t->SetActive(false);
  RefreshShownValue();
}

// The popup is not a child of the drop-down, so it has to be closed explicitly here.
void Dropdown::OnDisable() {
  Hide();
}

void Dropdown::OnDestroy() {
  Hide();
}

int Dropdown::Clamped(int index) const {
  // std::clamp needs a low bound no greater than the high one, so an empty list must return first.
  // With three options, 7 becomes 2 and -4 becomes 0.
  if (options.empty()) return -1;
  return std::clamp(index, 0, int(options.size()) - 1);
}

void Dropdown::Set(int index, bool notify) {
  index = Clamped(index);
  // Compared after clamping: with three options and the last one chosen, SetValue(9) raises
  // nothing. The value is stored and shown before listeners run, so they read the new state.
  bool changed = index != value_;
  value_ = index;
  RefreshShownValue();
  if (changed && notify) onValueChanged.Raise(value_);
}

void Dropdown::RefreshShownValue() {
  // Options may have shrunk since the last choice: with 4 chosen and two options left the value
  // becomes 1, without an event.
  value_ = Clamped(value_);
  const DropdownOption* chosen = value_ >= 0 ? &options[size_t(value_)] : nullptr;
  if (Text* caption = captionText.Get()) caption->text = chosen ? chosen->text : "";
  if (Image* picture = captionImage.Get()) {
    picture->sprite = chosen ? chosen->image : Sprite();
    picture->SetEnabled(chosen && chosen->image);
  }
}

void Dropdown::OnPointerClick(const PointerEvent&) {
  if (!interactable) return;
  if (IsExpanded())
    Hide();
  else
    Show();
}

Ref<SceneObject> Dropdown::MakePopup() {
  RectTransform* own = Get<RectTransform>();
  Canvas* canvas = own ? own->GetCanvas() : nullptr;
  if (!canvas) {
    Log::Warningf("Dropdown on {}: not on a canvas, the list cannot open", Object().name);
    return {};
  }
  Canvas& root = canvas->RootCanvas();
  if (root.renderMode != CanvasMode::Screen) {
    // A world canvas keeps its list in its own plane, as its last child: over the rest of it.
    SceneObject& holder = CreateUiObject("Dropdown List", root.ObjectRef());
    holder.Get<RectTransform>()->Stretch();
    holder.Get<RectTransform>()->Place();
    return holder.Self();
  }
  // A screen canvas of its own, scaled like the drop-down's, in front of every other canvas.
  SceneObject& popup = CreateCanvas("Dropdown List");
  Canvas& popupCanvas = *popup.Get<Canvas>();
  popupCanvas.sortingLayer = root.sortingLayer;
  popupCanvas.orderInLayer = kListCanvasOrder;
  CanvasScaler& scaler = *popup.Get<CanvasScaler>();
  // The same scaling keeps the template's measured size valid on the new canvas.
  if (const CanvasScaler* theirs = root.Get<CanvasScaler>(); theirs && theirs->IsEnabled()) {
    scaler.uiScaleMode = theirs->uiScaleMode;
    scaler.referenceResolution = theirs->referenceResolution;
    scaler.matchWidthOrHeight = theirs->matchWidthOrHeight;
    scaler.scaleFactor = theirs->scaleFactor;
  } else {
    scaler.uiScaleMode = ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 1;
  }
  // Show measures the popup's rectangle right after this, so it needs its size now.
  popupCanvas.FitToScreen();
  return popup.Self();
}

void Dropdown::Show() {
  SceneObject* source = listTemplate.Get();
  if (IsExpanded() || !interactable || !source || options.empty()) return;
  RectTransform* sourceRect = source->Get<RectTransform>();
  // FillItems relies on this check and uses the first DropdownItem without testing it.
  if (!sourceRect || !source->GetInChildren<DropdownItem>(true)) {
    Log::Warningf("Dropdown on {}: the list template needs a RectTransform and a DropdownItem",
                  Object().name);
    return;
  }
  Ref<SceneObject> popup = MakePopup();
  if (!popup) return;
  // Stored as soon as it exists, so Hide can destroy it; list_ is set last, once the list is
  // complete.
  popup_.value = popup;
  RectTransform& popupRect = *popup->Get<RectTransform>();

  // Created before the list, so it comes earlier in the tree and the list's graphics are hit
  // first. Its image is fully transparent and is there to be hit.
  SceneObject& blocker = CreateUiObject("Blocker", popup);
  blocker.Get<RectTransform>()->Stretch();
  blocker.Add<Image>().color = Color(0, 0, 0, 0);
  blocker.Add<DropdownBlocker>().dropdown = Ref<Dropdown>(this);

  // Where the template stands now, carried over into the popup's space.
  sourceRect->Place();
  UiRect box = RectIn(*sourceRect, *popup);
  Ref<SceneObject> list = World::Get().Instantiate(*source, popup);
  list->name = "List";
  list->SetActive(true);
  RectTransform& listRect = *list->Get<RectTransform>();
  // Done before FillItems, which adds to sizeDelta.y and needs it to be the plain height.
  CoverBox(listRect, popupRect, box);
  FillItems(*list);

  // Grown for its items, a list that would leave the screen's bottom opens above the drop-down.
  UiRect area = popupRect.Rect();
  Vec2 size = listRect.sizeDelta;
  // The top edge stays and the bottom moves: a top at 200 and a grown height of 220 put the bottom
  // at -20, below an area that starts at 0.
  UiRect grown{{box.min.x, box.max.y - size.y}, box.max};
  if (grown.min.y < area.min.y) {
    UiRect own = RectIn(*Get<RectTransform>(), *popup);
    // Normally the list stands on the drop-down's top edge. If it would then pass the area's top,
    // it slides down: with that edge at 240, an area top of 400 and a height of 220, the bottom is
    // 180.
    float bottom = std::min(own.max.y, area.max.y - size.y);
    grown = {{box.min.x, bottom}, {box.max.x, bottom + size.y}};
  }
  CoverBox(listRect, popupRect, grown);
  list_.value = list;
}

void Dropdown::FillItems(SceneObject& list) {
  DropdownItem* first = list.GetInChildren<DropdownItem>(true);
  SceneObject& itemObject = first->Object();
  SceneObject* content = itemObject.ParentPtr();
  RectTransform& itemRect = *itemObject.Get<RectTransform>();
  float step = itemRect.Size().y;
  bool arranged = content && content->Get<LayoutGroup>();
  // Clone every row before any subscription, so that no clone copies another row's listener.
  std::vector<DropdownItem*> items = {first};
  for (size_t i = 1; i < options.size(); i++) {
    Ref<SceneObject> clone = World::Get().Instantiate(itemObject, content ? content->Self() : list.Self());
    RectTransform& r = *clone->Get<RectTransform>();
    // Each clone starts at the first row's position, so the offset counts from there: with a step
    // of 30, row 2 sits 60 lower.
    if (!arranged) r.anchoredPosition.y -= float(i) * step;
    items.push_back(clone->Get<DropdownItem>());
  }
  // The template already has room for one row, so five options with a step of 30 add 120.
  list.Get<RectTransform>()->sizeDelta.y += float(options.size() - 1) * step;
  Ref<Dropdown> self(this);
  for (size_t i = 0; i < items.size(); i++) {
    DropdownItem& item = *items[i];
    item.Object().name = fmt::format("Item {}: {}", i, options[i].text);
    if (Text* t = item.text.Get()) t->text = options[i].text;
    if (Image* picture = item.image.Get()) {
      picture->sprite = options[i].image;
      picture->SetEnabled(static_cast<bool>(options[i].image));
    }
    if (Toggle* toggle = item.toggle.Get()) {
      // Set silently and before subscribing, so marking the current row is not taken for a choice.
      toggle->SetIsOnWithoutNotify(int(i) == value_);
      // Any tap on a row flips its toggle: that is the choice, whichever way it flipped.
      toggle->onValueChanged.Subscribe(self, [self, i](bool) {
        if (!self) return;
        // Closed first, so listeners of onValueChanged find the list already gone.
        self->Hide();
        self->SetValue(int(i));
      });
    }
  }
}

void Dropdown::Hide() {
  // Destroying the popup takes the blocker and the list, its children, with it. A second call
  // finds nothing to destroy, so OnDisable and OnDestroy can both call this.
  if (popup_.value) World::Get().Destroy(popup_.value);
  popup_.value = {};
  list_.value = {};
}

}  // namespace kb
