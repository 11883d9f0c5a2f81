// Gyro, the rotation lock: not a device of its own but a toggle. "Active" flips whether its body
// may turn; the body never sleeps, so a lock set on a resting object takes hold at once.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kb {

class AudioSource;
class Body;

class Gyro : public Component {
 public:
  bool toggle = false;     // true: the body keeps its angle
  Ref<Body> rb;            // taken before the first frame
  Ref<AudioSource> clunk;  // plays at each toggle

  static void DeclareMessages(Messages<Gyro>& m) { m.On("Active", &Gyro::Active); }
  void Active();

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace kb
