#include "content/shell/console.h"

#include <cmath>

#include "content/ui/controls.h"
#include "content/ui/theme.h"
#include "core/ui/smooth_panels.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/console_to_gui.h"
#include "shell/pointer_inspector.h"
#include "shell/volume_buttons.h"

namespace kb {

namespace {

// The console's text area, at (30, 30) sized 1080 x 740 of a 1200 x 800 screen, whatever the
// screen's own size: as fractions of the screen.
constexpr Vec2 kSpace{1200, 800};
constexpr Vec2 kAreaCorner{30, 30};
constexpr Vec2 kAreaSize{1080, 740};
constexpr float kTextInset = 16;
constexpr float kTextSize = 26;
constexpr float kHeaderHeight = 56;
const Color kPanelColor(0.06f, 0.07f, 0.08f, 0.92f);
constexpr Vec2 kToolsSize{460, ui::Theme::kTouchTarget};  // canvas units, at the panel's top right
constexpr Vec2 kInspectorLabelSize{960, 64};              // canvas units, at the screen's top
const Color kInspectorLabelColor(0.06f, 0.07f, 0.08f, 0.8f);

void Stretch(SceneObject& o, Vec2 inset = Vec2(0)) {
  RectTransform& rect = *o.Get<RectTransform>();
  rect.anchorMin = Vec2(0);
  rect.anchorMax = Vec2(1);
  rect.sizeDelta = -2.0f * inset;
  rect.anchoredPosition = Vec2(0);
}

// The pointer inspector with its label at the top of the screen, off until the console's toggle
// turns it on. Neither the label nor its backing takes the pointer, so it never names itself.
Ref<SceneObject> AddPointerInspector(SceneObject& holder) {
  SceneObject& inspector = CreateUiObject("Inspector", holder.Self());
  RectTransform& place = *inspector.Get<RectTransform>();
  place.anchorMin = place.anchorMax = place.pivot = Vec2(0.5f, 1);
  place.sizeDelta = kInspectorLabelSize;
  place.anchoredPosition = Vec2(0, -kTextInset);
  Image& backing = inspector.Add<Image>();
  backing.color = kInspectorLabelColor;
  backing.raycastTarget = false;
  SceneObject& labelObject = CreateUiObject("Pointer target", inspector.Self());
  Stretch(labelObject, Vec2(kTextInset, 0));
  Text& label = labelObject.Add<Text>();
  label.fontSize = kTextSize;
  label.color = ui::Theme::TextColor();
  label.alignment = Alignment::MiddleCenter;
  label.raycastTarget = false;
  inspector.Add<GetPoinerTarget>().text = &label;
  inspector.SetActive(false);
  return inspector.Self();
}

// Unrolls the console panel down from its top edge each time it shows. Its rest height is 0; the
// open height is the text area's share of the screen, measured at each showing and kept while the
// screen changes shape.
class ConsoleUnroll : public Component {
 public:
  Ref<SmoothOpen> open;

  void OnEnable() override {
    if (SmoothOpen* s = open.Get(); s && s->rectTransform) s->rectTransform->sizeDelta = s->startSize;
    StartRoutine(Unroll());
  }
  // One frame late: the panel takes its rest size before its first frame, and a command given
  // before that would be forgotten.
  Routine Unroll() {
    co_await Wait::NextFrame();
    SmoothOpen* s = open.Get();
    if (!s) co_return;
    s->targetSize = Vec2(0, OpenHeight());
    s->Open();
  }
  // Once unrolled, a new screen shape takes the new height at once.
  void OnLateFrame() override {
    SmoothOpen* s = open.Get();
    if (!s || !s->rectTransform || s->rectTransform->sizeDelta != s->target) return;
    const float height = OpenHeight();
    if (std::abs(height - s->targetSize.y) < 1 || s->target == s->startSize) return;
    s->targetSize.y = height;
    s->start = s->target = s->rectTransform->sizeDelta = s->startSize + s->targetSize;
  }

