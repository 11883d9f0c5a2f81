// The builder's side of the mod packer: writing the preview's object as a mod file, reopening a
// stored file into the preview, and the loaded copy that a new store replaces.
#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <typeinfo>

#include <fmt/format.h>

#include "core/global_setting.h"
#include "core/properties.h"
#include "core/ui/messages.h"
#include "devices/firearms/gun.h"
#include "interaction/spawn/spawn_buttons_list.h"
#include "living/head.h"
#include "living/human_controller.h"
#include "living/pixel.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "persistence/mod_decoding.h"
#include "persistence/mod_loader.h"
#include "persistence/mod_packer.h"
#include "persistence/moded_object_data.h"
#include "platform/audio/audio_file.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/polygon_colliders.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/atlas.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/log.h"
#include "platform/services/clock.h"
#include "platform/storage/file.h"
#include "platform/storage/paths.h"
#include "platform/storage/png.h"
#include "platform/storage/record_json.h"
#include "shell/statistic_manager_controller.h"

namespace kb {

namespace {

using Hub = ModMenuGlobalSettings;

std::string ModPath(const std::string& name) {
  return JoinPath(ModsFolder(), name);
}

// The whole picture a sprite was cut from: its slot in the atlas.
Picture WholeTexture(const Sprite& sprite) {
  // A sprite without an atlas slot gives an empty picture of size 0. The rectangle passed on is
  // relative to the slot, hence its origin at 0, 0.
  if (!sprite || !sprite.Slot()) return {};
  const RectInt slot = sprite.Slot()->rect;
  return Atlas::Get().Read(*sprite.Slot(), RectInt{0, 0, slot.width, slot.height});
}

// The index of the first entry equal to `value`, -1 when none is.
template <class T>
int IndexOf(const std::vector<T>& list, const T& value) {
  auto at = std::find(list.begin(), list.end(), value);
  return at == list.end() ? -1 : int(at - list.begin());
}

Vec2 LocalXY(const Ref<SceneObject>& point) {
  Vec3 at = point->LocalPosition();
  return Vec2(at.x, at.y);
}

// Copies the gun's settings into the record. Optional points are stored as a flag plus a position,
// and the position keeps its default when the flag is false. On an error the data may be half
// filled, so the caller must not write the record.
Status FillFirearmRecord(SceneObject& root, ModFirearmData& data) {
  Gun* gun = root.Get<Gun>();
  if (!gun) return Error{"the firearm has no gun"};
  if (gun->bulletTrowerPos) data.bulPos = LocalXY(gun->bulletTrowerPos);
  data.part = bool(gun->particle);
  if (data.part) data.partPos = LocalXY(gun->particle);
  data.muzFlash = bool(gun->muzzleFlashTransform);
  if (data.muzFlash) data.muzPos = LocalXY(gun->muzzleFlashTransform);
  data.dmg = gun->damage;
  data.pen = gun->penetration;
  data.rec = gun->recoil;
  data.del = gun->shootingDelay;
  data.spr = gun->spread;
  data.bhf = gun->bulletHitForce;
  data.tempAdd = gun->temperatureAddition;
  data.bps = gun->bulletsPerShot;
  data.bulCol = gun->bulletColor;
  data.muzCol = gun->muzzleFlashColor;
  // Effects are stored as positions in the builder's lists, so reordering those lists would change
  // what stored mods show. An effect that is not listed is stored as -1.
  data.muzId = IndexOf(Hub::muzzleFlashEffects, gun->muzzle);
  data.partId = IndexOf(Hub::shellEffects, gun->particleSys);
  // A gun without a clip is no error: its sound text stays as the record's default. A clip that
  // fails to encode does stop the store.
  if (gun->shootSound && gun->shootSound->clip) {
    Result<std::vector<uint8_t>> mp3 = EncodeMp3(gun->shootSound->clip);
    if (!mp3) return Error{"shot sound: " + mp3.ErrorMessage()};
    data.sound = ModPacker::BytesToAscii(mp3.Value());
  }
  return Done{};
}

// Writes one part per limb, then the head's blood and eye settings. Parts, second textures and
// third textures are appended in the same pass, so index i means the same limb in all three lists;
// a new per-limb list must be filled in this loop too.
Status FillLivingRecord(SceneObject& root, ModPacker& packer, ModObjectN& record) {
  ModHumanData human;
  for (HumanController* limb : root.GetAllInChildren<HumanController>(true)) {
    Result<ModPart> part = packer.SetPart(limb->ObjectRef());
    if (!part) return Error{part.ErrorMessage()};
    record.parts.push_back(std::move(part.Value()));
    Pixel* pixel = limb->Object().Get<Pixel>();
    // The part is already in the record here, but the error makes the caller drop the whole
    // record, so the uneven lists are not written.
    if (!pixel) return Error{limb->Object().name + " has no wound model"};
    human.secondTextures.push_back(
        ModPacker::BytesToAscii(EncodePng(ModPacker::SpriteToTexture(pixel->secondSprite))));
    human.thirdTextures.push_back(
        ModPacker::BytesToAscii(EncodePng(ModPacker::SpriteToTexture(pixel->thirdSprite))));
  }
  Head* head = root.GetInChildren<Head>(true);
  if (!head) return Error{"the living object has no head"};
  human.bloodColor = head->color;
  // Eye settings come from the wound model on the head's own object; without one the record's
  // defaults stay.
  if (Pixel* eyes = head->Get<Pixel>()) {
    human.canBlink = eyes->canBlink;
    human.eyeLid = eyes->targetColor;
    human.eyePos = eyes->targetPixels;
  }
  record.modHuman = {std::move(human)};
  return Done{};
}

}  // namespace

// ---------------------------------------------------------------- writing

Status ModPacker::ConvertObjectToJson() {
  // Looked up anew for each store, and cleared when the preview is empty, so an object left from
  // an earlier call is not written by mistake.
  objectToConvert =
      Hub::preview && Hub::preview->ChildCount() > 0 ? Hub::preview->Child(0).Self() : Ref<SceneObject>();
  Log::Info("Started converting");
  if (!objectToConvert) return Error{"nothing to store"};
  Result<std::string> name = VetName(Hub::fileName);
  if (!name) {
    if (GlobalSetting::logger) GlobalSetting::logger->Log("Invalid name: " + name.ErrorMessage());
    return Error{name.ErrorMessage()};
  }
  // The default icon is put into the shared builder state, not just the record, so it stays chosen
  // after this call even if the store fails later.
  if (!Hub::iconSprite) Hub::iconSprite = Hub::defaultIconSprite;

  ModObjectN record;
  record.convertVersion = ModObjectN::kCurrentVersion;
  // The id is taken from the file about to be replaced, so this must run before the write below.
  record.uniqueId = GetUniqueId();
  record.isActivated = true;
  record.modType = Hub::objectMode;
  record.type = Hub::type;
  record.category = Hub::category;
  record.customCategory = Hub::customCategory;
  Picture icon = WholeTexture(Hub::iconSprite);
  record.icon = EncodePng(icon);
  record.iconWidth = icon.width;
  record.iconHeight = icon.height;

  Status filled = Done{};
  // A living object fills its parts limb by limb. The other kinds have exactly one part, taken
  // from the root, and a firearm adds its gun data once that part has succeeded.
  if (Hub::objectMode == int(ObjectMode::Living)) {
    filled = FillLivingRecord(*objectToConvert, *this, record);
  } else {
    Result<ModPart> part = SetPart({});
    if (part) record.parts = {std::move(part.Value())};
    // Both branches are wrapped in Status because the conditional operator needs a common type for
    // success and error.
    filled = part ? Status(Done{}) : Status(Error{part.ErrorMessage()});
    if (filled && Hub::objectMode == int(ObjectMode::Firearm)) {
      ModFirearmData gun;
      filled = FillFirearmRecord(*objectToConvert, gun);
      record.modFirearms = {std::move(gun)};
    }
  }
  // Up to here the record exists in memory alone, so returning leaves both the old file and the
  // loaded copy as they were.
  if (!filled) {
    Log::Warningf("{} was not stored: {}", name.Value(), filled.ErrorMessage());
    if (GlobalSetting::logger) GlobalSetting::logger->Log("Not saved: " + filled.ErrorMessage());
    return filled;
  }
  const std::string json = ToJson(record);
  const std::string path = ModPath(name.Value() + kModExtension);
  if (Status made = EnsureFolder(ModsFolder()); !made) return made;
  // The span views json's own buffer, so json has to stay alive and unchanged until the write
  // returns.
  if (Status written =
          WriteFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(json.data()), json.size()));
      !written) {
    if (GlobalSetting::logger) GlobalSetting::logger->Log("Not saved: " + written.ErrorMessage());
    return written;
  }
  // The game's copy of the old file would hide the new one until the program restarts.
  OverWrite();
  Log::Info("Ended converting");
  if (GlobalSetting::logger) GlobalSetting::logger->Log(kSaved);
  return Done{};
}

