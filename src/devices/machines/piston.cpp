/*
 * Moves the rod by changing the distance joint's length a little at each GetOutputData, and uses
 * whether that length changed to run the shake and the motor sound.
 */
#include "devices/machines/piston.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/math/random.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/scene/world.h"

namespace kb {

void Piston::AddInputData() {
  inputData.emplace_back("speed", 1);
}

void Piston::GetOutputData() {
  if (!distJoint) return;
  const float sy = Object().LocalScale().y;
  const float k = IsOn() ? kStepsPerUnit : -kStepsPerUnit;
  // At speed 1 and scale 1 this is 0.01 per step, so the full stroke from 0.02 to 0.26 takes about
  // 24 steps.
  const float d = distJoint->distance + inputData.at(kSpeedSlot).value / k * sy;
  // A negative y-scale swaps which end is larger, and std::clamp needs its bounds in order.
  distJoint->distance =
      std::clamp(d, std::min(startDist * sy, maxDist * sy), std::max(startDist * sy, maxDist * sy));
  if (distJoint->distance == lastDist) {
    if (audioSource) audioSource->Stop();
  } else {
    if (partRigbody) partRigbody->AddForce(Vec2(Rng().Range(-kShake, kShake), Rng().Range(-kShake, kShake)));
    if (audioSource && !audioSource->IsPlaying()) audioSource->Play();
  }
  lastDist = distJoint->distance;
}

void Piston::OnFrame() {
  if (!distJoint || !distJoint->connectedBody) {
    World::Get().Destroy(Object().Self());
    return;
  }
  if (audioSource) audioSource->pitch = World::Get().time.timeScale;
}

}  // namespace kb
