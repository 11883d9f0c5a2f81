/*
 * Draws the line between a sender and its receiver and keeps the sender's lists in step with the
 * rope's life. Each frame either moves the two ends or, once the receiver is gone, drops one dead
 * entry and destroys the rope. Destruction then takes out the entry of a live receiver, the joint
 * record and the connection.
 */
#include "devices/activation_rope.h"

#include <algorithm>

#include "core/properties.h"
#include "platform/math/color.h"
#include "platform/math/random.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/world.h"

namespace kb {

Mechanic* ActivationRope::Sender() const {
  return parent1 ? parent1->Get<Mechanic>() : nullptr;
}

void ActivationRope::OnStart() {
  if (!linerenderer) linerenderer = Get<LineRenderer>();
  if (LineRenderer* line = linerenderer.Get()) {
    const Color hue = Color::FromHsv(Rng().Value(), kSaturation, 1);
    line->startColor = line->endColor = hue;
  }
  Place();
}

void ActivationRope::Place() {
  PlacePoint1();
  PlacePoint3();
}

void ActivationRope::OnFrame() {
  if (!parent3) {
    if (Mechanic* sender = Sender()) {
      auto& listed = sender->activationConnects;
      // A dead reference matches no particular receiver, so the first one found is taken; each
      // rope that loses its receiver removes one.
      auto gone = std::find_if(listed.begin(), listed.end(), [](const Ref<Mechanic>& m) { return !m; });
      if (gone != listed.end()) listed.erase(gone);
    }
    World::Get().Destroy(ObjectRef());
    return;
  }
  if (linerenderer && !linerenderer->IsEnabled()) return;  // hidden by the rope view
  Place();
  if (linerenderer && Point1 && Point3) linerenderer->points = {Point1->Position(), Point3->Position()};
}

void ActivationRope::OnDestroy() {
  Mechanic* sender = Sender();
  if (sender) {
    // Runs before the erase below, while this rope's receiver is still listed, so its input is
    // cleared too.
    for (const Ref<Mechanic>& listed : sender->activationConnects)
      if (listed) listed->activationInput = 0;
    auto& listed = sender->activationConnects;
    // With the receiver gone no live entry matches parent3, and nothing is erased here.
    auto receiver = std::find_if(listed.begin(), listed.end(),
                                 [&](const Ref<Mechanic>& m) { return m && m->ObjectRef() == parent3; });
    if (receiver != listed.end()) listed.erase(receiver);
  }
  if (!connection) return;  // a rope whose slots were never chosen has nothing to remove
  if (SceneObject* parent = Object().ParentPtr())
    if (Properties* properties = parent->Get<Properties>()) {
      auto& records = properties->constraints;
      auto same = [&](const Constraint& c) { return c.mechCon == connection; };
      if (auto it = std::find_if(records.begin(), records.end(), same); it != records.end())
        records.erase(it);
    }
  if (sender) sender->RemoveConnection(*connection);
}

}  // namespace kb
