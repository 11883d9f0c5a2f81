// The game's one interface theme: colours, text sizes, paddings and spacing, and the frames its
// elements are drawn in. Sizes are canvas units under the screen canvas's 1920 x 1080 reference;
// every control is at least kTouchTarget on each side.
#pragma once

#include "platform/math/color.h"
#include "platform/math/vec.h"

namespace kb::ui {

struct Theme {
  // Colours of text and of the few plain fills; frames carry their colour in the picture.
  static Color TextColor() { return Color::FromHex("#f2f0ea"); }     // near white
  static Color DimTextColor() { return Color::FromHex("#93979f"); }  // secondary: sizes, paths
  static Color AccentColor() { return Color::FromHex("#f2a43a"); }
  static Color OnAccentColor() { return Color::FromHex("#26282e"); }  // text on an accent button

  // Text, canvas units (the em size).
  static constexpr float kTitleSize = 44;
  static constexpr float kHeadingSize = 40;
  static constexpr float kLabelSize = 34;
  static constexpr float kButtonTextSize = 36;
  static constexpr float kSmallSize = 28;

  // Controls.
  static constexpr float kTouchTarget = 96;  // the smallest side of anything a finger presses
  static constexpr float kIconSize = 64;     // an icon's side inside a control
  static constexpr float kButtonPaddingX = 32;
  static constexpr float kIconTextGap = 16;
  static constexpr float kListRowHeight = 112;
  static constexpr float kThumbnailSize = 96;

  // Windows.
  static constexpr float kTitleBarHeight = kTouchTarget + 24;
  static constexpr float kTitleBarPadding = 12;
  static constexpr float kTitleInset = 36;  // the title's distance from the window's left edge
  static constexpr float kBodyPadding = 36;
  static constexpr float kSpacing = 20;       // between stacked elements and between a row's items
  static constexpr float kScreenMargin = 24;  // kept free between a window and the screen's edge

  // The frames (sprites "ui/<name>"), all drawn one sprite pixel to one canvas unit.
  static constexpr const char* kPanelFrame = "ui/panel";
  static constexpr const char* kTitleFrame = "ui/title";
  static constexpr const char* kButtonFrame = "ui/button";
  static constexpr const char* kAccentFrame = "ui/accent";
  static constexpr const char* kFieldFrame = "ui/field";
  static constexpr const char* kDimFrame = "ui/dim";
  static constexpr float kFrameScale = 1;

  // Button frames are drawn light and dimmed by the button's tint, so a press can brighten them.
  static Color ButtonNormalTint() { return {0.68f, 0.68f, 0.7f, 1}; }
  static Color ButtonPressedTint() { return Color::White(); }
  static Color ButtonDisabledTint() { return {0.5f, 0.5f, 0.52f, 0.5f}; }
};

}  // namespace kb::ui
