// The menu's live demo: a camera away from the menu films a small contraption that plays itself,
// shown on a projector screen. Every 5 s of game time the screen blanks, the demo is cleared away
// and the next one, picked at random without repeats within a cycle, is set up in front of the
// camera.
#pragma once

#include <memory>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/message.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"

namespace kb {

class Camera;
class RawImage;
class Texture;

class PreviewProjector : public Component {
 public:
  static constexpr float kBlankSeconds = 0.6f;  // game time the screen stays blank for a change

  std::shared_ptr<Texture> empty;        // shown between demos
  std::shared_ptr<Texture> localSprite;  // the demo camera's picture, taken at creation
  Ref<RawImage> rawImage;

  void OnCreate() override;
  // A light flicker, as of an old projector.
  void OnPhysicsStep() override;
  void ChangeScene();

 private:
  Routine ShowAgain();
};

class ChangeMenuSkins : public Component {
 public:
  static constexpr float kDemoSeconds = 5;   // game time per demo
  static constexpr float kSwapDelay = 0.3f;  // game time from the blank to the swap

  std::vector<Template> scenes;  // the demos
  Ref<PreviewProjector> projector;
  Ref<Camera> cam;
  std::vector<int> playedScenes;  // shown since the cycle began
  Ref<SceneObject> thisScene;

  static void DeclareMessages(Messages<ChangeMenuSkins>& m);
  void OnStart() override;
  void ChangeScene();
  // Removes every loose body of the demo world (bounds excepted).
  void ClearEverything();

 private:
  Routine SwapDemo();
  int PickNext();
};

}  // namespace kb
