/*
 * Builds the interface as trees of scene objects: a builder creates an object under its parent,
 * adds image, text, button and layout parts, and hands back what a caller may adjust. Private
 * helpers set the shared look and the public builders stack on them: Window uses IconButton to
 * close it, and IconTextButton extends Button. Sizes are mostly asked for through layout elements,
 * so a builder that wants another size changes the element after ButtonFrame has filled it in.
 */
#include "content/ui/builders.h"

#include <algorithm>

#include "content/sprites.h"
#include "content/ui/theme.h"
#include "core/ui/layout_widgets.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_rect.h"

namespace kb::ui {

namespace {

constexpr float kTopAnchor = 1;
constexpr float kListPadding = 12;
constexpr float kListRowSpacing = 8;
constexpr float kRowPaddingX = 24;
constexpr float kCaptionMinWidth = 150;  // a file size never shrinks away beside a long name
constexpr float kAccentPressedShade = 0.82f;

RectTransform& RectOf(Ref<SceneObject> o) {
  return *o->Get<RectTransform>();
}

LayoutElement& ElementOf(SceneObject& o) {
  return LayoutOf(o);
}

Image& Frame(SceneObject& o, const char* sprite) {
  return AddFrame(o, sprite);
}

Text& AddText(Ref<SceneObject> parent, const char* name, std::string text, float size, Color color) {
  SceneObject& o = CreateUiObject(name, parent);
  Text& t = o.Add<Text>();
  t.text = std::move(text);
  t.fontSize = size;
  t.color = color;
  t.raycastTarget = false;  // text is read, not pressed: touches reach the control under it
  return t;
}

// With both expansions off, spare room is not forced on every child: it goes to those with a
// flexible size, such as a window's title.
HorizontalLayoutGroup& AddRowGroup(SceneObject& o, float spacing, Alignment alignment) {
  auto& group = o.Add<HorizontalLayoutGroup>();
  group.spacing = spacing;
  group.childAlignment = alignment;
  group.childForceExpandWidth = false;
  group.childForceExpandHeight = false;
  return group;
}

VerticalLayoutGroup& AddColumnGroup(SceneObject& o, float padding, float spacing) {
  auto& group = o.Add<VerticalLayoutGroup>();
  group.padding = {padding, padding, padding, padding};
  group.spacing = spacing;
  group.childForceExpandHeight = false;
  return group;
}

// Gives a new object the frame, tints, handler and touch-sized layout that Button, IconButton and
// ListRow share. Preferred width stays unset, so the content decides it unless the caller sets
// one, as IconButton does.
kb::Button& ButtonFrame(SceneObject& o, ButtonStyle style, Action onClick) {
  Frame(o, style == ButtonStyle::Accent ? Theme::kAccentFrame : Theme::kButtonFrame);
  kb::Button& button = o.Add<kb::Button>();
  if (style == ButtonStyle::Accent) {
    button.pressedTint = Color(kAccentPressedShade, kAccentPressedShade, kAccentPressedShade, 1);
  } else {
    button.normalTint = Theme::ButtonNormalTint();
    button.pressedTint = Theme::ButtonPressedTint();
  }
  button.disabledTint = Theme::ButtonDisabledTint();
  // An empty std::function throws when called, so a button without an action gets no subscriber.
  if (onClick) button.onClick.Subscribe(std::move(onClick));
  LayoutElement& e = ElementOf(o);
  e.minWidth = e.minHeight = e.preferredHeight = Theme::kTouchTarget;
  return button;
}

}  // namespace

LayoutElement& LayoutOf(SceneObject& o) {
  LayoutElement* e = o.Get<LayoutElement>();
  return e ? *e : o.Add<LayoutElement>();
}

Image& AddFrame(SceneObject& o, const char* sprite) {
  Image& image = o.Add<Image>();
  image.sprite = GameSprite(sprite);
  image.type = ImageType::Sliced;
  image.borderScale = Theme::kFrameScale;
  return image;
}

void FitInParent::OnLateFrame() {
  Apply();
}

// Works from wantedSize each time, not from the current size, so a window that shrank grows back
// when its parent does. Does nothing unless both the object and its parent have a rectangle.
void FitInParent::Apply() {
  RectTransform* rect = Object().Get<RectTransform>();
  RectTransform* parent = rect ? rect->ParentRect() : nullptr;
  if (!rect || !parent) return;
  // For a wanted 1100 x 760 and a margin of 20, a 1920 x 1080 parent leaves 1880 x 1040 and the
  // size stays; a 1000 x 700 parent leaves 960 x 660, which becomes the size. A parent smaller
  // than its two margins gives zero, never a negative size.
  Vec2 room = glm::max(parent->Size() - Vec2(2 * margin), Vec2(0));
  rect->sizeDelta = glm::min(glm::max(wantedSize, Vec2(0)), room);
}

// The order matters: both scalers are set up before FitToScreen at the end, and a window built
// after that reads the canvas size at once.
Ref<SceneObject> ScreenCanvas(Ref<SceneObject> camera) {
  SceneObject& canvasObject = CreateCanvas("Canvas", CanvasMode::Screen, camera);
  canvasObject.SetAsFirstSibling();
  auto* scaler = canvasObject.Get<CanvasScaler>();
  scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1920, 1080};
  scaler->matchWidthOrHeight = 0.5f;
  canvasObject.Add<UIScaler>();  // the player's interface size setting; 1920 x 1080 at its default
  canvasObject.Get<Canvas>()->FitToScreen();  // windows built next size themselves from it
  return canvasObject.Self();
}