 private:
  float OpenHeight() const {
    const RectTransform* rect = Get<RectTransform>();
    const RectTransform* screen = rect ? rect->ParentRect() : nullptr;
    return screen ? screen->Size().y * kAreaSize.y / kSpace.y : 0;
  }
};

}  // namespace

Ref<ConsoleToGUI> AddConsole(Ref<SceneObject> canvas) {
  SceneObject& holder = CreateUiObject("Debug console", canvas);
  Stretch(holder);
  ConsoleToGUI& console = holder.Add<ConsoleToGUI>();
  VolumeButtons& keys = holder.Add<VolumeButtons>();
  Ref<ConsoleToGUI> consoleRef = &console;
  keys.OnVolumeButtonEvent.Subscribe(consoleRef, [consoleRef](VolumeButtonsEventType key, VolumeButtons*) {
    consoleRef->HandleVolumeButton(key);
  });

  SceneObject& panel = CreateUiObject("Console panel", holder.Self());
  RectTransform& area = *panel.Get<RectTransform>();
  // Its sides follow the screen; its top edge hangs from the area's top and its height unrolls.
  area.anchorMin = Vec2(kAreaCorner.x / kSpace.x, (kAreaCorner.y + kAreaSize.y) / kSpace.y);
  area.anchorMax = (kAreaCorner + kAreaSize) / kSpace;
  area.pivot = Vec2(0.5f, 1);
  area.sizeDelta = Vec2(0);
  Image& fill = panel.Add<Image>();
  fill.color = kPanelColor;
  fill.raycastTarget = false;  // the game stays playable under the console
  panel.Add<RectMask>();       // the log stays inside while the panel unrolls
  auto& unroll = panel.Add<SmoothOpen>();
  unroll.rectTransform = &area;  // at rest 0 high: the rest size is taken before its first frame

  SceneObject& header = CreateUiObject("Console header", panel.Self());
  RectTransform& headerRect = *header.Get<RectTransform>();
  headerRect.anchorMin = Vec2(0, 1);
  headerRect.anchorMax = Vec2(1, 1);
  headerRect.pivot = Vec2(0.5f, 1);
  headerRect.sizeDelta = Vec2(-2 * kTextInset, kHeaderHeight);
  headerRect.anchoredPosition = Vec2(0, -kTextInset);
  Text& title = header.Add<Text>();
  title.text = "Log  (two fingers close it)";
  title.fontSize = kTextSize;
  title.color = ui::Theme::DimTextColor();
  title.raycastTarget = false;

  SceneObject& textObject = CreateUiObject("Console text", panel.Self());
  Stretch(textObject, Vec2(kTextInset));
  textObject.Get<RectTransform>()->sizeDelta.y -= kHeaderHeight;  // below the header
  textObject.Get<RectTransform>()->anchoredPosition.y = -kHeaderHeight / 2;
  Text& text = textObject.Add<Text>();
  text.fontSize = kTextSize;
  text.color = ui::Theme::TextColor();
  text.alignment = Alignment::LowerLeft;  // the newest line sits at the bottom
  text.raycastTarget = false;

  // Developer tools in the panel's corner: they stay reachable while the log scrolls under them.
  Ref<SceneObject> inspector = AddPointerInspector(holder);
  SceneObject& tools = CreateUiObject("Console tools", panel.Self());
  RectTransform& toolsRect = *tools.Get<RectTransform>();
  toolsRect.anchorMin = toolsRect.anchorMax = toolsRect.pivot = Vec2(1, 1);
  toolsRect.sizeDelta = kToolsSize;
  toolsRect.anchoredPosition = Vec2(-kTextInset, 0);
  tools.Add<HorizontalLayoutGroup>().childAlignment = Alignment::MiddleRight;
  ui::Toggle(tools.Self(), "Pointer inspector", false, [inspector](bool on) {
    if (inspector) inspector->SetActive(on);
  });

  // While the console shows, each new message also rises as an on-screen message, so a developer
  // watching the game sees it arrive without reading the log's tail.
  panel.Add<ConsoleToUI>();
  panel.Add<ConsoleUnroll>().open = &unroll;

  console.panel = panel.Self();
  console.text = &text;
  panel.SetActive(false);
  return consoleRef;
}

}  // namespace kb
