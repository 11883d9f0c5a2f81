// GranadeActivation: what an explosive shows once armed: its armed picture (pin pulled, lamp lit),
// an optional indicator object and its particle systems (fuse sparks, smoke).
#pragma once

#include <vector>

#include "platform/render/sprite.h"
#include "platform/scene/component.h"

namespace kb {

class ParticleSystem;

class GranadeActivation : public Component {
 public:
  Sprite mainGranade;                          // template: the object's picture once armed
  Ref<SceneObject> indicator;                  // template, optional: shown once armed
  std::vector<Ref<ParticleSystem>> particles;  // template: started once armed

  static void DeclareMessages(Messages<GranadeActivation>& m) {
    m.On("Activate", &GranadeActivation::Activate);
  }
  void Activate();
};

}  // namespace kb