// Stacks a title bar and a body in the root's column. The bar asks for a fixed height and the body
// is flexible, so it takes the rest. An `onClose` from the caller replaces the default action, so
// it must call CloseWindow itself if the window is to go.
WindowParts Window(Ref<SceneObject> parent, std::string title, Vec2 size, Action onClose) {
  WindowParts parts;
  SceneObject& root = CreateUiObject(title + " window", parent);
  parts.root = root.Self();
  auto& fit = root.Add<FitInParent>();
  fit.wantedSize = size;
  fit.margin = Theme::kScreenMargin;
  // Sizes the window now; otherwise it would keep its initial size until the first late frame.
  fit.Apply();
  Frame(root, Theme::kPanelFrame);
  auto& column = root.Add<VerticalLayoutGroup>();
  column.childForceExpandHeight = false;

  SceneObject& bar = CreateUiObject("Title bar", parts.root);
  parts.titleBar = bar.Self();
  Frame(bar, Theme::kTitleFrame).raycastTarget = false;
  ElementOf(bar).minHeight = ElementOf(bar).preferredHeight = Theme::kTitleBarHeight;
  auto& barGroup = AddRowGroup(bar, Theme::kSpacing, Alignment::MiddleLeft);
  float pad = Theme::kTitleBarPadding;
  barGroup.padding = {Theme::kTitleInset, pad, pad, pad};
  Text& titleText = AddText(parts.titleBar, "Title", std::move(title), Theme::kTitleSize, Theme::TextColor());
  titleText.bold = true;
  titleText.alignment = Alignment::MiddleLeft;
  titleText.horizontalOverflow = HorizontalWrap::Overflow;
  // The title takes the spare width, which pushes the close button to the right end. A zero
  // minimum lets a long title give way before the button does.
  ElementOf(titleText.Object()).flexibleWidth = 1;
  ElementOf(titleText.Object()).minWidth = 0;

  // The action outlives this call, so it holds its own copy of the reference to the root.
  Ref<SceneObject> rootRef = parts.root;
  Action close = onClose ? std::move(onClose) : Action([rootRef] { World::Get().Destroy(rootRef); });
  parts.closeButton = &IconButton(parts.titleBar, "close", std::move(close));
  parts.closeButton->Object().name = "Close";

  SceneObject& body = CreateUiObject("Body", parts.root);
  parts.body = body.Self();
  AddColumnGroup(body, Theme::kBodyPadding, Theme::kSpacing);
  ElementOf(body).flexibleHeight = 1;
  return parts;
}

void CloseWindow(const WindowParts& window) {
  World::Get().Destroy(window.root);
}

Ref<SceneObject> Panel(Ref<SceneObject> parent, float padding) {
  SceneObject& panel = CreateUiObject("Panel", parent);
  Frame(panel, Theme::kPanelFrame);
  AddColumnGroup(panel, padding, Theme::kSpacing);
  return panel.Self();
}

Text& Label(Ref<SceneObject> parent, std::string text) {
  return AddText(parent, "Label", std::move(text), Theme::kLabelSize, Theme::TextColor());
}

