/*
 * Builds the card shown during an ad: a stretched holder with the AdScreen component and, under
 * it, a card that stacks a heading, a caption and a progress bar. AdScreen is handed the card and
 * the bar's fill, the two parts that change while an ad runs.
 */
#include "content/shell/ad_screen.h"

#include "content/ui/builders.h"
#include "content/ui/theme.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "shell/ad_screen.h"

namespace kb {

namespace {

constexpr Vec2 kBarSize{720, 16};
const Color kCardColor = Color::FromHex("#1b1c20");
const Color kTrackColor = Color::FromHex("#3a3d45");

// A track with a fill that grows from its left edge.
Ref<RectTransform> AddProgressBar(Ref<SceneObject> parent) {
  SceneObject& track = CreateUiObject("Ad progress", parent);
  Image& trackImage = track.Add<Image>();
  trackImage.color = kTrackColor;
  trackImage.raycastTarget = false;
  LayoutElement& size = ui::LayoutOf(track);
  size.preferredWidth = size.minWidth = kBarSize.x;
  size.preferredHeight = size.minHeight = kBarSize.y;
  SceneObject& fill = CreateUiObject("Fill", track.Self());
  fill.Get<RectTransform>()->Stretch();
  // Anchors are fractions of the parent, so a right anchor of 0 makes the fill empty; at 0.25 it
  // would span 180 of the track's 720 units.
  fill.Get<RectTransform>()->anchorMax.x = 0;
  Image& fillImage = fill.Add<Image>();
  fillImage.color = ui::Theme::AccentColor();
  fillImage.raycastTarget = false;
  return fill.Get<RectTransform>();
}

}  // namespace

void AddAdScreen(Ref<SceneObject> canvas) {
  SceneObject& holder = CreateUiObject("Ad screen", canvas);
  holder.Get<RectTransform>()->Stretch();
  AdScreen& screen = holder.Add<AdScreen>();

  SceneObject& card = CreateUiObject("Ad", holder.Self());
  card.Get<RectTransform>()->Stretch();
  Image& fill = card.Add<Image>();
  fill.color = kCardColor;  // opaque, and a raycast target: the game takes no touch meanwhile
  auto& column = card.Add<VerticalLayoutGroup>();
  column.childAlignment = Alignment::MiddleCenter;
  column.spacing = ui::Theme::kSpacing * 2;
  // Without forced expansion the bar keeps the 720 by 16 of its LayoutElement instead of being
  // spread over the card.
  column.childForceExpandWidth = column.childForceExpandHeight = false;
  column.childControlWidth = column.childControlHeight = true;
  ui::Heading(card.Self(), "Advertisement").alignment = Alignment::MiddleCenter;
  ui::Caption(card.Self(), "The game goes on when the ad closes.").alignment = Alignment::MiddleCenter;
  screen.progressBar = AddProgressBar(card.Self());
  screen.card = card.Self();
  // Only the card is switched off. The holder stays active, so AdScreen can still run and show the
  // card later.
  card.SetActive(false);
}

}  // namespace kb
