// The context menu of the game scene: its template (a compact grid of icon buttons with labels),
// the button groups and their actions, the particle effects the actions play, and the layer and
// transform editor windows it opens.
#pragma once

#include "platform/scene/ref.h"
#include "platform/scene/world.h"

namespace kb {

class SceneObject;
struct GameScreen;

struct ContextMenuTemplates {
  Template menu;
  Template button;
  Template layersEditor, transformEditor;
  Template saveWindow;
  Template freezeEffect, unfreezeEffect, gravityOn, gravityOff, deleteEffect;
};
// Built once per world (tests that reset the world get them built again).
const ContextMenuTemplates& ContextMenuKit(World& world);

// Gives the touch controller on `camera` its menu and canvas, and the canvas its MenusCloser. The
// screen's regions go to the back of the canvas: a menu opens in front of every control of the
// screen and behind only the last three children (the rising messages and notices).
void AddContextMenu(Ref<SceneObject> camera, const GameScreen& screen);

}  // namespace kb
