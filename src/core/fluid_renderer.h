// FluidRenderer: the surface of a liquid inside a container, which sloshes as the container moves.
// The surface object (`liquidTransform`) keeps its own world angle: a constant small pull brings it
// back level, the container's sideways acceleration throws it the other way, and each swing back
// through level loses part of its speed. Purely cosmetic: nothing reads it and it touches no body.
#pragma once

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace kb {

class FluidRenderer : public Component {
 public:
  static constexpr float kSurfaceRise = 0.7f;       // world units of height per unit of fullness
  static constexpr float kSurfaceDrop = -0.09f;     // world units: the surface of an empty container
  static constexpr float kPullPerFluidity = 0.01f;  // degrees per step, per unit of fluidity
  static constexpr float kThrow = -15;              // degrees per step, per world unit per step of change
  static constexpr float kDampPerFluidity = 0.15f;  // speed lost at each swing through level, per fluidity
  static constexpr float kSwingMark = 179;          // degrees: a swing past this has gone through level

  Ref<SceneObject> liquidTransform;  // the surface object, placed and turned here
  float fullness = 0.5f;             // 0 to 1
  float fluidity = 3;                // bounds the swing (degrees per step); scales pull and damping
  Vec2 velocity{0};                  // the container's displacement in this step
  Vec2 lastPosition{0};              // the container's position at the end of the previous step
  Vec2 lastVelocity{0};              // the displacement of the previous step
  float differenceAcceleration = 0;  // the liquid's swing, degrees per step
  bool f = false;                    // the angle was at or below kSwingMark in the previous step

  // The surface's height above the container's origin for this fullness, world units.
  static float SurfaceHeight(float fullness);

  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  static float Degrees360(float degrees);  // read in [0, 360)
};

}  // namespace kb
