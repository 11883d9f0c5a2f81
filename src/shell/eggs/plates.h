// The cake show's wall of plates: 600 UI tiles laid out in 30 columns of 20 before the first frame,
// hidden until the show shows them all at once and then knocks 400 random ones down, each after
// one or two seconds of game time. A plate drawn twice falls once.
#pragma once

#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"

namespace kb {

class Image;
class ParticleSystem;

// On each plate: its picture and the burst of shards left where it fell.
class PlateDropper : public Component {
 public:
  Ref<Image> image;
  Ref<ParticleSystem> particles;

  // Clears the picture, hands the shards to the plate's parent, plays them and destroys the plate.
  void Drop();
};

class Plates : public Component {
 public:
  static constexpr int kColumns = 30, kRows = 20, kCount = kColumns * kRows;
  static constexpr int kDrops = 400;
  // The draw runs over 0..kCount - 2: the last plate (last column, top row) never falls.
  static constexpr int kLastDrawable = kCount - 2;
  static constexpr Vec2 kPitch{1.00387f, 1.00264f};  // canvas units between plate anchors

  Template plate;  // a UI image carrying a PlateDropper
  std::vector<Ref<SceneObject>> plates;
  bool wasDropped = false;

  void OnStart() override;
  void DropPlates();
  void DisablePlates();
  Routine DropPlate(int index);
};

}  // namespace kb