Text& Heading(Ref<SceneObject> parent, std::string text) {
  Text& t = AddText(parent, "Heading", std::move(text), Theme::kHeadingSize, Theme::AccentColor());
  t.bold = true;
  return t;
}

Text& Caption(Ref<SceneObject> parent, std::string text) {
  return AddText(parent, "Caption", std::move(text), Theme::kSmallSize, Theme::DimTextColor());
}

const Sprite& IconSprite(std::string_view name) {
  return GameSprite(fmt::format("ui/icon_{}", name));
}

Image& Icon(Ref<SceneObject> parent, std::string_view name, float size) {
  return Icon(parent, IconSprite(name), fmt::format("Icon {}", name), size);
}

Image& Icon(Ref<SceneObject> parent, const Sprite& sprite, std::string objectName, float size) {
  SceneObject& o = CreateUiObject(std::move(objectName), parent);
  o.Get<RectTransform>()->sizeDelta = Vec2(size);
  Image& image = o.Add<Image>();
  image.sprite = sprite;
  image.raycastTarget = false;
  LayoutElement& e = o.Add<LayoutElement>();
  e.minWidth = e.preferredWidth = e.minHeight = e.preferredHeight = size;
  return image;
}

kb::Button& Button(Ref<SceneObject> parent, std::string text, Action onClick, ButtonStyle style) {
  // `text` is copied for the object's name here and moved into the label further down, so the name
  // must come first.
  SceneObject& o = CreateUiObject(text, parent);
  kb::Button& button = ButtonFrame(o, style, std::move(onClick));
  auto& group = AddRowGroup(o, Theme::kIconTextGap, Alignment::MiddleCenter);
  group.padding = {Theme::kButtonPaddingX, Theme::kButtonPaddingX, 0, 0};
  Color color = style == ButtonStyle::Accent ? Theme::OnAccentColor() : Theme::TextColor();
  Text& label = AddText(o.Self(), "Text", std::move(text), Theme::kButtonTextSize, color);
  label.alignment = Alignment::MiddleCenter;
  label.horizontalOverflow = HorizontalWrap::Overflow;
  return button;
}

kb::Button& IconTextButton(Ref<SceneObject> parent, std::string_view icon, std::string text, Action onClick,
                           ButtonStyle style) {
  kb::Button& button = Button(parent, std::move(text), std::move(onClick), style);
  // Button has already added its label, so the icon is moved to the front to stand left of the
  // text.
  Icon(button.ObjectRef(), icon, Theme::kIconSize).Object().SetAsFirstSibling();
  return button;
}

kb::Button& IconButton(Ref<SceneObject> parent, std::string_view icon, Action onClick) {
  return IconButton(parent, IconSprite(icon), fmt::format("{} button", icon), std::move(onClick));
}

kb::Button& IconButton(Ref<SceneObject> parent, const Sprite& icon, std::string objectName, Action onClick) {
  SceneObject& o = CreateUiObject(std::move(objectName), parent);
  o.Get<RectTransform>()->sizeDelta = Vec2(Theme::kTouchTarget);
  kb::Button& button = ButtonFrame(o, ButtonStyle::Normal, std::move(onClick));
  ElementOf(o).preferredWidth = Theme::kTouchTarget;
  AddRowGroup(o, 0, Alignment::MiddleCenter);
  Icon(o.Self(), icon, "Icon", Theme::kIconSize);
  return button;
}

Ref<SceneObject> Row(Ref<SceneObject> parent, float spacing) {
  SceneObject& row = CreateUiObject("Row", parent);
  AddRowGroup(row, spacing < 0 ? Theme::kSpacing : spacing, Alignment::MiddleLeft);
  return row.Self();
}

Ref<SceneObject> Column(Ref<SceneObject> parent, float spacing) {
  SceneObject& column = CreateUiObject("Column", parent);
  AddColumnGroup(column, 0, spacing < 0 ? Theme::kSpacing : spacing);
  return column.Self();
}

