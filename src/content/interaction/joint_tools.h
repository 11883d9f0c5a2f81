// The joint tools of the game screen: the joint tool controller on "ConstraintButton" with its
// tool buttons and the rope view button in the tool bar, and the templates the tools
// make: the joint visuals (rope, rod, weld, spring, pin, activation wire and their breakable
// kinds), the two previews, the erase effect and the link slot picker.
#pragma once

#include "platform/scene/world.h"

namespace kb {

class ConstraintController;
class SceneStart;
struct GameScreen;

// Adds the controller and its buttons to the screen and makes it the hub's joint tool.
ConstraintController& AddJointTools(SceneStart& scene, const GameScreen& screen);

// The joint visual templates in ConstraintVisual order (built on first use in this world).
const std::vector<Template>& JointVisualTemplates();

}  // namespace kb
