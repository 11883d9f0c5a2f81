// Fills the ground under a profile: the area between the polyline `points` and the horizontal line
// y = `bottom`, both in the object's space, with a lit band along the top edge. Draws from the
// atlas' white pixel, so it batches with sprites of page 0.
//
// The fill is one quad per segment down to `bottom`, so the profile should run left to right (a
// vertical step is fine); points below `bottom` draw nothing under them.
#pragma once

#include <vector>

#include "platform/math/color.h"
#include "platform/render/renderable.h"

namespace kb {

class ShapeRenderer : public Renderable {
 public:
  std::vector<Vec2> points;  // the surface, object space, left to right
  float bottom = -10;        // object-space y the fill reaches down to
  Color fillColor = Color::White();
  Color color = Color::White();  // a tint multiplied into the fill and the band (a theme's floor colour)
  float depthShade = 0.4f;       // 0..1: how much darker the fill is deep down than at the surface
  float shadeDepth = 6;          // world units under the surface over which it darkens
  float edgeWidth = 0.25f;       // world units of the band along the surface; 0: none
  Color edgeColor = Color::White();
  // Stones strewn through the soil near the surface (a moon's regolith): how many per world unit of
  // width, half darker and half lighter than the fill. Each one's place comes from its number, so
  // the same ground always shows the same stones. 0: none.
  float stones = 0;

  void Emit(DrawList& list) const override;
};

}  // namespace kb