// Builds one record part from an object of the preview. The result is complete or an error; a
// half-built part does not leave this method. FillLivingRecord passes each limb, the other kinds
// pass nothing and get the root.
Result<ModPart> ModPacker::SetPart(Ref<SceneObject> obj) {
  if (!obj) obj = objectToConvert;
  if (!obj) return Error{"no object"};
  Properties* properties = obj->Get<Properties>();
  if (!properties) return Error{obj->name + " has no object component"};
  SceneObject* pictured = obj.Get();
  // A firearm's picture sits on a child, but its properties, colliders and layer are still read
  // from obj itself.
  if (Hub::objectMode == int(ObjectMode::Firearm)) {
    if (obj->ChildCount() <= kFirearmPictureChild) return Error{"the firearm has no picture child"};
    pictured = &obj->Child(kFirearmPictureChild);
  }
  auto* renderer = pictured->Get<SpriteRenderer>();
  if (!renderer || !renderer->sprite) return Error{pictured->name + " has no picture"};
  ModPart part;
  // Each collider is checked as the loader will check it: a stored mod must load as it was built.
  int number = 0;
  for (const ColliderData& collider : GetCollidersInObject(*obj)) {
    number++;
    std::string json = ToJson(collider);
    // The check parses the very text that goes into the record, so whatever the conversion to JSON
    // changes is checked as well. The number counts from 1 for the message.
    if (Result<ColliderData> loads = ParseCollider(json); !loads)
      return Error{fmt::format("{}, collider {}: {}", obj->name, number, loads.ErrorMessage())};
    part.collidersJson.push_back(std::move(json));
  }
  // A limb shows its working copy, which may carry a blink's eyelids or the eyes editor's markers:
  // its clean skin picture is what is stored.
  const Pixel* wounds = obj->Get<Pixel>();
  Picture texture = wounds && wounds->firstTexture && !wounds->firstTexture->Empty()
                        ? *wounds->firstTexture
                        : WholeTexture(renderer->sprite);
  part.mainTexture = BytesToAscii(EncodePng(texture));
  part.mainTextureWidth = texture.width;
  part.mainTextureHeight = texture.height;
  // Taken from the renderer's sprite even when the pixels come from the wound model, so the stored
  // size in the world follows the sprite on show.
  part.pixelsPerUnit = renderer->sprite.PixelsPerUnit();
  // Gives an empty list without a melt map or when glowing is off, so a map left over from an
  // earlier setting is not stored.
  part.glowMap = MapToArray(properties->meltMap.get(), properties->canGlow);
  part.grabPosition = GetGrabPosition(*properties);
  part.canBeTaken = properties->canBeTaken;
  part.canGlow = properties->canGlow;
  part.canBurn = properties->canBurn;
  // One flag stands for both layers; the record does not say which of the two the object was on.
  part.canFloat = obj->Layer() == kFloatLayer || obj->Layer() == kLivingFloatLayer;
  return part;
}

