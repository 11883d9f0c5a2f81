/*
 * Creates decals on painted objects, keeps them in one list ordered by age, and takes them off
 * again. AddDecal checks its arguments and the settings, thins out decals close to the new point,
 * creates and lists the new one, applies the limit and finally attaches the decal to its target.
 * Targets with Properties handle closeness and painting themselves; for others this code does
 * both. Each removal path also takes the decal off the list, so that the list's length can be
 * compared with the limit.
 */
#include "core/decal_manager.h"

#include <algorithm>
#include <cmath>

#include "core/decal_destroyer.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "core/settings_data.h"
#include "platform/math/random.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/log.h"

namespace kb {

namespace {

constexpr float kFullTurn = 360;  // degrees

bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// With no settings object in the hub, decals count as switched on.
bool DecalsOn() {
  const SettingsData* settings = GlobalSetting::settings.Get();
  return !settings || settings->Decals;
}

// Converting a negative or NaN float to size_t is undefined, so such a limit is replaced by the
// default first. A fraction is cut off: 99.9 allows 99 decals.
size_t DecalsLimit() {
  const SettingsData* settings = GlobalSetting::settings.Get();
  float limit = settings ? settings->DecalsLimit : SettingsData::kDefaultDecalsLimit;
  if (!std::isfinite(limit) || limit < 0) limit = SettingsData::kDefaultDecalsLimit;
  return size_t(limit);
}

}  // namespace

Tag DecalManager::DecalTag() {
  static const Tag tag("Decal");
  return tag;
}

// Every refusal returns before Instantiate, so an empty result means that no decal object was
// created.
Ref<SceneObject> DecalManager::AddDecal(Ref<SceneObject> objectToPaint, int index, Vec3 position, Vec3 scale,
                                        Color color) {
  if (!DecalsOn() || !objectToPaint) return {};
  SceneObject& target = *objectToPaint;
  const SpriteRenderer* targetRenderer = target.Get<SpriteRenderer>();
  static const Tag kBullet("Bullet");
  if (!targetRenderer || target.tag == kBullet) return {};
  // The bounds are tested before the element is read, and the order of the conditions matters. The
  // code below relies on this check when it indexes `decals` and reads the kind's first sprite.
  if (index < 0 || index >= int(decals.size()) || decals[size_t(index)].sprites.empty()) {
    Log::Warningf("Decal kind {} does not exist or has no pictures: {} is not painted", index, target.name);
    return {};
  }
  // This must come before the search for close decals: the distance to a NaN position is NaN,
  // which fails the >= test there, so every decal on the object would count as close.
  if (!Finite(position) || !Finite(scale)) {
    Log::Warningf("Decal on {} refused: its position or scale is not finite", target.name);
    return {};
  }
  if (!defaultObject) {
    Log::Warning("The decal manager has no decal template");
    return {};
  }
  // Only the exact zero vector is replaced; (0, 1, 1) is used as given.
  if (scale == Vec3(0)) scale = Vec3(1);

  Properties* properties = target.Get<Properties>();
  // An object with Properties may refuse here, and otherwise looks after its own close decals; the
  // search through the children serves only objects without one.
  if (properties) {
    if (properties->ignoreDecals) return {};
    properties->CheckCloseDecals(position);
  } else {
    KillLaterCloseDecals(target, index, position, scale.x);
  }

  const Decal& kind = decals[size_t(index)];
  Ref<SceneObject> decal =
      World::Get().Instantiate(defaultObject, position, RotationZ(Rng().Range(0.0f, kFullTurn)));
  decal->SetLocalScale(scale);
  if (auto* renderer = decal->Get<SpriteRenderer>()) {
    renderer->sprite = kind.sprites[size_t(Rng().Range(0, int(kind.sprites.size())))];
    renderer->color = color;
    // Just in front of the painted picture, inside the object's sorting group.
    renderer->sortingLayer = targetRenderer->sortingLayer;
    // The decal takes the target's layer and the next order up: a target at order 5 gets its
    // decals at 6.
    renderer->orderInLayer = targetRenderer->orderInLayer + 1;
  }

  // Appending keeps the list in order of age, which EnforceLimit relies on when it takes the front
  // entry.
  decalObjects.push_back(decal);
  EnforceLimit();

  if (properties) {
    properties->Paint(decal);
  } else {
    // The mask and the sorting group are set up from the target's renderer before the decal
    // becomes its child; the target's current sprite gives a new mask its shape.
    PrepareForDecals(target, *targetRenderer, targetRenderer->sprite);
    decal->SetLocalAngle(0);  // upright in the world: the map and plain objects have no own list
  }
  decal->SetParent(objectToPaint, true);
  return decal;
}

// Runs before the new decal exists, so its variant is not drawn yet and the kind's first sprite
// stands for its size. `index` must be valid and the kind must have a sprite, as AddDecal has
// checked.
void DecalManager::KillLaterCloseDecals(SceneObject& object, int index, Vec3 position, float newScaleX) {
  // The first decal near the point stays; a later one goes when it is at least as large on screen
  // as the new one would be (pixels per unit times x scale).
  float newSize = newScaleX * decals[size_t(index)].sprites.front().PixelsPerUnit();
  bool first = true;
  for (const Ref<SceneObject>& child : object.Children()) {
    SceneObject* c = child.Get();
    if (!c || c->tag != DecalTag() || glm::distance(c->Position(), position) >= kCloseDistance) continue;
    // "First" means first in the order of the children; that decal stays whatever its size.
    if (first) {
      first = false;
      continue;
    }
    const SpriteRenderer* renderer = c->Get<SpriteRenderer>();
    float size = renderer ? renderer->sprite.PixelsPerUnit() * c->LocalScale().x : 0;
    if (size >= newSize) KillDecal(child);
  }
}

void DecalManager::EnforceLimit() {
  // One at a time: the limit is applied on every add.
  if (decalObjects.size() <= DecalsLimit()) return;
  // Copied out before the erase, which moves the next entry to the front. The entry may be dead
  // already; then it just leaves the list.
  Ref<SceneObject> oldest = decalObjects.front();
  decalObjects.erase(decalObjects.begin());
  if (oldest) World::Get().Destroy(oldest);
}

// A decal that is not listed changes nothing here, so KillDecal and RemoveDecal also accept decals
// the limit has already dropped.
void DecalManager::Unlist(const Ref<SceneObject>& decalObject) {
  auto it = std::find(decalObjects.begin(), decalObjects.end(), decalObject);
  if (it != decalObjects.end()) decalObjects.erase(it);
}

void DecalManager::KillDecal(Ref<SceneObject> decalObject) {
  Unlist(decalObject);
  if (decalObject) World::Get().Destroy(decalObject);
}

void DecalManager::RemoveDecal(Ref<SceneObject> decalObject) {
  Unlist(decalObject);
  if (!decalObject) return;
  // Without a DecalDestroyer there is nothing to run the fade, so the decal goes at once.
  if (auto* destroyer = decalObject->Get<DecalDestroyer>())
    destroyer->DestroyDecal();
  else
    World::Get().Destroy(decalObject);
}

void DecalManager::KillDecals() {
  for (const Ref<SceneObject>& decal : decalObjects)
    if (decal) World::Get().Destroy(decal);
  decalObjects.clear();
}

// `maskSprite` and the renderer's values are used only for components added here. A mask or group
// that is already present keeps its own settings and is merely switched on, so calling this for
// every decal is harmless to them.
void PrepareForDecals(SceneObject& object, const SpriteRenderer& renderer, const Sprite& maskSprite) {
  SpriteMask* mask = object.Get<SpriteMask>();
  if (!mask) {
    mask = &object.Add<SpriteMask>();
    mask->sprite = maskSprite;
    mask->drawMode = renderer.drawMode;
    mask->size = renderer.size;
  }
  SortingGroup* group = object.Get<SortingGroup>();
  if (!group) {
    group = &object.Add<SortingGroup>();
    group->sortingLayer = renderer.sortingLayer;
    group->orderInLayer = renderer.orderInLayer;
  }
  mask->SetEnabled(true);
  group->SetEnabled(true);
}

}  // namespace kb
