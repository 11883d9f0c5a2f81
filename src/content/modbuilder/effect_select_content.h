// The effect chooser's window and the chooser row that builder panels put in their columns.
//
//   EffectSelectorSettings& flash = EffectChooserRow(tab, "Muzzle flash", Hub::muzzleFlashEffects,
//                                                    gun.muzzle, gun.muzzleFlashColor);
//   flash.onEffectApply.Subscribe([&flash] { ... flash.selectedEffect, flash.effectColor ... });
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"

namespace kb {

class Button;
class EffectSelectorSettings;
class Image;
class Text;

// The chooser window: a live preview with its zoom, previous and next, the colour swatch and
// Apply; the title bar's close button removes it. Its own list (used when it is opened directly,
// as the breakable behaviour does) is the no-effect entry and the break effects. Made once per
// world.
Template EffectSelectWindow(World& world);

// The button that shows a chosen effect: a colour swatch, then the effect's name in `name`; it
// fills the rest of its row. Its object is named `objectName`.
struct EffectButtonParts {
  Button& button;
  Ref<Text> name;
  Ref<Image> swatch;
};
EffectButtonParts EffectButton(Ref<SceneObject> row, const std::string& objectName,
                               std::function<void()> onClick);

// A row of a panel: `label`, then a button showing the chosen effect's name and colour that
// opens the chooser window on `effects` (the window adds the no-effect entry before them). The
// returned field keeps the choice; panels copy it where it belongs on onEffectApply. The button's
// object is named `label`.
EffectSelectorSettings& EffectChooserRow(Ref<SceneObject> parent, std::string label,
                                         std::vector<Template> effects, Template selected = {},
                                         Color color = Color::White());

}  // namespace kb
