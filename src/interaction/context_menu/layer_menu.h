// LayerMenu: the layer editor window. It moves its targets, whole objects (a whole human for one of
// its limbs), to the background, the default or the foreground drawing layer, and shows the layer
// of the first target on its three toggles.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kb {

class SpriteRenderer;
class Toggle;

class LayerMenu : public Component {
 public:
  static constexpr const char* kBack = "BackGroundItem";
  static constexpr const char* kDefault = "Default";
  static constexpr const char* kFront = "FrontGroundItem";

  Ref<SceneObject> trg;
  std::vector<Ref<SceneObject>> trgs;  // the objects to change; `trg` alone when left empty
  Ref<Toggle> backToggle, defaultToggle, frontToggle;
  Ref<SpriteRenderer> spriteRenderer;  // the one looked up last

  // Moves every target to layer `id` and shows the choice; any other name means "Default".
  void ChangeData(const std::string& id);

  void OnStart() override;
  // An editor whose objects have all gone closes.
  void OnFrame() override;

  // The object's own sprite renderer, else the first active one in its root's hierarchy.
  static SpriteRenderer* FindRenderer(SceneObject& object);
};

}  // namespace kb
