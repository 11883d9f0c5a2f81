/*
 * Turns a live limb into a flat record and back. CaptureHuman reads the picture, the limb's state,
 * the pose and the head's values into the record; RestoreHuman writes them back, picture first, so
 * that a bad picture stops it before any state has changed. RestoreWornItems then makes the
 * clothing and medical items from their catalogue ids and lets them fasten through their own
 * WearToObj. The ids are not copied into the limb by RestoreHuman, since a bandage counts itself
 * again as it goes on.
 */
#include "living/human_save_data.h"

#include "core/properties.h"
#include "living/animation_controller.h"
#include "living/head.h"
#include "living/human_controller.h"
#include "living/medical/bandage.h"
#include "living/medical/splint.h"
#include "living/pixel.h"
#include "living/wear.h"
#include "persistence/save_data.h"
#include "persistence/save_text.h"
#include "platform/animation/animator.h"
#include "platform/render/editable_picture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/png.h"

namespace kb {

namespace {

// The picture the limb shows now: its wound model's working copy once that has started, else its
// sprite as drawn.
Picture CurrentPicture(const HumanController& limb) {
  // The working copy comes first because it can differ from the sprite the renderer still holds.
  // With neither of them the result is a picture of no size.
  const Pixel* pixel = limb.Object().Get<Pixel>();
  if (pixel && pixel->texture.value) return pixel->texture.value->GetPicture();
  const auto* renderer = limb.Object().Get<SpriteRenderer>();
  return renderer ? Pixel::SpriteToTexture(renderer->sprite) : Picture();
}

Head* HeadOf(const HumanController& limb) {
  return limb.headScript.Get();
}

}  // namespace

HumanData CaptureHuman(const HumanController& limb, const std::function<int(const SceneObject&)>& numberOf) {
  HumanData data;
  Picture picture = CurrentPicture(limb);
  // The PNG goes into a string field, so its bytes are turned into text; RestoreHuman undoes this
  // with AsciiToBytes for any version but 0.
  data.textureOPT = BytesToAscii(EncodePng(picture));
  data.textureSize = Vec2(picture.width, picture.height);
  data.clothesIds = limb.clothesIds;
  data.health = limb.health;
  data.blood = limb.blood;
  data.rottenScale = limb.rottenScale;
  data.infected = limb.infected;
  // The shield an infection lends while it runs is not the limb's own: it is not kept.
  data.immortal = limb.IsReallyImmortal();
  const auto* properties = limb.Object().Get<Properties>();
  // Fireproof is stored as the reverse of canBurn, and a limb without Properties is recorded as
  // not fireproof.
  data.isFireProof = properties && !properties->canBurn;
  data.anId = limb.animController ? limb.animController->animationIndex : 0;
  data.takenObjectId = limb.takenObj ? numberOf(*limb.takenObj) : -1;
  // The brain and blood colour belong to the head, so limbs with the same head repeat the same
  // values. Without a head the record keeps its defaults, zero and a transparent colour.
  if (const Head* head = HeadOf(limb)) {
    data.bloodColor = head->color;
    data.integrity = head->integrity;
  }
  return data;
}

Status RestoreHuman(HumanController& limb, const HumanData& data, int version) {
  if (auto* renderer = limb.Object().Get<SpriteRenderer>()) {
    std::vector<uint8_t> bytes = data.texture;
    // Version 0 carries raw PNG bytes in `texture`; for any other version those bytes are replaced
    // by the decoded text of `textureOPT`.
    if (version != 0) {
      Result<std::vector<uint8_t>> decoded = AsciiToBytes(data.textureOPT);
      if (!decoded) return Error{decoded.ErrorMessage()};
      bytes = std::move(decoded.Value());
    }
    // The picture's size is the PNG's own; the record's size is only a claim.
    Result<Picture> picture = DecodePng(bytes, kMaxLimbPictureSide, kMaxLimbPictureSide);
    if (!picture) return Error{"the limb's picture: " + picture.ErrorMessage()};
    if (picture.Value().width == 0 || picture.Value().height == 0)
      return Error{"the limb's picture is empty"};
    const Sprite& old = renderer->sprite;
    // The limb keeps its pivot: its joints are placed from it.
    renderer->sprite = Sprite::FromPicture(picture.Value(), old ? old.Pivot() : Vec2(0.5f),
                                           old ? old.PixelsPerUnit() : Sprite::kDefaultPixelsPerUnit);
  }
  // From here on nothing fails, so the limb gets either its whole state or, after one of the
  // errors above, none of it.
  limb.isImmortal = data.immortal;
  limb.infected = data.infected;
  limb.health = data.health;
  limb.blood = data.blood;
  limb.rottenScale = data.rottenScale;
  // There is no reverse step: a record that says false leaves the limb's present fire behaviour
  // alone.
  if (data.isFireProof) limb.MakeFireProof();
  if (Head* head = HeadOf(limb)) {
    head->integrity = data.integrity;
    head->ChangeBloodColorOnStart(data.bloodColor);
  }
  AnimationController* pose = limb.animController.Get();
  // Limbs that share a controller bring the same pose number. The first one sets the index and
  // fires the trigger; the next finds the index equal and does not fire it again. A number of 0
  // keeps the present pose.
  if (pose && data.anId != 0 && pose->animationIndex != data.anId) {
    pose->animationIndex = data.anId;
    if (Animator* animator = pose->Object().Get<Animator>()) {
      if (data.anId == AnimationController::kWalkPermanently) animator->SetTrigger("WalkPermanently");
      if (data.anId == AnimationController::kSit) animator->SetTrigger("Sit");
    }
  }
  return Done{};
}

void RestoreWornItems(HumanController& limb, const HumanData& data,
                      const std::vector<Ref<SceneObject>>& catalogue) {
  World& world = World::Get();
  for (int id : data.clothesIds) {
    // The range test must come before the index: with 40 entries, ids -1 and 40 are skipped, and
    // so is an empty entry within the range.
    if (id < 0 || static_cast<size_t>(id) >= catalogue.size() || !catalogue[size_t(id)]) continue;
    Ref<SceneObject> copy = world.Instantiate(*catalogue[size_t(id)], Ref<SceneObject>(),
                                              limb.Object().Position(), Quat(1, 0, 0, 0));
    std::vector<Wear*> pieces = copy->GetAllInChildren<Wear>();
    if (!pieces.empty()) {
      for (Wear* piece : pieces)
        if (piece->wearIndex == limb.partIndex) {
          // The id goes onto the set before the piece is worn, while the piece still belongs to
          // the copy.
          if (auto* set = copy->Get<SaveData>()) set->objectId = id;
          piece->WearToObj(limb.ObjectRef(), limb.rootIndex);
          break;
        }
      world.Destroy(copy);  // the pieces that fit are on the limb by now; the rest go with the set
    } else if (auto* bandage = copy->Get<Bandage>()) {
      // The id must be there before WearToObj, because CountOn reads it from Properties to list
      // the bandage on the limb. The false in the next call keeps loading silent.
      if (auto* p = copy->Get<Properties>()) p->objectId = id;
      bandage->WearToObj(limb.ObjectRef(), false);
    } else if (auto* splint = copy->Get<Splint>()) {
      if (auto* p = copy->Get<Properties>()) p->objectId = id;
      splint->WearToObj(limb.ObjectRef(), false);
    } else {
      world.Destroy(copy);  // not something worn
    }
  }
}

}  // namespace kb
