/*
 * Lays out the fixed strips around the world view: it takes or makes the canvas under the camera,
 * then places four regions on it and hands them back as refs. The regions are pinned to the canvas
 * edges by anchors, and the bars' offsets come from the widths of their neighbours, so changing a
 * size constant moves them together. Layout groups go on three regions; the spawn area gets none.
 */
#include "content/game/game_screen.h"

#include "content/ui/builders.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

namespace kb {

namespace {

// Only child 0 is looked at: a canvas further down the camera's children does not count.
Ref<SceneObject> CanvasOf(Ref<SceneObject> camera) {
  if (camera->ChildCount() > 0 && camera->Child(0).Get<Canvas>()) return camera->Child(0).Self();
  return ui::ScreenCanvas(camera);
}

// A region between two anchor corners, inset by the given offsets (canvas units).
SceneObject& Region(Ref<SceneObject> canvas, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin,
                    Vec2 offsetMax) {
  SceneObject& region = CreateUiObject(name, canvas);
  auto& rect = *region.Get<RectTransform>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.pivot = (anchorMin + anchorMax) * 0.5f;
  rect.sizeDelta = offsetMax - offsetMin;
  // Turns corner offsets into a position at the pivot. The top bar has offsets (228, -120) and
  // (-560, 0) and pivot (0.5, 1): its size delta is (-788, 120) and its position (228 - 394, -120
  // + 120) = (-166, 0).
  rect.anchoredPosition = offsetMin + (offsetMax - offsetMin) * rect.pivot;
  return region;
}

template <typename Group>
Group& AddGroup(SceneObject& region, Alignment alignment) {
  auto& group = region.Add<Group>();
  group.spacing = GameScreen::kMargin;
  group.padding = {GameScreen::kMargin, GameScreen::kMargin, GameScreen::kMargin, GameScreen::kMargin};
  group.childAlignment = alignment;
  group.childForceExpandWidth = false;
  group.childForceExpandHeight = false;
  return group;
}

}  // namespace

GameScreen BuildGameScreen(Ref<SceneObject> camera) {
  using S = GameScreen;
  GameScreen screen;
  screen.canvas = CanvasOf(camera);
  SceneObject& spawn = Region(screen.canvas, "Spawn area", {1, 0}, {1, 1}, {-S::kSpawnAreaWidth, 0}, {0, 0});
  screen.spawnArea = spawn.Self();

  SceneObject& tools = Region(screen.canvas, "Tool bar", {0, 0}, {0, 1}, {0, 0}, {S::kToolBarWidth, 0});
  AddGroup<VerticalLayoutGroup>(tools, Alignment::UpperLeft);
  screen.toolBar = tools.Self();

  SceneObject& top = Region(screen.canvas, "Top bar", {0, 1}, {1, 1}, {S::kToolBarWidth, -S::kBarHeight},
                            {-S::kSpawnAreaWidth, 0});
  // A grid that wraps: on a narrow screen the buttons that do not fit go on to a second row.
  auto& grid = top.Add<GridLayoutGroup>();
  grid.cellSize = Vec2(S::kButtonSize);
  grid.spacing = Vec2(S::kMargin);
  grid.padding = {S::kMargin, S::kMargin, S::kMargin, S::kMargin};
  screen.topBar = top.Self();

  SceneObject& bottom = Region(screen.canvas, "Bottom bar", {0, 0}, {1, 0}, {S::kToolBarWidth, 0},
                               {-S::kSpawnAreaWidth, S::kBarHeight});
  AddGroup<HorizontalLayoutGroup>(bottom, Alignment::LowerCenter);
  screen.bottomBar = bottom.Self();
  return screen;
}

}  // namespace kb
