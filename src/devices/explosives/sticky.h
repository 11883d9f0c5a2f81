// Sticky: a charge that, once armed ("Activate"), sticks to whatever it touches: each contact with
// a collider whose physics material is named and is not "Ground" adds a distance joint and a fixed
// joint to that collider's body.
#pragma once

#include "platform/scene/component.h"

namespace kb {

class Sticky : public Component {
 public:
  static constexpr const char* kGroundMaterial = "Ground";

  bool activated = false;

  static void DeclareMessages(Messages<Sticky>& m) { m.On("Activate", &Sticky::Activate); }
  void Activate() { activated = true; }
  void OnContactBegin(const Contact& contact) override;
};

}  // namespace kb
