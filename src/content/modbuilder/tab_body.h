// Pieces the builder's tabs lay out with: the scrolling column a tab puts its panels in, so that a
// tall tab still fits a short screen, and the colour swatch beside a colour's label.
#pragma once

#include "content/ui/builders.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"

namespace kb {

constexpr float kColourSwatchSide = 64;  // canvas units

// Unframed: the panel's own frame is around it, and fields inside keep their look.

inline Ref<SceneObject> TabBody(Ref<SceneObject> tab) {
  ui::ListParts list = ui::List(tab);
  // Clear, yet still hit, so that a drag anywhere in it scrolls.
  if (Image* frame = list.root->Get<Image>()) frame->color = Color::Clear();
  return list.content;
}

// A square of plain colour; its picker sets the colour.
inline Image& ColourSwatch(Ref<SceneObject> parent, const char* name) {
  SceneObject& swatch = CreateUiObject(name, parent);
  Image& image = swatch.Add<Image>();
  image.raycastTarget = false;
  LayoutElement& layout = ui::LayoutOf(swatch);
  layout.preferredWidth = layout.minWidth = kColourSwatchSide;
  layout.preferredHeight = layout.minHeight = kColourSwatchSide;
  return image;
}

}  // namespace kb