// The axis is read once, from the parent's group at the time of the call: a parent with a
// HorizontalLayoutGroup counts as a row, and anything else, null included, as a column. The
// parent's group must therefore exist before its spacer.
Ref<SceneObject> Spacer(Ref<SceneObject> parent, float size) {
  SceneObject& o = CreateUiObject("Spacer", parent);
  LayoutElement& e = o.Add<LayoutElement>();
  // Only along the parent's axis: a row with a spacer must not grow taller, nor a column wider.
  bool inRow = parent && parent->Get<HorizontalLayoutGroup>();
  // A size of 24 in a row sets the minimum and preferred width to 24. Zero is a fixed size too and
  // asks for no room; only a negative one makes the spacer flexible.
  if (size >= 0) {
    (inRow ? e.minWidth : e.minHeight) = size;
    (inRow ? e.preferredWidth : e.preferredHeight) = size;
  } else {
    (inRow ? e.flexibleWidth : e.flexibleHeight) = 1;
  }
  return o.Self();
}

// The root is the clipped frame that stays put, and the content inside it moves and grows. Rows
// belong in `content`, since the root gets no layout group to place them.
ListParts List(Ref<SceneObject> parent, float minHeight) {
  ListParts parts;
  SceneObject& root = CreateUiObject("List", parent);
  parts.root = root.Self();
  Frame(root, Theme::kFieldFrame);
  root.Add<RectMask>();
  LayoutElement& e = root.Add<LayoutElement>();
  e.minHeight = e.preferredHeight = minHeight;
  e.flexibleHeight = 1;

  SceneObject& content = CreateUiObject("Content", parts.root);
  parts.content = content.Self();
  RectTransform& rect = RectOf(parts.content);
  // The content spans the frame's width and hangs from its top edge: with anchors and pivot at the
  // top, added rows extend it downwards and the first row stays in place.
  rect.anchorMin = {0, kTopAnchor};
  rect.anchorMax = {1, kTopAnchor};
  rect.pivot = {0.5f, kTopAnchor};
  rect.sizeDelta = {0, 0};
  AddColumnGroup(content, kListPadding, kListRowSpacing);
  content.Add<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
  ScrollRect& scroll = root.Add<ScrollRect>();
  scroll.content = Ref<RectTransform>(&rect);
  scroll.horizontal = false;
  scroll.movementType = MovementType::Clamped;  // a list stops at its ends, no stretch past them
  parts.scroll = Ref<ScrollRect>(&scroll);
  return parts;
}

// The thumbnail and caption have minimum widths and the name is flexible with none, so a narrow
// list takes room from the name first.
kb::Button& ListRow(Ref<SceneObject> parent, const Sprite& thumbnail, std::string text, std::string caption,
                    Action onClick) {
  SceneObject& o = CreateUiObject(text, parent);
  kb::Button& button = ButtonFrame(o, ButtonStyle::Normal, std::move(onClick));
  // Replaces the touch-target height set by ButtonFrame, so this must come after it.
  ElementOf(o).minHeight = ElementOf(o).preferredHeight = Theme::kListRowHeight;
  auto& group = AddRowGroup(o, kRowPaddingX, Alignment::MiddleLeft);
  group.padding = {kRowPaddingX, kRowPaddingX, 0, 0};

  SceneObject& picture = CreateUiObject("Thumbnail", o.Self());
  Image& image = picture.Add<Image>();
  image.sprite = thumbnail;
  image.raycastTarget = false;
  LayoutElement& pe = picture.Add<LayoutElement>();
  pe.minWidth = pe.preferredWidth = pe.minHeight = pe.preferredHeight = Theme::kThumbnailSize;

  Text& name = AddText(o.Self(), "Name", std::move(text), Theme::kLabelSize, Theme::TextColor());
  name.alignment = Alignment::MiddleLeft;
  // A long name wraps and is cut at the row's height rather than running under the caption.
  LayoutElement& ne = ElementOf(name.Object());
  ne.flexibleWidth = 1;
  ne.minWidth = 0;
  ne.preferredHeight = Theme::kListRowHeight - 2 * kListPadding;
  // Without a caption no object is made, so the name also gets its width and gap: at least 150 +
  // 24 = 174 units.
  if (!caption.empty()) {
    Text& size = AddText(o.Self(), "Caption", std::move(caption), Theme::kSmallSize, Theme::DimTextColor());
    size.alignment = Alignment::MiddleRight;
    ElementOf(size.Object()).minWidth = kCaptionMinWidth;
  }
  return button;
}

}  // namespace kb::ui
