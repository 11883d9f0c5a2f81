// Lever: a switch whose handle swings on a hinge over its foot plate. It is on while the handle
// leans right, between 180 and 350 degrees of its own rotation on the plate (0 to 360, counter-
// clockwise, upright 0), and off otherwise; so a link drawn from it switches its receivers as the
// handle is thrown. "Active" toggles it, but its next step reads the handle again.
#pragma once

#include "devices/mechanic.h"

namespace kb {

class AudioSource;
class Body;
class HingeJoint;

class Lever : public Mechanic {
 public:
  static constexpr float kOnFrom = 180;  // degrees, exclusive
  static constexpr float kOnTo = 350;    // degrees, exclusive

  Ref<SceneObject> indicator;   // shown while on
  Ref<Body> rigbody;            // the plate's body
  Ref<HingeJoint> joint;        // to the handle
  Ref<AudioSource> throwSound;  // plays as the lever switches over

  // Whether a handle at `degrees` (any turn) reads as on.
  static bool IsThrown(float degrees);

  void GetOutputData() override;
  // Removes the lever when its handle is gone.
  void OnFrame() override;

 private:
  bool lastThrown_ = false;  // the handle's reading at the last step, for the throw sound
};

}  // namespace kb
