// ButtonM, the push button: on only while its spring-held cap is pressed down. Its distance joint,
// a rope of 0.0148 x sy, holds the cap in against its spring; pressed so far that the cap is
// closer than 0.02 x sy to the button's own position, the button is on.
#pragma once

#include "devices/mechanic.h"

namespace kb {

class AudioSource;
class Body;
class DistanceJoint;

class ButtonM : public Mechanic {
 public:
  static constexpr float kRestDistance = 0.0148f;   // world units at scale 1
  static constexpr float kPressedDistance = 0.02f;  // world units at scale 1, exclusive

  Ref<SceneObject> indicator;  // shown while pressed
  Ref<Body> rigbody;
  Ref<DistanceJoint> joint;     // to the cap
  Ref<AudioSource> clickSound;  // plays as the cap goes down and as it springs back

  void GetOutputData() override;
  // Removes the button when its cap is gone.
  void OnFrame() override;

 private:
  bool lastPressed_ = false;
};

}  // namespace kb
