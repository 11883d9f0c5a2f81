// The game screen's frame: the screen canvas and the four regions its controls live in, laid out
// on the 1920 x 1080 reference canvas so that they never overlap from 4:3 to 21:9.
//
//   +---------------------------------------------+-------------+
//   | toolBar | topBar: time, weather, undo, ...   |             |
//   |         |                                    |  spawnArea  |
//   |  joint  |              the world             |  (the spawn |
//   |  tools  |                                    |   menu)     |
//   |         |   bottomBar: gauge, activation     |             |
//   +---------------------------------------------+-------------+
//
// topBar is a grid of touch-target cells that wraps on to a second row on narrow screens; bottomBar
// is a row (children side by side), toolBar a column from the top; spawnArea
// is a plain rectangle that the spawn menu fills. Each topic adds its own controls to a region.
#pragma once

#include "platform/scene/scene_object.h"

namespace kb {

struct GameScreen {
  static constexpr float kButtonSize = 96;  // one touch target
  static constexpr float kMargin = 12;
  static constexpr float kSpawnAreaWidth = 560;  // three spawn buttons of 160 and margins
  static constexpr float kToolBarWidth = 2 * kButtonSize + 3 * kMargin;  // two columns of buttons
  static constexpr float kBarHeight = kButtonSize + 2 * kMargin;

  Ref<SceneObject> canvas;     // the screen canvas, child 0 of the camera
  Ref<SceneObject> topBar;     // a row along the top edge, right of the tool bar
  Ref<SceneObject> toolBar;    // a column along the left edge
  Ref<SceneObject> spawnArea;  // the full-height strip along the right edge
  Ref<SceneObject> bottomBar;  // a row along the bottom edge, between tool bar and spawn area
};

// Makes the canvas on `camera` (or takes the one there) and the regions on it.
GameScreen BuildGameScreen(Ref<SceneObject> camera);

}  // namespace kb
