// The eyes of a living mod. A head blinks by painting its eye texels with the eyelid colour now and
// then; this panel switches that on or off, chooses the eyelid colour and marks the eye texels by
// touch on the head, with the world standing still.
//
// Picking: the head glides over the preview holder and the view zooms onto it; the eye texels show
// in negative colours, and the texel under the finger is toggled like a cursor: where the finger
// rests it stays toggled, the texel it leaves goes back. A tap thus adds a texel, or takes away one
// that was marked. A touch that begins on the interface (the Apply button) marks nothing. Apply,
// or the tab closing, ends picking: the head's clean colours come back at every eye texel, time
// runs again and the view is as it was.
//
// Texel coordinates count from the bottom-left texel (0, 0); the eye set holds each texel once.
#pragma once

#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"
#include "platform/ui/event_system.h"

namespace kb {

class Image;
class Pixel;
class Text;
class Toggle;

class BlinkScript : public Component {
 public:
  static constexpr const char* kHint = "Tap a texel to mark it as an eye, or to clear it";
  static inline const Vec2 kNoTexel{-1, -1};
  static constexpr float kHeadViewShare = 0.5f;  // of the view's height the head fills while picking
  // Where in the view (viewport fractions) the head sits while picking: a little low, clear of the
  // banner at the top.
  static inline const Vec2 kHeadViewPoint{0.5f, 0.45f};

  Template colorPickerObject;  // the colour dialog
  Ref<Toggle> toggle;          // blinking on or off
  Ref<Pixel> pixel;            // the head's wound model, whose picture holds the eyes
  bool isSelectingPixels = false;
  Vec2 lastPixelPos = kNoTexel;  // the texel the current touch toggled last
  Ref<Image> lidSwatch;          // shows the eyelid colour, or none
  Ref<Text> countLabel;          // tells how many eye texels there are, or none

  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  // Starts picking (the pick button).
  void GetSelectedPixels();
  // Ends picking (raised through Apply).
  void SetSelectedPixels();
  void OnToggleChanged();
  void OpenColorPicker();
  void GetColor(Color color);
  static Color InvertColor(Color color);

  // The whole texel under a screen point; false off the picture and on a clear texel.
  bool TexelUnder(Vec2 screen, Vec2* texel) const;
  // The hold-to-see button: the eyelids painted over the eye texels, or taken off again.
  void ShowClosed(bool closed);
  void ShowCount();

 private:
  Pixel* Head() const;
  void ToggleTexel(Vec2 texel);
  void RestoreEyes();  // every eye texel back to the head's clean picture
  void EndPickingView();

  bool ignoreTouch_ = false;  // the current touch began on the interface, or before picking
  float savedCameraSize_ = 0;
  bool savedCanDrag_ = false;
};

// On the hold-to-see button of the eyes tab.
class BlinkPreview : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  Ref<BlinkScript> eyes;

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
};

}  // namespace kb
