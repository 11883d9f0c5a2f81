/*
 * Each physics step the base pass calls GetOutputData, which turns the cap's distance into an
 * activation of 0 or 1 that the base then publishes and sends; the frame pass handles a lost cap.
 */
#include "devices/machines/push_button.h"

#include <glm/geometric.hpp>

#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/scene/world.h"

namespace kb {

void ButtonM::GetOutputData() {
  if (!joint || !joint->connectedBody) return;
  const float sy = Object().LocalScale().y;
  joint->distance = sy * kRestDistance;
  const Vec2 cap(joint->connectedBody->Object().Position());
  // Strictly below: at sy = 2 a cap at 0.04 is still off.
  const bool pressed = glm::distance(Vec2(Object().Position()), cap) < sy * kPressedDistance;
  activationInput = pressed ? 1.f : 0.f;
  if (indicator) indicator->SetActive(pressed);
  if (pressed != lastPressed_ && clickSound) clickSound->Play();
  lastPressed_ = pressed;
}

void ButtonM::OnFrame() {
  if (!joint || !joint->connectedBody) World::Get().Destroy(Object().Self());
}

}  // namespace kb
