// WeatherViewFit: keeps a weather emitter (a particle system with a box shape, on a child of the
// camera) spread along the top edge of the camera's view, however the view is zoomed or shaped.
// The emission rate follows the width, so the rain or snow is as dense on a wide screen as on a
// narrow one. It runs each frame before the particle phase.
#pragma once

#include "platform/scene/component.h"

namespace kb {

class Camera;

class WeatherViewFit : public Component {
 public:
  Ref<Camera> view;                 // the camera whose view to cover; empty: the parent's camera
  float particlesPerUnitWidth = 8;  // per second, per world unit of emitter width
  float sideMargin = 3;             // world units beyond each side edge (wind carries drops in)
  float heightAbove = 1;            // world units above the top edge

  void OnStart() override;
  void OnFrame() override;
  // Spreads the emitter over the current view now.
  void Fit();
};

}  // namespace kb
