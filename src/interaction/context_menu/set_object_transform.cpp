/*
 * Typed text becomes numbers through Read and ReadNumber, and UpdateTransform applies them in the
 * order position, scale, angle. OnStart goes the other way, filling the fields through Show and
 * WriteNumber. It also takes the map limits that UpdateTransform clamps with, so it has to run
 * first.
 */
#include "interaction/context_menu/set_object_transform.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/global_setting.h"
#include "interaction/camera_movement_for_phone.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/ui/input_field.h"

namespace kb {

namespace {

// A missing field counts as unreadable, so it stops UpdateTransform at that step.
std::optional<float> Read(const Ref<InputField>& field) {
  if (!field) return std::nullopt;
  return SetObjectTransform::ReadNumber(field->GetText());
}

void Show(const Ref<InputField>& field, float value) {
  if (field) field->SetTextWithoutNotify(SetObjectTransform::WriteNumber(value));
}

}  // namespace

std::optional<float> SetObjectTransform::ReadNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // from_chars takes no leading plus, so "+5" is cut to "5" first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.size() > 1 && text.back() == '.') text.remove_suffix(1);  // "5." is 5
  float value = 0;
  // The fixed format knows no exponent: "1e3" stops at the "e", short of the text's end, and is
  // refused.
  auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  // from_chars parses "inf" and "nan" without an error, so they are turned away here.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::string SetObjectTransform::WriteNumber(float value) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return error == std::errc() ? std::string(buffer, end) : "0";
}

void SetObjectTransform::OnStart() {
  if (trg) {
    Show(xPosInputField, trg->Position().x);
    Show(yPosInputField, trg->Position().y);
    Show(xScaleInputField, trg->LocalScale().x);
    Show(yScaleInputField, trg->LocalScale().y);
    Show(rotationInputField, trg->Angle());
  }
  if (GlobalSetting::mainCamera)
    if (auto* controller = GlobalSetting::mainCamera->Get<CameraMovementForPhone>())
      posLimits = controller->maxPos;
}

void SetObjectTransform::OnFrame() {
  if (!trg) World::Get().Destroy(ObjectRef());
}

void SetObjectTransform::UpdateTransform() {
  if (!trg) return;
  SceneObject& target = *trg;
  const std::optional<float> x = Read(xPosInputField), y = Read(yPosInputField);
  if (!x || !y) return;
  // With a limit of 50, a typed 60 becomes 51 and -7 becomes -1. Without a controller the limits
  // stay 0, which leaves -1 to 1.
  target.SetPosition(Vec3(std::clamp(*x, -kLimitMargin, posLimits.x + kLimitMargin),
                          std::clamp(*y, -kLimitMargin, posLimits.y + kLimitMargin), target.Position().z));

  const std::optional<float> scaleX = Read(xScaleInputField), scaleY = Read(yScaleInputField);
  if (!scaleX || !scaleY || *scaleX == 0 || *scaleY == 0) return;  // a zero scale would flatten it away
  // The sign of x is kept, as a negative one mirrors the object, while y is made positive: -2 and
  // -3 give -2 and 3.
  target.SetLocalScale(Vec3(*scaleX, std::abs(*scaleY), target.LocalScale().z));

  const std::optional<float> angle = Read(rotationInputField);
  if (!angle) return;
  const Vec3 euler = glm::degrees(glm::eulerAngles(target.Rotation()));
  target.SetRotation(Quat(glm::radians(Vec3(euler.x, euler.y, *angle))));
}

}  // namespace kb
