// Tea: a cup of tea. When the cup breaks under water its tea stains the water: the water's picture
// moves kStain of the way towards `teaColor`.
#pragma once

#include <cstdint>

#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace kb {

class Breakable;
class Splash;

class Tea : public Component {
 public:
  static constexpr float kStain = 0.02f;

  Color teaColor = Color::White();
  Ref<Breakable> breakable;  // the cup's
  Ref<Splash> splash;        // the cup's water sensor

  void OnCreate() override;
  // Stains the water the cup is in; nothing in the air.
  void Paint();

 private:
  uint64_t subscription_ = 0;  // on breakable->OnBreak
};

}  // namespace kb
