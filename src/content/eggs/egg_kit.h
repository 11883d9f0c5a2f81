// Small builders the eggs share: world canvases standing in the map, pictures on them, and clips.
#pragma once

#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/scene/world.h"

namespace kb {

class Image;
class InputField;

namespace eggs {

// Canvas units per world unit on the eggs' world canvases.
inline constexpr float kCanvasUnitsPerWorld = 100;

// A world canvas under `parent` centred at local `at` (world units), `size` canvas units big, drawn
// at `order` in sorting layer `layer`: fixtures of the map stand in "Background", behind the props
// and in front of the ground (order 0) and the theme (negative orders).
Ref<SceneObject> WorldCanvas(Ref<SceneObject> parent, std::string name, Vec2 at, Vec2 size, int order,
                             const char* layer = "Background");
// A UI object at `at` (canvas units from the parent's centre), `size` big, showing `sprite`.
Image& Picture(Ref<SceneObject> parent, std::string name, std::string_view sprite, Vec2 at, Vec2 size);
// A one-line code field: a plaque with the typed text on it. Nothing hints at what it is for.
InputField& CodeField(Ref<SceneObject> parent, std::string name, Vec2 at, Vec2 size, Color plaque,
                      Color textColor);
// The first take of sound `key`, or an empty clip.
AudioClip Clip(std::string_view key);

}  // namespace eggs
}  // namespace kb
