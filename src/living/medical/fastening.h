// What the medical items share when they fasten onto a limb: finding the limbs they were spawned
// over, sitting on the limb as a part of it, and letting go of the finger that dragged them.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/math/vec.h"
#include "platform/scene/ref.h"

namespace kb {

class Collider;
class HumanController;
class Properties;
class SceneObject;
class SpriteRenderer;

namespace medical {

// The colliders that overlap one of the item's box colliders, those drawn in front first.
std::vector<Collider*> Overlapping(const SceneObject& item);

// The item has a body that moves by itself: a loose item, ready to fasten.
bool IsLoose(const SceneObject& item);

// The limb's controller of the human the item may fasten on, or nullptr.
HumanController* LimbOf(const SceneObject& object);

// Puts the item on the limb: at the limb's place, `sortingPos` in front of it, turned and scaled
// as the limb (the item keeps its own facing), and a child of it.
void PlaceOn(SceneObject& item, SceneObject& limb, float sortingPos);

// The item stops colliding with every collider of the human, and the finger lets go of it.
void JoinHuman(SceneObject& item, Properties& itemProperties, const HumanController& limb);

// The item's own body goes: from now on it neither moves on its own nor touches anything, and its
// colliders join the limb's body.
void DropBody(SceneObject& item);

// The limb's colliders take their outer sizes once, so that fastening items never shrinks them.
void KeepLimbSize(Properties& limbProperties);

// The item's sprite is drawn at `size` world units in the limb's drawing order.
void DrawWithLimb(SpriteRenderer& renderer, const SceneObject& limb, Vec2 size);

// The width of the limb's picture in its own units.
float LimbSpriteWidth(const SceneObject& limb);

// Plays the clip from a one-shot emitter; as a child of `parent` when it is given.
void PlayFrom(const AudioClip& clip, float volume, Vec3 at, SceneObject* parent);

// Counts the item on the limb for saving; a loaded item is counted as it is put on again.
void CountOn(HumanController& limb, const SceneObject& item);

// Forgets one count of the item on the limb, when it comes off.
void UncountFrom(HumanController& limb, const SceneObject& item);

// Takes a fastened item off: `limb` (when it is still there) forgets its count, the parts listed
// with it go, then the item itself.
void TakeOff(SceneObject& item, HumanController* limb, const std::vector<Ref<SceneObject>>& with);

}  // namespace medical
}  // namespace kb
