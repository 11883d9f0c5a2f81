// Canvases: the roots that interface elements are drawn on.
//
// A screen canvas draws over the finished picture, after the world, its lights and post effects.
// It may sit anywhere in the tree (the game keeps it as the main camera's child 0), yet its
// elements' world positions are screen pixels from the bottom-left: each layout phase pins the
// canvas's world pose to the screen's centre at its scale factor, whatever its parent does. A world
// canvas is an ordinary object in the world, drawn by the cameras at its sorting layer and order.
// Inside a canvas, elements draw in tree order: parents under children, earlier siblings under later.
//
// The inherited sorting layer and order place canvases among each other (a higher order is in front).
#pragma once

#include <glm/glm.hpp>

#include "platform/math/vec.h"
#include "platform/render/sorting_group.h"
#include "platform/scene/ref.h"

namespace kb {

class Camera;
class SceneObject;

// The object layer interface objects are made on.
inline constexpr int kUiLayer = 5;

enum class CanvasMode { Screen, World };

class Canvas : public SortingGroup {
 public:
  CanvasMode renderMode = CanvasMode::Screen;
  // A world canvas: the camera that sees it for pointer events (empty: the main camera).
  Ref<Camera> worldCamera;

  void OnEnable() override;
  void OnDisable() override;
  bool SortsInTreeOrder() const override { return true; }
  bool DrawsOverScreen() const override { return IsOnScreen(); }

  // Drawn over the screen: a screen canvas, or any canvas nested in one.
  bool IsOnScreen() const;
  // The outermost canvas above (or at) this one.
  Canvas& RootCanvas() const;
  // Screen pixels per canvas unit (1 on a world canvas): the canvas scaler's, or 1 without one.
  float ScaleFactor() const;
  // Screen pixels per canvas unit as drawn, for a world canvas through its camera; text is
  // rasterised at this density so that it stays sharp.
  float PixelsPerUnit() const;
  Camera* EventCamera() const;

  // Every enabled canvas, in the order they were enabled.
  static std::vector<Canvas*> All();

  // The screen's size in pixels: the open window's, or the override (tests and headless tools),
  // else 1280 x 720.
  static glm::ivec2 ScreenSize();
  // Zero clears the override.
  static void OverrideScreenSize(glm::ivec2 size);

  // Layout phase: fits a root screen canvas to the screen (size, scale and pinned world pose).
  void FitToScreen();
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// Scales a screen canvas so the interface keeps its proportions across screens. With screen size
// scaling, the scale is a geometric blend of width ratio and height ratio to the reference
// resolution: 0 matches width, 1 height, 0.5 weighs both, so a 4:3 and a 21:9 screen both fit.
class CanvasScaler : public Component {
 public:
  // The smallest side a touch target should have, in canvas units under the default reference.
  static constexpr float kMinTouchTarget = 96;

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1920, 1080};  // pixels the layout is designed for
  float matchWidthOrHeight = 0.5f;       // 0: width, 1: height
  float scaleFactor = 1;                 // ConstantPixelSize: screen pixels per canvas unit

  // Screen pixels per canvas unit on this screen; bad settings fall back to 1 with a warning.
  float ScaleFor(glm::ivec2 screen) const;
};

// A new object with a RectTransform, under `parent` (which should be on a canvas).
SceneObject& CreateUiObject(std::string name, Ref<SceneObject> parent);
// A new canvas object; a screen canvas gets a CanvasScaler with the defaults.
SceneObject& CreateCanvas(std::string name, CanvasMode mode = CanvasMode::Screen,
                          Ref<SceneObject> parent = {});

}  // namespace kb
