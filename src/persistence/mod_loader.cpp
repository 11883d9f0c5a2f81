/*
 * Turns the mod files of a folder into spawnable objects and adds them to the spawn menu. GetList
 * lists the folder, GetListInfo queues the readable files that are not registered yet, and
 * LoadMods works through that queue one index at a time by starting itself again. LoadCurrent
 * builds a current-format file in one go, while LoadOld spreads an old one over several frames and
 * then restarts the chain itself. Both fill a clone of a default template and end in Register, or
 * in OnCorruptedFile, which destroys the clone and shows a message. The steps share folder_,
 * fileNames and loadIndex.
 */
#include "persistence/mod_loader.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>

#include <fmt/format.h>

#include "core/global_setting.h"
#include "core/properties.h"
#include "core/ui/messages.h"
#include "core/ui/smooth_panels.h"
#include "devices/firearms/gun.h"
#include "interaction/spawn/spawn_buttons_list.h"
#include "interaction/spawn/spawn_menu_sorting.h"
#include "living/head.h"
#include "living/pixel.h"
#include "persistence/mod_decoding.h"
#include "persistence/mod_packer.h"
#include "persistence/moded_object_data.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/polygon_colliders.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/log.h"
#include "platform/storage/file.h"
#include "platform/storage/paths.h"
#include "platform/storage/record_json.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/statistic_manager_controller.h"