std::vector<ColliderData> ModPacker::GetCollidersInObject(const SceneObject& obj) {
  std::vector<ColliderData> list;
  for (Collider* collider : obj.GetAll<Collider>()) {
    ColliderData data;
    // The offset is set before the shape is known; the last branch below resets it.
    data.position = collider->offset;
    if (auto* box = dynamic_cast<BoxCollider*>(collider)) {
      data.colliderIndex = ColliderData::Box;
      data.size = box->size;
    } else if (auto* circle = dynamic_cast<CircleCollider*>(collider)) {
      data.colliderIndex = ColliderData::Circle;
      // A circle has one measure, so its radius travels in x and y is 0: radius 0.5 becomes (0.5,
      // 0).
      data.size = Vec2(circle->radius, 0);
    } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(collider)) {
      data.colliderIndex = ColliderData::Capsule;
      data.size = capsule->size;
    } else if (typeid(*collider) == typeid(PolygonCollider)) {
      auto* polygon = static_cast<PolygonCollider*>(collider);
      data.colliderIndex = ColliderData::Polygon;
      // The record has room for one outline, so the first path is stored. A polygon without paths
      // leaves the points empty, and SetPart's check then decides whether that is acceptable.
      if (!polygon->paths.empty()) data.points = polygon->paths.front();
    } else {
      // A collider of another type becomes a box at the origin with the default size, which keeps
      // the list in step with the components.
      data.colliderIndex = ColliderData::Box;
      data.position = Vec2(0);
    }
    // With an empty material list the index stays -1, since there is no first entry to fall back
    // on.
    data.materialIndex = IndexOf(Hub::physicMaterials, collider->material);
    // A material the builder does not offer is stored as its default, the first of the list.
    if (data.materialIndex < 0 && !Hub::physicMaterials.empty()) data.materialIndex = 0;
    list.push_back(std::move(data));
  }
  return list;
}

