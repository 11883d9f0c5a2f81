// BoundScaler: before the first frame, shrinks each box collider of its object by kSkin world units
// in width and in height (half off each side), so that resting neighbours do not touch and jitter.
// A box never grows and never falls below kMinSize in its own units.
#pragma once

#include "platform/scene/component.h"

namespace kb {

class BoundScaler : public Component {
 public:
  static constexpr float kSkin = 0.01f;      // world units taken off each side's length
  static constexpr float kMinSize = 0.003f;  // local units

  void OnStart() override;
};

// The scene's marker object for the game's own scene; it has no behaviour.
class GameController : public Component {};

}  // namespace kb
