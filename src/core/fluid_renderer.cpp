/*
 * Keeps a liquid's surface object above its container and swings it as a damped pendulum. Each
 * physics step turns the change in the container's displacement into a throw, so the previous
 * position and velocity are stored last.
 */
#include "core/fluid_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"

namespace kb {

float FluidRenderer::SurfaceHeight(float fullness) {
  return kSurfaceRise * fullness + kSurfaceDrop;
}

float FluidRenderer::Degrees360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  return r < 0 ? r + 360.0f : r;
}

void FluidRenderer::OnStart() {
  // The first step measures its displacement from here and throws nothing.
  lastPosition = Vec2(Object().Position());
  velocity = lastVelocity = Vec2(0);
}

void FluidRenderer::OnPhysicsStep() {
  if (!liquidTransform) return;
  SceneObject& liquid = *liquidTransform;
  Vec2 position(Object().Position());
  liquid.SetPosition(Vec3(position + Vec2(0, SurfaceHeight(fullness)), liquid.Position().z));
  velocity = position - lastPosition;

  // The angle measured from upside down, in (-180, 180]: its sign points back towards level.
  float a = std::fmod(Degrees360(liquid.Angle()) + 180.0f, 360.0f);
  if (a > 180) a -= 360;
  // At 10 degrees a is -170 and at 350 it is 170, so with fluidity 3 the pull is -0.03 or +0.03,
  // towards level either way.
  float pull = std::clamp(a, -kPullPerFluidity * fluidity, kPullPerFluidity * fluidity);
  differenceAcceleration =
      std::clamp(differenceAcceleration + pull, -fluidity, fluidity) + (velocity.x - lastVelocity.x) * kThrow;
  liquid.SetAngle(liquid.Angle() + differenceAcceleration);

  if (Degrees360(liquid.Angle()) > kSwingMark) {
    // Damps once, on the step that leaves 0..179, such as 5 to 355; fluidity 3 keeps 0.55 of the
    // swing.
    if (f) differenceAcceleration *= 1 - kDampPerFluidity * fluidity;
    f = false;
  } else {
    f = true;
  }
  lastPosition = position;
  lastVelocity = velocity;
}

}  // namespace kb
