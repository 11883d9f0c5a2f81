#include "content/mods/mod_loading.h"

#include "content/devices/firearm_effects.h"
#include "content/game/game_screen.h"
#include "content/impacts/impact_sounds.h"
#include "content/kit/ui_kit.h"
#include "content/living/human.h"
#include "content/physics_materials.h"
#include "content/scene_start.h"
#include "content/sprites.h"
#include "content/ui/builders.h"
#include "content/ui/theme.h"
#include "content/water/water.h"
#include "core/auto_mass.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "core/ui/smooth_panels.h"
#include "devices/firearms/gun.h"
#include "persistence/audio_import.h"
#include "persistence/mod_loader.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace kb {

namespace {

constexpr float kShotVolume = 0.7f;
constexpr float kGunMetalDensity = 9;  // a hollow metal body, as the stock guns
// The base firearm's points where its pistol picture has them, in its own units: the muzzle at
// the barrel's end, the bullet point just outside the collider (half width 0.4), shells leaving
// over the trigger guard.
constexpr Vec3 kBaseMuzzle{0.31f, 0.05f, 0};
constexpr Vec3 kBaseBulletPoint{0.42f, 0.05f, 0};
constexpr Vec3 kBaseShellExit{0.0f, 0.1f, 0};
constexpr Vec2 kPanelSize{720, 220};
constexpr float kIconSize = 128;
constexpr float kPanelPadding = 24;
constexpr float kProgressLineHeight = 36;
constexpr float kMessageGap = 16;  // between the panel's top and the first message
// Canvas units from the screen's centre to the centre of the world between the tool bar and the
// spawn menu, where the panel and its messages sit.
constexpr float kWorldAreaCentre = (GameScreen::kToolBarWidth - GameScreen::kSpawnAreaWidth) / 2;
// Below the screen: where the panel slides when loading is over.
constexpr float kPanelDrop = 600;

// A prop that stands for any misc mod until the file gives it its picture and colliders.
Template MakeMiscBase(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Mod object");
  root->Add<SpriteRenderer>().sprite = GameSprite("misc/crate");
  root->Add<Body>();
  auto& box = root->Add<BoxCollider>();
  box.size = Vec2(1);
  box.material = GamePhysicsMaterial(GameMaterial::Wood);
  root->Add<Properties>();
  root->Add<AutoMass>();
  AddHitSounds(*root);
  AddWaterSensor(*root, false);
  return world.MakeTemplate(root);
}

// A gun whose children are, in order: the shot sound, the bullet point, the builder's picture,
// the muzzle-flash point and the shell point. The loader moves the points and may remove the last
// two; the file's picture goes on the root and on child 2.
Template MakeFirearmBase(World& world) {
  const FirearmEffects& effects = GetFirearmEffects();
  Ref<SceneObject> root = world.CreateDormant("Mod firearm");
  root->tag = Tag("Weapon");
  root->Add<SpriteRenderer>().sprite = GameSprite("firearms/pistol");
  root->Add<Body>();
  auto& box = root->Add<BoxCollider>();
  box.size = Vec2(0.8f, 0.4f);
  box.material = GamePhysicsMaterial(GameMaterial::Metal);
  Properties& properties = root->Add<Properties>();
  properties.canBeTaken = true;
  properties.canBeActivated = true;
  root->Add<AutoMass>().metalMass = kGunMetalDensity;
  AddHitSounds(*root);
  AddWaterSensor(*root, false);

  // A new firearm mod starts with the stock pistol's numbers: it fires and hurts before the
  // player has typed any (with no penetration a bullet stops at the first thing it touches).
  Gun& gun = root->Add<Gun>();
  gun.damage = 35;
  gun.penetration = 10;
  gun.recoil = -150;
  gun.shootingDelay = 0.15f;
  gun.spread = 1;
  gun.temperatureAddition = 3;
  AudioSource& sound = world.Create("Sound", root)->Add<AudioSource>();
  sound.volume = kShotVolume;
  sound.output = MixerGroup::Effects;
  gun.shootSound = Ref<AudioSource>(&sound);
  // The points start where the pistol picture has them; a mod file moves them.
  gun.bulletTrowerPos = world.Create("BulletPoint", root);
  gun.bulletTrowerPos->SetLocalPosition(kBaseBulletPoint);
  // Drawn by the root's renderer in the game; the builder edits and stores this one, so it starts
  // as the pistol too: a gun stored before a picture was picked keeps the look it was built with.
  SpriteRenderer& picture = world.Create("Picture", root)->Add<SpriteRenderer>();
  picture.sprite = GameSprite("firearms/pistol");
  picture.SetEnabled(false);
  gun.muzzleFlashTransform = world.Create("MuzzleFlash", root);
  gun.muzzleFlashTransform->SetLocalPosition(kBaseMuzzle);
  gun.particle = world.Create("ShellPoint", root);
  gun.particle->SetLocalPosition(kBaseShellExit);
  gun.muzzle = effects.muzzleFlashes.at(size_t(MuzzleFlashKind::Small));
  gun.particleSys = effects.shells.at(size_t(ShellKind::Pistol));
  gun.bullet = effects.projectiles.at(size_t(ProjectileKind::Bullet));
  gun.throwShell = true;
  return world.MakeTemplate(root);
}

Template MakeAudioImporterHolder(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Audio importer");
  ClipLoader& loader = root->Add<ClipLoader>();
  DestroyObjectOnAudioLoaded& holder = root->Add<DestroyObjectOnAudioLoaded>();
  // One importer serves every system here; both fields name it.
  holder.desktopClipLoader = Ref<ClipLoader>(&loader);
  holder.mobileClipLoader = Ref<ClipLoader>(&loader);
  return world.MakeTemplate(root);
}

Template MakeProgressLine(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Progress line");
  root->SetLayer(kUiLayer);
  root->Add<RectTransform>();
  ui::LayoutOf(*root).preferredHeight = kProgressLineHeight;
  ui::Caption(root, "").Object().Get<RectTransform>()->Stretch();
  return world.MakeTemplate(root);
}

struct Cache {
  ModBaseTemplates bases;
  Template audioImporter;
  Template progressLine;
};

Cache& Built() {
  static Cache cache;
  World& world = World::Get();
  if (!cache.bases.misc) {  // first use, or the world was reset
    cache.bases = {MakeMiscBase(world), HumanTemplate(), MakeFirearmBase(world)};
    cache.audioImporter = MakeAudioImporterHolder(world);
    cache.progressLine = MakeProgressLine(world);
  }
  return cache;
}

// The panel low in the middle of the screen: the icon at the left, the file's name and the last
// two progress lines beside it. It slides down out of sight when loading is over.
struct Panel {
  Ref<SceneObject> root;
  Ref<Image> icon;
  Ref<Text> fileName;
  Ref<SceneObject> lines;
  Ref<SceneObject> messageAnchor;
};

Panel MakePanel(const GameScreen& screen) {
  Panel panel;
  SceneObject& root = CreateUiObject("Mod loading", screen.canvas);
  RectTransform& rect = *root.Get<RectTransform>();
  rect.anchorMin = rect.anchorMax = Vec2(0.5f, 0);
  rect.pivot = Vec2(0.5f, 0);
  rect.sizeDelta = kPanelSize;
  rect.anchoredPosition = Vec2(kWorldAreaCentre, GameScreen::kBarHeight + GameScreen::kMargin);
  ui::AddFrame(root, ui::Theme::kPanelFrame).raycastTarget = false;
  UISmoothSlide& slide = root.Add<UISmoothSlide>();
  slide.rectTransform = &rect;
  slide.targetPos = Vec2(0, -kPanelDrop);
  panel.root = root.Self();

  Ref<SceneObject> row = ui::Row(panel.root);
  row->Get<RectTransform>()->Stretch();
  if (auto* group = row->Get<HorizontalLayoutGroup>())
    group->padding = {kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding};
  panel.icon = &ui::Icon(row, ui::IconSprite("folder"), "Icon", kIconSize);
  Ref<SceneObject> column = ui::Column(row, 0);
  ui::LayoutOf(*column).flexibleWidth = 1;
  ui::Heading(column, "Loading mods");
  panel.fileName = &ui::Label(column, "");
  panel.lines = ui::Column(column, 0);

  // New corrupted-file messages start just above the panel and rise from there.
  SceneObject& anchor = CreateUiObject("Mod message anchor", screen.canvas);
  anchor.Get<RectTransform>()->AnchorAt(
      Vec2(0.5f, 0), Vec2(0), Vec2(kWorldAreaCentre, rect.anchoredPosition.y + kPanelSize.y + kMessageGap));
  panel.messageAnchor = anchor.Self();
  return panel;
}

}  // namespace

const ModBaseTemplates& ModBases() {
  return Built().bases;
}

Template AudioImporterHolder() {
  return Built().audioImporter;
}

Ref<ModLoader> AddModLoader(SceneStart& scene, const GameScreen& screen) {
  World& world = World::Get();
  const Cache& built = Built();
  scene.hub().audioImporterObjectPublic = built.audioImporter;

  Panel panel = MakePanel(screen);
  Ref<SceneObject> holder = scene.Create("Mod Loader");
  ModLoader& loader = holder->Add<ModLoader>();
  loader.logText = panel.fileName;
  loader.logMessage = ui::Kit(world).logMessage;
  loader.logMessagePosition = panel.messageAnchor;
  const FirearmEffects& effects = GetFirearmEffects();
  loader.muzzleFlashEffects = effects.muzzleFlashes;
  loader.shellEffects = effects.shells;
  loader.logsContainer = panel.lines;
  loader.logsMenu = panel.root;
  loader.log = built.progressLine;
  loader.defaultObject = built.bases.misc;
  loader.defaultLivingObject = built.bases.living;
  loader.defaultFirearmObject = built.bases.firearm;
  loader.icon = panel.icon;
  return Ref<ModLoader>(&loader);
}

}  // namespace kb
