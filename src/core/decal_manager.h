// DecalManager: the scene's one decal service (the hub's `decalManager`). It puts stains (blood,
// paint, scorch, hazard marks) onto objects and the map, keeps every live decal in `decalObjects`
// under the settings' world-wide limit, and removes decals at once or with a fade.
//
// A decal is a small sprite object made from `defaultObject` (a sprite renderer whose material has
// "_AppearScale", a DecalDestroyer and the tag "Decal") and made a child of the object it lands
// on. The painted object gets a sprite mask of its own shape and a sorting group, so its decals
// show only where it is drawn and sort with it. An object with Properties keeps its own list and
// limit (Properties::Paint); objects without one are prepared here.
#pragma once

#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/tag.h"
#include "platform/scene/world.h"

namespace kb {

class SpriteRenderer;

// One kind of decal: its variants, one chosen at random per decal. Kinds are addressed by index:
// 0 blood, 1 paint, 2 scorch, 3 hazard.
struct Decal {
  std::string name;  // a label for people reading the scene
  std::vector<Sprite> sprites;
};

class DecalManager : public Component {
 public:
  static constexpr float kCloseDistance = 0.1f;  // world units: a new decal replaces older ones this near
  static constexpr int kBlood = 0;
  static constexpr int kPaint = 1;
  static constexpr int kScorch = 2;
  static constexpr int kHazard = 3;

  std::vector<Ref<SceneObject>> decalObjects;  // live decals, oldest first; may hold dead entries
  Template defaultObject;
  std::vector<Decal> decals;

  static Tag DecalTag();

  // Puts a decal of kind `index` onto `objectToPaint` at the world point `position`, with local
  // `scale` (the zero vector meaning 1, 1, 1) and tint `color`. Returns the new decal, or an empty
  // ref when none was made: decals off in the settings, an object without a sprite renderer, a
  // "Bullet", a Properties that ignores decals, or bad arguments (warned).
  Ref<SceneObject> AddDecal(Ref<SceneObject> objectToPaint, int index, Vec3 position, Vec3 scale,
                            Color color);
  // Off the list and destroyed at once.
  void KillDecal(Ref<SceneObject> decalObject);
  // Off the list at once (it no longer counts towards the limit); a live one fades out first.
  void RemoveDecal(Ref<SceneObject> decalObject);
  // Destroys every listed decal at once. Decals already fading are not listed: they finish.
  void KillDecals();

 private:
  void KillLaterCloseDecals(SceneObject& object, int index, Vec3 position, float newScaleX);
  void EnforceLimit();
  void Unlist(const Ref<SceneObject>& decalObject);
};

// Makes `object` ready to carry decals: a sprite mask of `maskSprite`, drawn as `renderer` draws
// (tiled ground is masked over its whole size), and a sorting group at the renderer's layer and
// order, each added only when missing, then both switched on.
void PrepareForDecals(SceneObject& object, const SpriteRenderer& renderer, const Sprite& maskSprite);

}  // namespace kb