Vec3 ModPacker::GetGrabPosition(const Properties& properties) {
  if (!properties.canBeTaken || !properties.grabTransform) return Vec3(0);
  // Converting into the part's own space makes the stored point independent of where the preview
  // stands and how it is turned.
  return properties.Object().InverseTransformPoint(properties.grabTransform->Position());
}

// Storing again under the same name keeps the mod's id. A file that is missing, unreadable,
// unparsable or without an id falls through to a new one, so a damaged old file does not block a
// store.
std::string ModPacker::GetUniqueId() {
  if (Result<std::string> text = ReadFileText(ModPath(Hub::fileName + kModExtension), kMaxRecordJsonBytes);
      text)
    if (Result<ModFile> file = ParseModFile(text.Value()); file) {
      const std::string& id =
          file.Value().current ? file.Value().current->uniqueId : file.Value().old->uniqueId;
      if (!id.empty()) return id;
    }
  LocalDateTime now = Clock::Now();
  auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  // The remainder keeps the part below one second: 12345678 ms gives 678. It separates two ids
  // made for one name within the same second.
  long long millisecond = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000;
  return fmt::format("{}{}{}{}{}{}{}{}", Hub::fileName, now.year, now.month, now.day, now.hour, now.minute,
                     now.second, millisecond);
}

Picture ModPacker::SpriteToTexture(const Sprite& sprite) {
  if (!sprite || !sprite.Slot()) return {};
  return Atlas::Get().Read(*sprite.Slot(), sprite.Rect());
}

// ---------------------------------------------------------------- glow cover

std::vector<std::string> ModPacker::MapToArray(const Texture* texture, bool canGlow) {
  if (!texture || !canGlow) return {};
  if (texture->Pixels().Empty()) {
    Log::Error("Texture is not readable");
    return {};
  }
  return MapToArray(texture->Pixels());
}

