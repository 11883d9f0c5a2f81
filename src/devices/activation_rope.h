// ActivationRope: the thin coloured line of one activation link between two devices, and the
// link's handle in the world: removing the rope removes the link from its sender and the link's
// joint record from the sender's object. The rope is a child of the sender's object; it removes
// itself once the receiver is gone, also while the rope view hides it. Every rope gets its own
// random hue.
#pragma once

#include <optional>

#include "devices/mechanic.h"
#include "interaction/joints/constraint_line_renderer.h"

namespace kb {

class LineRenderer;

class ActivationRope : public ConstraintLineRenderer {
 public:
  static constexpr float kSaturation = 0.7f;
  Ref<LineRenderer> linerenderer;
  std::optional<MechanicConnection> connection;  // empty until the wire tool or the picker sets it

  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void Place();
  Mechanic* Sender() const;
};

}  // namespace kb