namespace kb {

namespace {

// Joined between file name and reason, hence the spaces at both ends: "my.vepmod" with "Broken
// JSON!" reads "my.vepmod is corrupted! Broken JSON!".
constexpr const char* kCorrupted = " is corrupted! ";

// Works byte by byte. The lambda takes unsigned char because std::tolower is undefined for
// negative values, which a plain char can have for bytes above 127.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

Sprite IconSprite(const Picture& picture) {
  return Sprite::FromPicture(picture, Vec2(0.5f), ModLoader::kIconPixelsPerUnit);
}

// The grab point of a part: the template's own point goes, and one at `at` (local) comes when the
// part can be taken.
void SetGrabPoint(SceneObject& object, Properties& properties, bool canBeTaken, Vec3 at) {
  // A template may use the part itself as its grab point. Destroying that would take the part
  // away, so only a separate point is destroyed, and the reference is cleared in both cases.
  World& world = World::Get();
  properties.canBeTaken = canBeTaken;
  if (properties.grabTransform && properties.grabTransform != object.Self())
    world.Destroy(properties.grabTransform);
  properties.grabTransform = {};
  if (!canBeTaken) return;
  // The shared grab template is preferred; without one a bare object serves, since only the
  // position matters here. The parent is set first because `at` is local to the part.
  Ref<SceneObject> point = GlobalSetting::grabTransform
                               ? world.Instantiate(GlobalSetting::grabTransform.Root(), object.Self())
                               : world.Create("Grab", object.Self());
  point->SetLocalPosition(at);
  properties.grabTransform = point;
}

// The flag is written in both cases, but without glow the picture is dropped and the template's
// meltMap stays as it was. The picture is taken by value so that it can be moved into the texture.
void SetGlow(Properties& properties, bool canGlow, Picture glow) {
  properties.canGlow = canGlow;
  if (!canGlow) return;
  properties.meltMap = Texture::FromPicture(std::move(glow));
  properties.SetGlowMap();
}

// Every collider on the object itself gives way to those of the file, checked beforehand.
void ReplaceColliders(SceneObject& object, const std::vector<ColliderData>& colliders) {
  // Callers must pass checked data: the switch has no default, so an unknown shape code would
  // leave `collider` null, and the material is taken by index without a range test.
  const std::vector<PhysicsMaterial>& materials = GlobalSetting::physicMaterials;
  // The old colliders are collected and destroyed before the first new one is added, so the new
  // ones cannot be caught by this loop.
  for (Collider* old : object.GetAll<Collider>()) World::Get().Destroy(Ref<Component>(old));
  for (const ColliderData& data : colliders) {
    Collider* collider = nullptr;
    switch (data.colliderIndex) {
      case ColliderData::Box: {
        auto& box = object.Add<BoxCollider>();
        box.size = data.size;
        collider = &box;
        break;
      }
      case ColliderData::Circle: {
        auto& circle = object.Add<CircleCollider>();
        // A circle is stored as (radius, 0), so x is the radius itself and not a diameter.
        circle.radius = data.size.x;
        collider = &circle;
        break;
      }
      case ColliderData::Capsule: {
        auto& capsule = object.Add<CapsuleCollider>();
        capsule.size = data.size;
        // The longer side gives the direction: (1, 2) is vertical, (2, 1) horizontal. Equal sides
        // count as horizontal.
        capsule.direction = data.size.x < data.size.y ? CapsuleCollider::Direction::Vertical
                                                      : CapsuleCollider::Direction::Horizontal;
        collider = &capsule;
        break;
      }
      case ColliderData::Polygon: {
        auto& polygon = object.Add<PolygonCollider>();
        // The file holds a single outline, which becomes the only path; a collider with holes or
        // several outlines cannot be expressed.
        polygon.paths = {data.points};
        collider = &polygon;
        break;
      }
    }
    collider->offset = data.position;
    collider->material = materials[size_t(data.materialIndex)];
  }
}

// The effect of index `id` in `list`: -1 is none; any other index outside the list fails.
Result<Template> EffectAt(const std::vector<Template>& list, int id, const char* what) {
  // With a list of three, 0 to 2 give an entry, -1 gives an empty template, and 3 or -2 is an
  // error that fails the whole mod.
  if (id == -1) return Template{};
  if (id < 0 || size_t(id) >= list.size())
    return Error{fmt::format("{} effect {} is not in the list", what, id)};
  return list[size_t(id)];
}

// A point of the gun: placed when the file has it, made when the template lacks it, and removed
// when the file has it switched off.
void SetGunPoint(SceneObject& root, Ref<SceneObject>& point, bool wanted, Vec2 at, const Template& make,
                 const char* name) {
  // `point` is the gun's own reference, changed in place. Switching a point off must also clear
  // it, or the gun would keep referring to an object that is being destroyed.
  World& world = World::Get();
  if (!wanted) {
    if (point) world.Destroy(point);
    point = {};
    return;
  }
  // A point the template already has is kept and only moved, so whatever hangs on it survives.
  // `name` is used only when there is no template to clone.
  if (!point) point = make ? world.Instantiate(make.Root(), root.Self()) : world.Create(name, root.Self());
  point->SetLocalPosition(Vec3(at, 0));
}

}  // namespace

// ---------------------------------------------------------------- listing

void ModLoader::OnStart() {
  GetList("");
}

Ref<SceneObject> ModLoader::CopiesHolder() {
  // One holder is shared by all loaders, since it is static to the function. It is made on first
  // use and again whenever the reference tests empty.
  static Ref<SceneObject> holder;
  if (!holder) holder = World::Get().CreateDormant(kCopiesHolderName);
  return holder;
}

// An empty path means the default mods folder. The choice is kept in folder_ because LoadMods
// later joins it with each queued name.
void ModLoader::GetList(const std::string& path) {
  folder_ = path.empty() ? ModsFolder() : path;
  std::error_code missing;
  // exists() also returns false when the query itself fails, but then the error code is set. Only
  // a clean "not there" counts as having no mods; any other trouble goes on to ListFiles, which
  // reports it.
  if (!std::filesystem::exists(folder_, missing) && !missing) {
    // No mods stored yet (a first start): nothing to load, and nothing went wrong.
    StartRoutine(GetListInfo({}, folder_));
    return;
  }
  Result<std::vector<std::string>> files = ListFiles(folder_);
  if (!files) {
    Log::Error("List error");
    Log::Warning(files.ErrorMessage());
    // Nothing can be loaded, so the panel has nothing to show.
    if (logsMenu) logsMenu->SetActive(false);
    return;
  }
  StartRoutine(GetListInfo(std::move(files.Value()), folder_));
}

// The parameters are taken by value because the routine outlives the call that started it;
// references to the caller's strings could dangle after the first wait.
Routine ModLoader::GetListInfo(std::vector<std::string> files, std::string path) {
  for (const std::string& file : files) {
    co_await Wait::EndOfFrame();
    if (!file.ends_with(kModExtension)) continue;
    Result<std::string> text = ReadFileText(JoinPath(path, file), kMaxRecordJsonBytes);
    // Any JSON object reads as the old record, whichever format it has, so this probe only weeds
    // out files that cannot be read or parsed. The format is decided later by ParseModFile.
    ModObject probe;
    Status parsed = text ? ReadJson(text.Value(), probe) : Status(Error{text.ErrorMessage()});
    if (!parsed) {
      OnCorruptedFile(file, "Broken JSON!", {});
      continue;
    }
    const std::string name = ModName(file);
    // Files are matched by the name up to the first '.', so "my.gun.vepmod" is skipped when a mod
    // called "my" is already registered. This keeps mods from an earlier pass from being added
    // again.
    bool registered =
        std::any_of(SpawnButtonsList::modedObjects.begin(), SpawnButtonsList::modedObjects.end(),
                    [&](const ModedObject& m) { return m.name == name; });
    if (!registered) fileNames.push_back(file);
  }
  co_await Wait::EndOfFrame();
  // Loading starts only after the whole folder has been probed, so the queue is complete when
  // index 0 is taken. With nothing queued the panel is hidden at once.
  if (!fileNames.empty())
    StartRoutine(LoadMods(0));
  else if (logsMenu)
    logsMenu->SetActive(false);
}

// ---------------------------------------------------------------- loading

Routine ModLoader::LoadMods(int index) {
  co_await Wait::EndOfFrame();
  if (index == loadIndex) co_return;  // a file is never loaded twice
  // Set before any work so that a second request for the same index stops at the test above.
  loadIndex = index;
  // Reaching the end of the queue is the normal finish. The index goes back to -1 so that a later
  // pass may begin at 0 again; left at its last value, it could equal a requested index and stop
  // that pass.
  if (index < 0 || size_t(index) >= fileNames.size()) {
    loadIndex = -1;
    if (UISmoothSlide* slide = logsMenu ? logsMenu->Get<UISmoothSlide>() : nullptr) {
      slide->Open();
      slide->hold = true;
    }
    co_return;
  }
  const std::string file = fileNames[size_t(index)];
  if (Text* label = logText.Get()) label->text = file;
  Log("Reading file");
  Result<std::string> text = ReadFileText(JoinPath(folder_, file), kMaxRecordJsonBytes);
  // A read error and a parse error are folded into one result, so both take the same path below
  // and neither stops the chain.
  Result<ModFile> parsed = text ? ParseModFile(text.Value()) : Result<ModFile>(Error{text.ErrorMessage()});
  if (!parsed) {
    Log::Warningf("{}: {}", file, parsed.ErrorMessage());
    OnCorruptedFile(file, "JSON error", {});
  } else if (parsed.Value().old) {
    // The record is moved into the routine, which runs on after this one has ended. Falling
    // through to the LoadMods call below as well would start the next file twice.
    StartRoutine(LoadOld(file, std::move(*parsed.Value().old), index));
    co_return;  // the old format's steps go on with the next file
  } else {
    LoadCurrent(file, *parsed.Value().current);
  }
  StartRoutine(LoadMods(index + 1));
}

Ref<SceneObject> ModLoader::MakeCopy(const Template& base, const std::string& file,
                                     const std::string& uniqueId) {
  // An unset template yields an empty reference, which both callers report as a corrupted file.
  if (!base) return {};
  // Made under the dormant holder, the copy never runs: it only stands for the mod, to be cloned.
  Ref<SceneObject> copy = World::Get().Instantiate(base.Root(), CopiesHolder());
  copy->name = ModName(file);
  // The id is the file's uniqueId, or the mod's name when that is empty, the same rule Register
  // uses, so the clone and its list entry agree.
  copy->Add<ModedObjectData>().id = ModId(uniqueId, file);
  return copy;
}

// `sprite` is written only when the picture decodes; on an error the caller's sprite and the icon
// on the panel keep their former content.
Status ModLoader::ShowIcon(const std::vector<uint8_t>& png, Sprite* sprite) {
  Result<Picture> picture = ModPacker::DecodePicture(png);
  if (!picture) return Error{"icon: " + picture.ErrorMessage()};
  *sprite = IconSprite(picture.Value());
  if (Image* image = icon.Get()) image->sprite = *sprite;
  return Done{};
}

void ModLoader::LoadCurrent(const std::string& file, const ModObjectN& mod) {
  const Template* bases[] = {&defaultObject, &defaultLivingObject, &defaultFirearmObject};
  // A modType outside 0 to 2 is treated as a misc object: 7 takes defaultObject here and
  // ModType::Misc in BuildCurrent. The two choices must stay in step, or a copy would be filled as
  // a kind it was not cloned from.
  const Template& base = (mod.modType >= 0 && mod.modType <= 2) ? *bases[mod.modType] : defaultObject;
  Ref<SceneObject> copy = MakeCopy(base, file, mod.uniqueId);
  if (!copy) return OnCorruptedFile(file, "", {});
  if (Text* label = logText.Get()) label->text = file;
  Log("Loading icon");
  Sprite iconSprite;
  Status built = ShowIcon(mod.icon, &iconSprite);
  // Hostile data may reach a part of the game that throws rather than checks: the file fails,
  // the game goes on.
  try {
    // Skipped when the icon already failed, so the first error is the one reported.
    if (built) built = BuildCurrent(*copy, mod, muzzleFlashEffects, shellEffects);
  } catch (const std::exception& e) {
    built = Error{e.what()};
  }
  if (!built) {
    Log::Warningf("{}: {}", file, built.ErrorMessage());
    // The half-filled copy is handed over to be destroyed; it was never registered, so nothing in
    // the mod list refers to it.
    return OnCorruptedFile(file, "", copy);
  }
  Register(file, mod.uniqueId, mod.type, mod.category, mod.customCategory, copy, iconSprite);
}

Status ModLoader::BuildCurrent(SceneObject& copy, const ModObjectN& mod, const std::vector<Template>& muzzles,
                               const std::vector<Template>& shells) {
  const ModType kind = mod.modType == 1   ? ModType::Living
                       : mod.modType == 2 ? ModType::Firearm
                                          : ModType::Misc;
  // Part i of the file fills the i-th Properties found in the copy, so the order in the template's
  // hierarchy is part of the file format.
  std::vector<Properties*> parts = copy.GetAllInChildren<Properties>(true);
  // A file may have fewer parts than the template, never more. With 3 parts for an object of 5,
  // the first 3 are filled and the last 2 keep the template's look.
  if (mod.parts.empty() || mod.parts.size() > parts.size() || mod.parts.size() > kMaxModParts)
    return Error{fmt::format("{} parts for an object of {}", mod.parts.size(), parts.size())};
  // Every part is checked before the copy is touched.
  std::vector<DecodedPart> decoded;
  // Decoding all parts in a loop of its own means that a fault in the last part is found before
  // the first one has been changed.
  for (size_t i = 0; i < mod.parts.size(); i++) {
    Result<DecodedPart> part = DecodePart(mod.parts[i], GlobalSetting::physicMaterials.size());
    if (!part) return Error{fmt::format("part {}: {}", i, part.ErrorMessage())};
    decoded.push_back(std::move(part.Value()));
  }
  for (size_t i = 0; i < mod.parts.size(); i++)
    if (Status filled = FillPart(copy, *parts[i], mod.parts[i], decoded[i], kind); !filled) return filled;
  if (kind == ModType::Firearm) {
    // Only the first firearm record is used; further ones are ignored.
    if (mod.modFirearms.empty()) return Error{"no firearm data"};
    if (Status gun = FillFirearm(copy, mod.modFirearms.front(), muzzles, shells); !gun) return gun;
  }
  if (kind == ModType::Living)
    if (Status living = FillLiving(copy, mod); !living) return living;
  return Done{};
}

Status ModLoader::FillPart(SceneObject& copy, Properties& properties, const ModPart& part,
                           DecodedPart& decoded, ModType kind) {
  // `decoded` is used up here, since its glow picture is moved out, so each decoded part can fill
  // one object only.
  SceneObject& object = properties.Object();
  auto* renderer = object.Get<SpriteRenderer>();
  if (!renderer) return Error{object.name + " has no sprite renderer"};
  Sprite sprite = Sprite::FromPicture(decoded.texture, Vec2(0.5f), part.pixelsPerUnit);
  renderer->sprite = sprite;
  if (kind == ModType::Firearm) {
    // A firearm shows its picture a second time on a fixed child, which gets the same sprite. The
    // child count is tested first because the index is only valid when there are more children
    // than that.
    auto* picture = copy.ChildCount() > kFirearmPictureChild
                        ? copy.Child(kFirearmPictureChild).Get<SpriteRenderer>()
                        : nullptr;
    if (!picture) return Error{"the firearm has no picture child"};
    picture->sprite = sprite;
  }
  // The depth of the grab point is flattened to 0 here, whereas LoadOld passes the old file's z
  // through.
  SetGrabPoint(object, properties, part.canBeTaken, Vec3(part.grabPosition.x, part.grabPosition.y, 0));
  SetGlow(properties, part.canGlow, std::move(decoded.glow));
  properties.canBurn = part.canBurn;
  int floating = kind == ModType::Living ? kLivingFloatLayer : kFloatLayer;
  object.SetLayer(part.canFloat ? floating : kDefaultLayer);
  ReplaceColliders(object, decoded.colliders);
  return Done{};
}

Status ModLoader::FillFirearm(SceneObject& copy, const ModFirearmData& data,
                              const std::vector<Template>& muzzles, const std::vector<Template>& shells) {
  Gun* gun = copy.Get<Gun>();
  if (!gun) return Error{"the firearm has no gun"};
  // Effects, bullet count, points and sound text are all checked before the gun is changed, so a
  // refused record leaves the gun's fields as the template had them.
  Result<Template> muzzle = EffectAt(muzzles, data.muzId, "muzzle-flash");
  if (!muzzle) return Error{muzzle.ErrorMessage()};
  Result<Template> shell = EffectAt(shells, data.partId, "shell");
  if (!shell) return Error{shell.ErrorMessage()};
  if (data.bps < 0 || data.bps > kMaxBulletsPerShot)
    return Error{fmt::format("{} bullets per shot", data.bps)};
  // All three points are checked, also those switched off: a bad muzPos fails the mod even when
  // muzFlash is false.
  for (Vec2 at : {data.bulPos, data.muzPos, data.partPos})
    if (Status point = CheckModPoint(Vec3(at, 0)); !point) return point;
  if (Status sound = CheckLetterPairText(data.sound); !sound) return Error{"sound: " + sound.ErrorMessage()};

  // Unlike the muzzle and shell points, the bullet point has no switch: it is made when missing
  // and never removed.
  if (!gun->bulletTrowerPos) gun->bulletTrowerPos = World::Get().Create("BulletPoint", copy.Self());
  gun->bulletTrowerPos->SetLocalPosition(Vec3(data.bulPos, 0));
  SetGunPoint(copy, gun->muzzleFlashTransform, data.muzFlash, data.muzPos, GlobalSetting::grabTransform,
              "MuzzleFlash");
  SetGunPoint(copy, gun->particle, data.part, data.partPos, GlobalSetting::particleTransform, "ShellPoint");
  gun->damage = data.dmg;
  gun->penetration = data.pen;
  gun->recoil = data.rec;
  gun->shootingDelay = data.del;
  gun->spread = data.spr;
  gun->bulletHitForce = data.bhf;
  gun->temperatureAddition = data.tempAdd;
  gun->bulletsPerShot = data.bps;
  gun->customBulletColor = true;
  gun->bulletColor = data.bulCol;
  gun->customMuzzleFlashColor = true;
  gun->muzzleFlashColor = data.muzCol;
  gun->muzzle = muzzle.Value();
  gun->particleSys = shell.Value();
  // An empty sound leaves the template's shot sound in place. A failed import is only logged, so a
  // gun with unusable audio still loads.
  if (!data.sound.empty() && gun->shootSound)
    if (Status started = ModPacker::PickAudio(ModPacker::AsciiToBytes(data.sound), gun->shootSound); !started)
      Log::Warningf("The shot sound of {} was not imported: {}", copy.name, started.ErrorMessage());
  return Done{};
}

Status ModLoader::FillLiving(SceneObject& copy, const ModObjectN& mod) {
  if (mod.modHuman.empty()) return Error{"no human data"};
  const ModHumanData& human = mod.modHuman.front();
  std::vector<Pixel*> pixels = copy.GetAllInChildren<Pixel>(true);
  const size_t count = mod.parts.size();
  // These size tests guard the plain indexing in the loop below, which reads one wound model and
  // one picture of each layer for every part. Longer lists are accepted and their surplus ignored.
  if (pixels.size() < count) return Error{"fewer wound models than parts"};
  if (human.secondTextures.size() < count || human.thirdTextures.size() < count)
    return Error{"fewer layer pictures than parts"};
  if (human.eyePos.size() > kMaxEyePixels) return Error{"too many eye pixels"};

  for (size_t i = 0; i < count; i++) {
    const ModPart& part = mod.parts[i];
    Pixel& pixel = *pixels[i];
    // The wound model holds whole pixels per unit, so 100.7 becomes 100 here while the three
    // sprites below keep the fraction.
    pixel.pixelsPerUnit = static_cast<int>(part.pixelsPerUnit);
    Result<Picture> first = ModPacker::DecodePictureText(part.mainTexture);
    Result<Picture> second = ModPacker::DecodePictureText(human.secondTextures[i]);
    Result<Picture> third = ModPacker::DecodePictureText(human.thirdTextures[i]);
    for (const Result<Picture>* layer : {&first, &second, &third})
      if (!*layer) return Error{fmt::format("layer of part {}: {}", i, layer->ErrorMessage())};
    pixel.firstSprite = Sprite::FromPicture(first.Value(), Vec2(0.5f), part.pixelsPerUnit);
    pixel.secondSprite = Sprite::FromPicture(second.Value(), Vec2(0.5f), part.pixelsPerUnit);
    pixel.thirdSprite = Sprite::FromPicture(third.Value(), Vec2(0.5f), part.pixelsPerUnit);
    // The sprites above must be made first, because these moves empty the decoded pictures.
    pixel.firstTexture = std::make_shared<const Picture>(std::move(first.Value()));
    pixel.secondTexture = std::make_shared<const Picture>(std::move(second.Value()));
    pixel.thirdTexture = std::make_shared<const Picture>(std::move(third.Value()));
  }

  Head* head = copy.GetInChildren<Head>(true);
  if (!head) return Error{"the living object has no head"};
  head->color = human.bloodColor;
  // This is the head's own wound model, one of those the loop above may have filled, so it must
  // run after the loop: the eye test below needs the new firstTexture, not the template's.
  Pixel* eyes = head->Get<Pixel>();
  if (!eyes) return Error{"the head has no wound model"};
  eyes->targetColor = human.eyeLid;
  eyes->canBlink = human.canBlink;
  // Only eyes on the head's picture: a texel outside it is no eye of this head.
  eyes->targetPixels.clear();
  const Picture* face = eyes->firstTexture.get();
  // The sign is tested on the float itself because the int cast rounds towards zero: x = -0.5
  // becomes 0 and would pass Contains as a texel of the picture.
  for (Vec2 eye : human.eyePos)
    if (face && face->Contains(int(eye.x), int(eye.y)) && eye.x >= 0 && eye.y >= 0)
      eyes->targetPixels.push_back(eye);
  return Done{};
}

bool ModLoader::Register(const std::string& file, const std::string& uniqueId, const std::string& type,
                         const std::string& category, const std::string& customCategory,
                         Ref<SceneObject> copy, const Sprite& iconSprite) {
  // `type` must equal a page's name exactly, including case. The index is logged before the test,
  // so an unknown type shows as -1 in the progress lines.
  const SpawnPages& pages = *SpawnButtonsList::spawnButtonList;
  auto page =
      std::find_if(pages.begin(), pages.end(), [&](const SpawnButtonList& p) { return p.name == type; });
  int pageIndex = page == pages.end() ? -1 : int(page - pages.begin());
  Log(fmt::format("{} {}", pageIndex, type));
  if (pageIndex < 0) {
    // The copy is destroyed there, so after a false result the caller must not use it any more.
    OnCorruptedFile(file, "Unknown type: " + type, copy);
    return false;
  }
  Log::Info("Done");
  // Only the custom category is lower-cased; type and category stay as written. The list entry
  // holds the reference through which the dormant copy is found for cloning.
  ModedObject mod{ModName(file), ModId(uniqueId, file), category, Lower(customCategory), type, copy,
                  iconSprite};
  SpawnButtonsList::modedObjects.push_back(mod);
  // The menu was built before this file loaded: it takes the mod now, on this visit.
  if (SpawnMenuSorting* menu = GlobalSetting::spawnMenu.Get()) menu->AddMod(mod);
  Log("Done");
  return true;
}

// ---------------------------------------------------------------- the old format

Routine ModLoader::LoadOld(std::string file, ModObject mod, int index) {
  // The file name and record are parameters by value and so live in the routine across its waits.
  // Each stage waits for a frame, which lets the panel show its progress.
  Ref<SceneObject> copy = MakeCopy(defaultObject, file, mod.uniqueId);
  if (!copy) {
    OnCorruptedFile(file, "", {});
    StartRoutine(LoadMods(index + 1));
    co_return;
  }
  Properties* properties = copy->Get<Properties>();
  // Destroys the copy and starts the next file, so each use must leave the routine at once.
  // Without the LoadMods call here, one bad file would end the chain and the files after it would
  // never load.
  auto fail = [&](const char* reason, const std::string& why) {
    Log::Warningf("{}: {}", file, why);
    OnCorruptedFile(file, reason, copy);
    StartRoutine(LoadMods(index + 1));
  };

  co_await Wait::EndOfFrame();
  Log("Loading icon");
  if (Text* label = logText.Get()) label->text = file;
  Sprite iconSprite;
  if (Status shown = ShowIcon(mod.icon, &iconSprite); !shown)
    co_return fail("Broken icon!", shown.ErrorMessage());

  co_await Wait::EndOfFrame();
  Log("Loading texture");
  // Old files hold raw PNG bytes, so the picture is decoded directly, without the letter-pair step
  // of the current format. It stays alive because the glow map below needs its size.
  Result<Picture> texture = ModPacker::DecodePicture(mod.mainTexture);
  auto* renderer = copy->Get<SpriteRenderer>();
  Status ppu = CheckPixelsPerUnit(mod.pixelsPerUnit);
  if (!texture || !renderer || !ppu)
    co_return fail("Broken texture!", !texture ? texture.ErrorMessage()
                                      : !ppu   ? ppu.ErrorMessage()
                                               : "no renderer");
  renderer->sprite = Sprite::FromPicture(texture.Value(), Vec2(0.5f), mod.pixelsPerUnit);

  co_await Wait::EndOfFrame();
  Log("Loading properties");
  Status grab = CheckModPoint(mod.grabPosition);
  Status glow = CheckGlowMap(mod.glowMap);
  // Although fetched at the start, `properties` is tested only here, before its first use.
  if (!properties || !grab || !glow)
    co_return fail("Broken properties data!", !properties ? "no Properties"
                                              : !grab     ? grab.ErrorMessage()
                                                          : glow.ErrorMessage());
  // The checks above must come first: the map and the point are used from here on without further
  // tests.
  SetGrabPoint(*copy, *properties, mod.canBeTaken, mod.grabPosition);
  SetGlow(*properties, mod.canGlow,
          ModPacker::ArrayToMap(mod.glowMap, texture.Value().width, texture.Value().height));
  properties->canBurn = mod.canBurn;
  // An old mod floats as its builder set it, like a current one.
  copy->SetLayer(mod.canFloat ? kFloatLayer : kDefaultLayer);

  co_await Wait::EndOfFrame();
  Log("Loading colliders");
  Result<std::vector<ColliderData>> colliders =
      DecodeColliders(mod.collidersJson, GlobalSetting::physicMaterials.size());
  // By now sprite, grab point and glow are already replaced, but a failure still discards the
  // whole copy, so no partly converted mod remains.
  if (!colliders) co_return fail("Broken colliders data!", colliders.ErrorMessage());
  ReplaceColliders(*copy, colliders.Value());

  co_await Wait::EndOfFrame();
  Log("Converting");
  Register(file, mod.uniqueId, mod.type, mod.category, mod.customCategory, copy, iconSprite);
  // Runs whether or not Register accepted the mod, as Register has already reported a refusal
  // itself.
  StartRoutine(LoadMods(index + 1));
}

// ---------------------------------------------------------------- reports

void ModLoader::OnCorruptedFile(const std::string& fileName, const std::string& errorMessage,
                                Ref<SceneObject> brokenObject) {
  // The name is read before the object is destroyed. `brokenObject` may be empty, when no copy had
  // been made yet.
  Log::Info(brokenObject ? brokenObject->name : std::string("Null"));
  if (brokenObject) World::Get().Destroy(brokenObject);
  if (StatisticManagerController* analytics = StatisticManagerController::_instance.Get())
    analytics->sendTrackerEventWithParam("CorruptedMod", errorMessage);
  const std::string text = fileName + kCorrupted + errorMessage;
  Log::Warning(text);
  if (!logMessage || !logsMenu) return;
  // The message becomes a sibling of the log panel where possible, so it stays visible when the
  // panel is switched off; only a panel without a parent holds it itself.
  Ref<SceneObject> parent = logsMenu->Parent() ? logsMenu->Parent()->Self() : logsMenu;
  Ref<SceneObject> clone = World::Get().Instantiate(logMessage.Root(), parent);
  LogMessage* message = clone->Get<LogMessage>();
  if (!message) return;
  message->FindParts();
  if (message->text) message->text->text = text;
  // Placed before it is measured, because placing changes the anchors and width that the size can
  // depend on.
  Place(*message);
  float height = message->rectTransform ? message->rectTransform->Size().y : 0;
  // Raised before the new message subscribes: the earlier messages move by its height to make
  // room, and the new one keeps its place. Subscribing first would move it as well.
  OnCorruptedDelegate.Raise(height);
  Ref<LogMessage> ref(message);
  OnCorruptedDelegate.Subscribe(ref, [ref](float addition) {
    if (LogMessage* m = ref.Get()) m->AddPosition(addition);
  });
}

void ModLoader::Place(LogMessage& message) const {
  if (!logMessagePosition) return;
  RectTransform* rect = message.rectTransform.Get();
  const RectTransform* at = logMessagePosition->Get<RectTransform>();
  // Without rect transforms on both sides there is no layout to follow, so the message simply
  // takes the point's position.
  if (!rect || !at) {
    message.Object().SetPosition(logMessagePosition->Position());
    return;
  }
  // A file name can be long: the message grows to hold its whole line, centred on the point.
  if (Text* label = message.text.Get())
    rect->sizeDelta.x = std::max(rect->sizeDelta.x, label->SizesAlong(0).preferred + kMessagePadding);
  // With the same anchors, both anchored positions are measured from the same reference. The shift
  // then centres the message: with pivot.x 0 and a sizeDelta.x of 200, the pivot moves 100 to the
  // left and the middle lands on the point. The width must be final by now.
  rect->anchorMin = at->anchorMin;
  rect->anchorMax = at->anchorMax;
  // The point is the message's bottom centre, whatever the template's pivot.
  rect->anchoredPosition = at->anchoredPosition + Vec2((rect->pivot.x - 0.5f) * rect->sizeDelta.x, 0);
}

// Adds a line to the progress list on the panel. Inside this class `Log(...)` is this method while
// `Log::Warning` and the like are the platform's log, as a name before `::` is never looked up as
// a function.
void ModLoader::Log(const std::string& text) {
  if (!log || !logsContainer) return;
  Ref<SceneObject> line = World::Get().Instantiate(log.Root(), logsContainer);
  if (Text* label = line->GetInChildren<Text>(true)) label->text = text;
  logs.push_back(line);
  // New lines go to the back and the oldest leave from the front, its object destroyed before the
  // reference is dropped, so at most kProgressLines remain.
  while (logs.size() > kProgressLines) {
    World::Get().Destroy(logs.front());
    logs.pop_front();
  }
}

}  // namespace kb
