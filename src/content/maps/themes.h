// The three background themes: their templates (built once) and their pictures for the menu's map
// tiles. Each theme's origin sits on the map's ground level; the catalogue places it per map.
//   - Default: a clear day over blue-grey hills, still.
//   - Hills: a warm afternoon over green hills in four layers that drift with the camera.
//   - Moon: black sky, stars and the Earth, over grey ridges; sound comes muffled.
#pragma once

#include "platform/render/sprite.h"
#include "platform/scene/world.h"

namespace kb {

Template DefaultThemeTemplate();
Template HillsThemeTemplate();
Template MoonThemeTemplate();

// The themes' pictures for the menu's map tiles, kPreviewWidth x kPreviewHeight pixels.
inline constexpr int kPreviewWidth = 320, kPreviewHeight = 180;
Sprite DefaultThemePreview();
Sprite HillsThemePreview();
Sprite MoonThemePreview();

}  // namespace kb