// Covers the opaque texels with rectangles. Each pass finds a free texel, grows it to the right,
// then upwards row by row, and clears what it took. Clearing is what makes the rectangles disjoint
// and the loop finite, because each successful pass removes at least one texel and a pass without
// a find ends the search.
std::vector<std::string> ModPacker::MapToArray(const Picture& picture) {
  const auto started = std::chrono::steady_clock::now();
  const int w = picture.width, h = picture.height;
  std::vector<uint8_t> flags(size_t(w) * size_t(h));
  // Alpha 254 does not count as glow. Widening y to size_t before multiplying keeps the index from
  // overflowing int.
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) flags[size_t(y) * w + x] = picture.At(x, y).a == 255;
  // Answers false outside the picture, so the callers may probe one column past either edge
  // without a check of their own.
  auto set = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && flags[size_t(y) * w + x]; };
  auto clear = [&](int x, int y) { flags[size_t(y) * w + x] = 0; };
  // A texel may join the open rectangle (columns x0..x1) only where its run ends with the
  // rectangle's own ends; with none open both are 0.
  int x0 = 0, x1 = 0;
  // With columns 2..3 open, a row set in columns 2..4 is refused at column 3, because its run goes
  // on to 4. That row is left whole for a later rectangle instead of being split.
  auto accepted = [&](int x, int y) {
    if (!set(x, y)) return false;
    if (x >= 1 && x == x0 && set(x - 1, y)) return false;
    if (x < w - 1 && x == x1 && set(x + 1, y)) return false;
    return true;
  };
  std::vector<std::string> rectangles;
  bool found = true;
  while (found) {
    found = false;
    // The reset matters for the scan: with both ends at 0, a texel in column 0 whose right
    // neighbour is set is passed over. A fully opaque 3 x 1 picture thus gives columns 1..2 first
    // and column 0 in the next pass.
    x0 = x1 = 0;
    for (int y = 0; y < h && !found; y++)
      for (int x = 0; x < w && !found; x++) {
        if (!accepted(x, y)) continue;
        found = true;
        x0 = x1 = x;
        const int y0 = y;
        clear(x, y);
        // The first row grows by set alone, since accepted compares with the rectangle's ends,
        // which are still moving here.
        while (set(x1 + 1, y0)) {
          clear(x1 + 1, y0);
          x1++;
        }
        int y1 = y0 + 1;
        for (; y1 < h; y1++) {
          bool extends = true;
          // The whole row is tested before any of it is cleared; clearing while testing would lose
          // texels when a later column refuses.
          for (int cx = x0; cx <= x1 && extends; cx++) extends = accepted(cx, y1);
          if (!extends) break;
          for (int cx = x0; cx <= x1; cx++) clear(cx, y1);
        }
        // Eight characters in the order x0, y0, x1, y1, with x1 inclusive and y1 exclusive.
        // Columns 1..2 of row 0 become "01000201".
        rectangles.push_back(intToHexPair(x0) + intToHexPair(y0) + intToHexPair(x1) + intToHexPair(y1));
      }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  Log::Infof("Map convert time: {}", seconds);
  return rectangles;
}

// ---------------------------------------------------------------- reopening

Status ModPacker::ConvertJsonToObject(const std::string& fileName) {
  // With an empty preview the object set earlier, if there is one, is used instead.
  if (Hub::preview && Hub::preview->ChildCount() > 0) objectToConvert = Hub::preview->Child(0).Self();
  if (!objectToConvert) return Error{"nothing to fill"};
  Result<std::string> text = ReadFileText(ModPath(fileName), kMaxRecordJsonBytes);
  if (!text) return Error{text.ErrorMessage()};
  // Sent once the file has been read but before it is parsed, so files that turn out broken are
  // counted too.
  SendFileSizeEvent("ModSize", ModPath(fileName));
  Result<ModFile> file = ParseModFile(text.Value());
  if (!file) return Error{file.ErrorMessage()};
  // A parsed file holds either the current or the old record, and the dereference of old relies on
  // that.
  if (!file.Value().current) {
    return ConvertJsonToObjectOld(*file.Value().old, fileName);
  }
  const ModObjectN& mod = *file.Value().current;
  // Decoded before the object is touched, so a bad icon fails while the preview is still intact.
  Result<Picture> icon = DecodePicture(mod.icon);
  if (!icon) return Error{"icon: " + icon.ErrorMessage()};
  // The whole object is checked and filled before the file data change: a failure keeps them.
  if (Status built =
          ModLoader::BuildCurrent(*objectToConvert, mod, Hub::muzzleFlashEffects, Hub::shellEffects);
      !built)
    return built;
  // From here on no step returns an error, so the icon, name, type and categories change together.
  Hub::iconSprite =
      Sprite::FromPicture(icon.Value(), Vec2(0.5f), ModLoader::kIconPixelsPerUnit, {}, AtlasGroup::Interface);
  Hub::fileName = ModName(fileName);
  Hub::type = mod.type;
  Hub::category = mod.category;
  Hub::customCategory = mod.customCategory;
  // The marker is reused when present, so reopening into the same object does not pile up
  // components.
  ModedObjectData* marker = objectToConvert->Get<ModedObjectData>();
  if (!marker) marker = &objectToConvert->Add<ModedObjectData>();
  marker->id = ModId(mod.uniqueId, fileName);
  return Done{};
}

