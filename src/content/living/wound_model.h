// The wound model of a human's limbs, with the effects of acid and burns: the smoke of a burn and
// the fizz and hiss of acid.
#pragma once

#include "platform/render/sprite.h"
#include "platform/scene/world.h"

namespace kb {

class Pixel;
class SceneObject;

// Gives a limb (an object with a sprite renderer, a body and a collider) its wound model over the
// skin, flesh and bone pictures, and its acid and burn effects. The limb shows the skin unless it
// already shows a picture (a saved one, with its wounds). Call before the limb starts.
// `fool`, when set, is the limb's 1 April picture.
Pixel& AddWoundModel(SceneObject& limb, const Sprite& skin, const Sprite& flesh, const Sprite& bone,
                     const Sprite& fool = {});
// Makes the wound model of a head blink: its eyes are the skin picture's pure black pixels, and its
// eyelids take the skin's commonest colour.
void AddEyes(Pixel& head);

// The effects of acid and burns, built once per world (the blood comes with the human).
const Template& BurnSmokeEffect();  // a puff of smoke from a burn; removes itself
const Template& AcidFizzEffect();   // green-yellow bubbles while acid eats; removes itself

}  // namespace kb
