// Ranger, the range finder: a sensor that casts a beam along its front while on. Output slot 1
// "dist" carries the distance to what the beam strikes (world units), 0 when it strikes nothing
// within slot 2 "max dist" (x the machine's world x-scale); so a link from output 1 into another
// device's activation switches it on while something is in range. Its lamp is green on a hit and
// red on a miss; a mirrored range finder looks the other way.
#pragma once

#include "devices/mechanic.h"

namespace kb {

class Body;
class LineRenderer;
class SpriteRenderer;

class Ranger : public Mechanic {
 public:
  static constexpr int kMaxDistSlot = 2;
  static constexpr int kDistOutput = 1;

  Ref<SpriteRenderer> indicatorRenderer;  // taken from `indicator` before the first frame
  Ref<LineRenderer> lineRenderer;         // the beam
  Ref<Body> rigbody;
  Ref<SceneObject> indicator;
  Ref<SceneObject> laserTransform;  // where the beam starts, just outside the housing

  static Color HitColor() { return Color(0, 0.435294f, 0.007843f, 1); }
  static Color MissColor() { return Color(0.435294f, 0, 0.007843f, 1); }

  void AddInputData() override;
  void OnStart() override;
  void GetOutputData() override;

 private:
  void Measure();
  void Show(bool on);
};

}  // namespace kb
