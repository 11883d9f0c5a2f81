// The builder's frame around its panels: the step bar (one button per tab for the object's mode),
// the tab host that keeps one tab open at a time, the apply button that ends the editing modes,
// the clearing of the preview and the selection mirror that panels compare from frame to frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace kb {

class Camera;
class Textures;

struct StepButton {
  std::string name;  // the button's label
  std::function<void()> stepFunctions;
};

class Steps : public Component {
 public:
  std::vector<StepButton> stepsForMisc;
  std::vector<StepButton> stepsForLiving;
  std::vector<StepButton> stepsForFirearms;
  Template defaultStepButton;  // a TemplateButtonLinks
  Ref<SceneObject> container;

  // The buttons for the current object mode, in order.
  void SetSteps();
};

// On the tab host (ModMenuGlobalSettings::builder). Its selection follows the builder's: the
// panels it opens, the preset buttons and the selection mirror then act on the part being edited.
class OpenBuilderTemplate : public Component {
 public:
  std::vector<Template> tabs;
  Ref<SceneObject> selectedObject;
  Ref<SceneObject> preview;
  Ref<SceneObject> thisTab;
  Ref<Textures> textures;
  Ref<Camera> mainCamera;

  void OnStart() override;
  void OnFrame() override;
  // Opens tab `index` afresh (so a second press re-reads the selection).
  void ChangeTab(int index);
  void CloseAllTabs();
};

class ApplyModButton : public Component {
 public:
  void Apply();
};

class DestroyModObject : public Component {
 public:
  void DestroyObject();
};

// On a child of the tab host.
class GetSelectedObject : public Component {
 public:
  Ref<SceneObject> selectedObject;
  Ref<SceneObject> preview;

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace kb
