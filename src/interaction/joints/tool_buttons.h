// The interface around the joint tool: a button per tool (ConstraintSelect), the rope view
// button (ChangeRopeViewMode) and the icon of the selected tool (IconConstraint).
#pragma once

#include <vector>

#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kb {

class ConstraintController;
class Image;

// On a tool button: selects tool `ID`, then closes the slide on the controller's object. Its
// `selectedMark` shows while its tool is the selected one.
class ConstraintSelect : public Component {
 public:
  int ID = 0;
  Ref<SceneObject> main;                 // carries the ConstraintController
  Ref<SceneObject> selectedMark;         // optional: shown while this tool is selected
  Ref<ConstraintController> selectedID;  // found on `main` before the first frame

  void Select();

  void OnStart() override;
  void OnFrame() override;
};

// On the rope view button: each press shows the next mode (all, no activation wires, none).
class ChangeRopeViewMode : public Component {
 public:
  std::vector<Sprite> modeSprites;  // one per mode, in mode order; not empty
  Ref<Image> image;

  void ChangeMode();
  int Mode() const { return mode_; }

 private:
  int mode_ = 0;  // the mode this button set last; 0 in every new scene
};

// Shows the selected tool's picture.
class IconConstraint : public Component {
 public:
  Ref<ConstraintController> controller;
  std::vector<Sprite> icons;  // one per tool id

  void OnStart() override;
  void OnFrame() override;

 private:
  Ref<Image> render_;
};

}  // namespace kb