// Wraps FillOld so that standard exceptions thrown while filling become an ordinary error. Both
// kinds of failure get the same warning and reach the caller as a Status.
Status ModPacker::ConvertJsonToObjectOld(const ModObject& loadedObject, const std::string& fileName) {
  Status filled = Done{};
  try {
    filled = FillOld(loadedObject, fileName);
  } catch (const std::exception& e) {
    filled = Error{e.what()};
  }
  if (!filled) Log::Warningf("Corrupted mod: {}", filled.ErrorMessage());
  return filled;
}

Status ModPacker::FillOld(const ModObject& loadedObject, const std::string& fileName) {
  // Takes the number of materials the builder offers, so the decoder can compare stored material
  // indices with the list in use. This and the icon come first because they can fail without
  // touching the object.
  Result<DecodedPart> part = DecodeOldPart(loadedObject, Hub::physicMaterials.size());
  if (!part) return Error{part.ErrorMessage()};
  Result<Picture> icon = DecodePicture(loadedObject.icon);
  if (!icon) return Error{"icon: " + icon.ErrorMessage()};
  Properties* properties = objectToConvert->Get<Properties>();
  if (!properties) return Error{"no object component"};
  // Copies the old record's plain settings into a current-format part, so that both formats go
  // through the loader's FillPart. The decoded data travel separately in part.Value(), and the
  // fields not set here keep their defaults.
  ModPart asCurrent;
  asCurrent.pixelsPerUnit = loadedObject.pixelsPerUnit;
  asCurrent.grabPosition = loadedObject.grabPosition;
  asCurrent.canBeTaken = loadedObject.canBeTaken;
  asCurrent.canGlow = loadedObject.canGlow;
  asCurrent.canBurn = loadedObject.canBurn;
  asCurrent.canFloat = loadedObject.canFloat;
  // Old records are filled as the misc kind, whatever mode the builder is in.
  if (Status filled =
          ModLoader::FillPart(*objectToConvert, *properties, asCurrent, part.Value(), ModType::Misc);
      !filled)
    return filled;
  // Placed after FillPart for the same reason as in the current format: a failed fill leaves the
  // builder's file data alone.
  Hub::iconSprite =
      Sprite::FromPicture(icon.Value(), Vec2(0.5f), ModLoader::kIconPixelsPerUnit, {}, AtlasGroup::Interface);
  Hub::fileName = ModName(fileName);
  Hub::type = loadedObject.type;
  Hub::category = loadedObject.category;
  Hub::customCategory = loadedObject.customCategory;
  ModedObjectData* marker = objectToConvert->Get<ModedObjectData>();
  if (!marker) marker = &objectToConvert->Add<ModedObjectData>();
  marker->id = ModId(loadedObject.uniqueId, fileName);
  return Done{};
}

void ModPacker::OverWrite() {
  std::vector<ModedObject>& loaded = SpawnButtonsList::modedObjects;
  auto entry = std::find_if(loaded.begin(), loaded.end(),
                            [](const ModedObject& m) { return m.name == Hub::fileName; });
  // Nothing loaded under this name is the normal case for a new mod. Names are compared exactly,
  // and the first match is the one removed.
  if (entry == loaded.end()) return;
  // The reference is copied out first because erase invalidates entry. The list lets go of the
  // copy before it is destroyed, so no entry points to a destroyed object.
  Ref<SceneObject> copy = entry->Object;
  loaded.erase(entry);
  if (copy) World::Get().Destroy(copy);
}

}  // namespace kb
