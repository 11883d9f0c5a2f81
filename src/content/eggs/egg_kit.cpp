/*
 * Builds the interface pieces the eggs share: a canvas standing in the world, centred pictures, a
 * field for typing a code, and a lookup for a single sound clip. WorldCanvas comes first, since
 * its object is the parent that pictures and fields are then laid out on in canvas units. The
 * builders return references or handles to what they made, so a caller can go on to adjust it.
 */
#include "content/eggs/egg_kit.h"

#include "content/sounds.h"
#include "content/sprites.h"
#include "content/ui/theme.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace kb::eggs {

namespace {

constexpr float kPixelsPerWorld = 50;  // the art's pixels per world unit

// The object must already have a RectTransform, as it is dereferenced unchecked. With anchors and
// pivot all at the middle, `at` is the offset from the parent's centre to this one's.
RectTransform& Centre(SceneObject& o, Vec2 at, Vec2 size) {
  RectTransform& rect = *o.Get<RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0.5f);
  rect.sizeDelta = size;
  rect.anchoredPosition = at;
  return rect;
}

}  // namespace

Ref<SceneObject> WorldCanvas(Ref<SceneObject> parent, std::string name, Vec2 at, Vec2 size, int order,
                             const char* layer) {
  SceneObject& canvas = CreateCanvas(std::move(name), CanvasMode::World, parent);
  canvas.SetLocalPosition(Vec3(at, 0));
  // Shrinks canvas units to world size, so `size` is given in canvas units while `at` is in the
  // parent's units. A caller that sets the scale again replaces this.
  canvas.SetLocalScale(Vec3(1 / kCanvasUnitsPerWorld, 1 / kCanvasUnitsPerWorld, 1));
  RectTransform& rect = *canvas.Get<RectTransform>();
  rect.sizeDelta = size;
  canvas.Get<Canvas>()->orderInLayer = order;
  canvas.Get<Canvas>()->sortingLayer = layer;
  return canvas.Self();
}

Image& Picture(Ref<SceneObject> parent, std::string name, std::string_view sprite, Vec2 at, Vec2 size) {
  SceneObject& o = CreateUiObject(std::move(name), parent);
  Centre(o, at, size);
  Image& image = o.Add<Image>();
  if (!sprite.empty()) image.sprite = GameSprite(sprite);
  // The left border alone decides whether the picture is sliced; sliced, its border keeps its
  // width while the middle stretches.
  if (image.sprite.Border().left > 0) {
    image.type = ImageType::Sliced;
    image.borderScale = kCanvasUnitsPerWorld / kPixelsPerWorld;  // true to the art's pixels
  }
  return image;
}

InputField& CodeField(Ref<SceneObject> parent, std::string name, Vec2 at, Vec2 size, Color plaque,
                      Color textColor) {
  SceneObject& box = CreateUiObject(std::move(name), parent);
  Centre(box, at, size);
  Image& back = box.Add<Image>();
  back.color = plaque;
  SceneObject& area = CreateUiObject("Text", box.Self());
  RectTransform& rect = *area.Get<RectTransform>();
  rect.anchorMin = Vec2(0);
  rect.anchorMax = Vec2(1);
  // The anchors stretch the text over the plaque, and the negative delta narrows it. For a 140 by
  // 30 plaque the text is 9 units narrower, its font size 18 and the caret 1.8 wide.
  rect.sizeDelta = Vec2(-size.y * 0.3f, 0);
  Text& text = area.Add<Text>();
  text.fontSize = size.y * 0.6f;
  text.color = textColor;
  text.alignment = Alignment::MiddleLeft;
  // Lets clicks pass through the text to the plaque's Image, which sits on the same object as the
  // InputField.
  text.raycastTarget = false;
  InputField& field = box.Add<InputField>();
  field.textComponent = &text;
  field.caretColor = textColor;
  field.caretWidth = size.y * 0.06f;
  field.characterLimit = 40;
  return field;
}

AudioClip Clip(std::string_view key) {
  const std::vector<AudioClip>& clips = GameSounds(key);
  return clips.empty() ? AudioClip() : clips[0];
}

}  // namespace kb::eggs
