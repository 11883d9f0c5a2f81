/*
 * Searches the preview each frame until its first child yields an AutoMass, then leaves later
 * refreshes to callers of UpdateMass. With no target the label is hidden by a transparent colour
 * alone, so its old text stays in place.
 */
#include "modbuilder/mass_info.h"

#include <fmt/format.h>

#include "core/auto_mass.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace kb {

void MassInfo::OnCreate() {
  if (auto* label = Object().Get<Text>()) text = Ref<Text>(label);
}

void MassInfo::OnFrame() {
  if (targetAutoMass) return;
  if (!previewTransform || previewTransform->ChildCount() == 0) {
    if (text) text->color = kHiddenColor;  // a cleared preview shows no stale mass
    return;
  }
  SceneObject& object = previewTransform->Child(0);
  AutoMass* found = object.Get<AutoMass>();
  if (!found) found = object.GetInChildren<AutoMass>(true);
  targetAutoMass = found ? Ref<AutoMass>(found) : Ref<AutoMass>();
  // When no AutoMass was found this hides the label, and the search runs again next frame.
  UpdateMass();
}

void MassInfo::UpdateMass() {
  if (!text) return;
  if (!targetAutoMass) {
    text->color = kHiddenColor;
    return;
  }
  targetAutoMass->CalculateMass();
  const float mass = targetAutoMass->mass;
  text->text = MassText(mass);
  text->color = mass >= kHeavyMass ? kHeavyColor : kLightColor;
}

std::string MassInfo::MassText(float mass) {
  return fmt::format("Mass: {:.4f}", mass);
}

}  // namespace kb
