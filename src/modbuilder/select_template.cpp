/*
 * Turns a press on a list button into an object in the builder's preview and hands over to the
 * builder panels. A base template goes straight from its button into the preview. A stored mod is
 * parsed first to choose one of three default templates, and ModPacker then fills the instance
 * from the file. Both paths stop at once while the preview has a child, and both write the object
 * mode and selection into the static ModMenuGlobalSettings before ShowBuilder lays out the steps.
 * A failed reopen is undone in one place, so the code that spawns can return an error at any
 * point.
 */
#include "modbuilder/select_template.h"

#include <exception>

#include "core/global_setting.h"
#include "core/ui/messages.h"
#include "core/ui/smooth_panels.h"
#include "interaction/spawn/spawn_menu_sorting.h"
#include "modbuilder/builder_tabs.h"
#include "modbuilder/camera_movement_for_mod_menu.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "persistence/mod_file.h"
#include "persistence/mod_packer.h"
#include "platform/physics/body.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/log.h"
#include "platform/storage/file.h"
#include "platform/storage/paths.h"
#include "platform/storage/png.h"
#include "platform/storage/record_json.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace kb {

namespace {

using Hub = ModMenuGlobalSettings;

constexpr float kFadedAlpha = 0.3f;  // limbs that are not being edited
// An icon 100 texels wide makes a sprite one unit wide.
constexpr float kIconPixelsPerUnit = 100;

// The living template's face layout: child paths from the root and their anchored positions.
struct LayoutFix {
  // One child index per level: {0, 0, 1} means root.Child(0).Child(0).Child(1).
  std::vector<int> path;
  Vec2 at;
};
const LayoutFix kLivingLayout[] = {
    {{0, 0, 0, 0, 0}, {0.15f, -0.38f}},
    {{0, 0, 0, 0, 1}, {-0.15f, -0.38f}},
    {{0, 0, 1}, {-0.3f, -0.08f}},
    {{0, 0, 2}, {0.3f, -0.08f}},
};

// Walks down one level per index and gives null as soon as a level has too few children, so a
// template of another shape is skipped instead of read out of range. An empty path gives the root
// itself. Indexes must not be negative, as that is not tested.
SceneObject* ChildAt(SceneObject& root, const std::vector<int>& path) {
  SceneObject* at = &root;
  for (int index : path) {
    if (index >= at->ChildCount()) return nullptr;
    at = &at->Child(index);
  }
  return at;
}

// Replaces the whole colour with white at this alpha, so a tint on the renderer is lost. It
// touches the object's own renderer, not those of its children.
void SetAlpha(SceneObject& object, float alpha) {
  if (auto* renderer = object.Get<SpriteRenderer>()) renderer->color = Color(1, 1, 1, alpha);
}

// Accepts an empty reference and an object without a slide, so callers can pass the hub's
// references unchecked.
void OpenSlide(Ref<SceneObject> object, bool open) {
  if (!object) return;
  if (auto* slide = object->Get<UISmoothSlide>()) open ? slide->Open() : slide->Close();
}

}  // namespace

// ---------------------------------------------------------------- shared start steps

namespace builder_start {

// Looks at the first child alone, because a start is refused while there is one. The spawn methods
// use the result as their "occupied" test.
Ref<SceneObject> PreviewObject() {
  if (!Hub::preview || Hub::preview->ChildCount() == 0) return {};
  return Hub::preview->Child(0).Self();
}

Vec3 ViewCentre() {
  // Without a main camera, new objects land at the world origin.
  if (!GlobalSetting::mainCamera) return Vec3(0);
  Vec3 centre = GlobalSetting::mainCamera->ViewportToWorld(viewPoint);
  return Vec3(centre.x, centre.y, 0);
}

// Reaches the bodies that exist at the time of the call, so it has to follow Instantiate.
void MakeStatic(SceneObject& object) {
  for (Body* body : object.GetAllInChildren<Body>(true)) body->SetType(BodyType::Static);
}

// Call it after setting Hub::selectedObject to the root: the selection then moves from the root to
// its first child. A root without children stays selected itself.
void StartLiving(Ref<SceneObject> root) {
  for (const LayoutFix& fix : kLivingLayout)
    if (SceneObject* element = ChildAt(*root, fix.path))
      if (auto* rect = element->Get<RectTransform>()) rect->anchoredPosition = fix.at;
  // The fade has to come before the first limb is set to full alpha below, or it would dim that
  // limb as well.
  for (SpriteRenderer* renderer : root->GetAllInChildren<SpriteRenderer>(true))
    renderer->color = Color(1, 1, 1, kFadedAlpha);
  if (Hub::mainCamera)
    if (auto* camera = Hub::mainCamera->Object().Get<CameraMovementForModMenu>())
      camera->selectedObjectRoot = root;
  Hub::selectedObjectRoot = root;
  if (root->ChildCount() > 0) {
    Hub::selectedObject = root->Child(0).Self();
    SetAlpha(*Hub::selectedObject, 1);
  }
}

void ShowBuilder(Ref<SceneObject> list) {
  OpenSlide(list, false);
  // Picks whichever list was not passed in: given selectTemplate it closes selectTemplateLoaded,
  // and given anything else it closes selectTemplate.
  OpenSlide(list == Hub::selectTemplate ? Hub::selectTemplateLoaded : Hub::selectTemplate, false);
  // The slide sits on the builder's parent, not on the builder object.
  if (Hub::builder) OpenSlide(Hub::builder->Parent(), true);
  Hub::canDragCamera = true;
  if (Hub::steps) Hub::steps->SetSteps();
}

}  // namespace builder_start

// ---------------------------------------------------------------- base templates

void SelectTemplate::OnStart() {
  World& world = World::Get();
  for (size_t i = 0; i < selectObjectEntries.size(); i++) {
    const SelectObjectTypeEntry& group = selectObjectEntries[i];
    Ref<SceneObject> row = world.Instantiate(verticalContainer.Root(), container);
    // The row takes the buttons itself unless its links name a content object.
    Ref<SceneObject> content = row;
    if (auto* links = row->Get<TemplateRowLinks>()) {
      if (links->label) links->label->text = group.type;
      if (links->content) content = links->content;
    }
    for (const SelectObjectEntry& entry : group.selectObjectEntries) {
      Ref<SceneObject> button = world.Instantiate(selectButton.Root(), content);
      SpawnModTemplate& spawn = button->Add<SpawnModTemplate>();
      spawn.templateToSpawn = entry.gameObj;
      // The group's index becomes the mode, so reordering the groups changes what their buttons
      // start: an entry in the third group gets i = 2, a firearm.
      spawn.mode = int(i);
      if (auto* links = button->Get<TemplateButtonLinks>()) {
        if (links->icon) links->icon->sprite = entry.icon;
        // Entries have no name of their own, so each button repeats its group's label.
        if (links->label) links->label->text = group.type;
        Ref<SpawnModTemplate> self(&spawn);
        if (links->button) links->button->onClick.Subscribe(self, [self] { self->SpawnTemplate(); });
      }
    }
  }
}

void SpawnModTemplate::SpawnTemplate() {
  // A second press while an object is being built does nothing, which protects the work in the
  // preview.
  if (builder_start::PreviewObject() || !templateToSpawn) return;
  Ref<SceneObject> object = World::Get().Instantiate(templateToSpawn.Root(), Hub::preview);
  object->SetPosition(builder_start::ViewCentre());
  Hub::selectedObject = object;
  // File name, type and category go back to their defaults, so a new object does not inherit those
  // of the mod edited before it.
  Hub::fileName = Hub::kDefaultFileName;
  Hub::type = Hub::kDefaultType;
  Hub::category = Hub::kDefaultCategory;
  builder_start::MakeStatic(*object);
  Hub::objectMode = mode;
  if (mode == int(ObjectMode::Living)) builder_start::StartLiving(object);
  builder_start::ShowBuilder(Hub::selectTemplate);
}

// ---------------------------------------------------------------- stored mods

void SelectLoadedTemplate::Get(const std::string& filter) {
  World& world = World::Get();
  // Counts down so that the remaining indexes stay valid even if a destroyed child leaves the
  // container at once.
  for (int i = container->ChildCount() - 1; i >= 0; i--) world.Destroy(container->Child(i).Self());
  fileNames = SpawnMenuSorting::GetList(false, "", filter);
  if (emptyHint) {
    emptyHint->SetActive(fileNames.empty());
    if (auto* hint = emptyHint->Get<Text>()) hint->text = filter.empty() ? kNoneStored : kNoneFound;
  }
  Ref<SceneObject> content;
  for (size_t i = 0; i < fileNames.size(); i++) {
    const std::string& name = fileNames[i];
    // Starts a row at every third file: seven files open rows at i = 0, 3 and 6, and the last row
    // holds one button.
    if (i % kPerRow == 0) {
      Ref<SceneObject> row = world.Instantiate(verticalContainer.Root(), container);
      auto* links = row->Get<TemplateRowLinks>();
      content = links && links->content ? links->content : row;
    }
    Ref<SceneObject> button = world.Instantiate(selectButton.Root(), content);
    SpawnModTemplateLoaded& spawn = button->Add<SpawnModTemplateLoaded>();
    spawn.fileName = name;
    spawn.defaultTemplate = defaultTemplate;
    spawn.defaultLivingTemplate = defaultLivingTemplate;
    spawn.defaultFirearmTemplate = defaultFirearmTemplate;
    auto* links = button->Get<TemplateButtonLinks>();
    if (!links) continue;
    // Only the label reference is passed here; the button's own OnStart writes the name into it.
    spawn.text = links->label;
    Ref<SpawnModTemplateLoaded> self(&spawn);
    if (links->button) links->button->onClick.Subscribe(self, [self] { self->SpawnTemplate(); });
    // Only the icon is read here; both formats keep it under the same keys.
    Result<std::string> text = ReadFileText(JoinPath(ModsFolder(), name), kMaxRecordJsonBytes);
    // The press handler is already attached, so a file that can't be read or parsed still has a
    // working button, just without its icon. Pressing it goes through the normal reopen and its
    // error report.
    if (!text) continue;
    Result<ModFile> file = ParseModFile(text.Value());
    if (!file) continue;
    // Relies on a successful parse having set one of the two records: old is read without a test
    // when current is empty.
    const std::vector<uint8_t>& icon =
        file.Value().current ? file.Value().current->icon : file.Value().old->icon;
    Result<Picture> picture = ModPacker::DecodePicture(icon);
    if (picture && links->icon)
      links->icon->sprite =
          Sprite::FromPicture(picture.Value(), Vec2(0.5f), kIconPixelsPerUnit, {}, AtlasGroup::Interface);
  }
}

void SpawnModTemplateLoaded::OnStart() {
  if (text) text->text = ModName(fileName);
}

void SpawnModTemplateLoaded::SpawnTemplate() {
  if (builder_start::PreviewObject()) return;
  Status spawned = Done{};
  // Exceptions become an Error, so thrown and returned failures go through the same cleanup below.
  try {
    spawned = Spawn();
  } catch (const std::exception& e) {
    spawned = Error{e.what()};
  }
  if (spawned) return builder_start::ShowBuilder(Hub::selectTemplateLoaded);
  // The log gets the real reason, while the player sees the short message.
  Log::Warningf("{}: {}", fileName, spawned.ErrorMessage());
  if (GlobalSetting::logger) GlobalSetting::logger->Log(kCorrupted);
  // Whatever was placed goes, the whole body too: a failed reopen leaves the preview empty.
  if (Hub::preview)
    for (int i = Hub::preview->ChildCount() - 1; i >= 0; i--)
      World::Get().Destroy(Hub::preview->Child(i).Self());
  // Spawn may have pointed the selection, its root and the camera at the object just destroyed, so
  // all three are cleared.
  Hub::selectedObject = {};
  Hub::selectedObjectRoot = {};
  if (Hub::mainCamera)
    if (auto* camera = Hub::mainCamera->Object().Get<CameraMovementForModMenu>())
      camera->selectedObjectRoot = {};
}

// Parses the file just to choose a template; the packer is given the file name and does the
// filling. A file that fails to parse or has the old format is no error at this point: the record
// keeps its default values and the final status comes from ConvertJsonToObject.
Status SpawnModTemplateLoaded::Spawn() {
  World& world = World::Get();
  ModObjectN record;
  Result<std::string> contents = ReadFileText(JoinPath(ModsFolder(), fileName), kMaxRecordJsonBytes);
  if (contents)
    if (Result<ModFile> file = ParseModFile(contents.Value()); file && file.Value().current)
      record = *file.Value().current;
  // The stored type counts only when the version matches; any other record takes the misc branch.
  const bool current = record.convertVersion == ModObjectN::kCurrentVersion;
  const Vec3 canvasAt = Hub::worldCanvas ? Hub::worldCanvas->Position() : Vec3(0);
  Ref<SceneObject> object;
  if (current && record.modType == int(ModType::Living)) {
    if (!defaultLivingTemplate) return Error{"no living template"};
    object = world.Instantiate(defaultLivingTemplate.Root(), Hub::preview);
    object->SetPosition(canvasAt);
    // Set before StartLiving, which replaces it with the first limb.
    Hub::selectedObject = object;
    Hub::objectMode = int(ObjectMode::Living);
    builder_start::StartLiving(object);
  } else if (current && record.modType == int(ModType::Firearm)) {
    if (!defaultFirearmTemplate) return Error{"no firearm template"};
    Hub::objectMode = int(ObjectMode::Firearm);
    object = world.Instantiate(defaultFirearmTemplate.Root(), Hub::preview);
    object->SetPosition(canvasAt);
    Hub::selectedObject = object;
  } else {
    if (!defaultTemplate) return Error{"no misc template"};
    Hub::objectMode = int(ObjectMode::Misc);
    object = world.Instantiate(defaultTemplate.Root(), Hub::preview);
    object->SetPosition(builder_start::ViewCentre());
    Hub::selectedObject = object;
  }
  object->SetActive(true);
  builder_start::MakeStatic(*object);
  ModPacker* packer =
      GlobalSetting::mainCamera ? GlobalSetting::mainCamera->Object().Get<ModPacker>() : nullptr;
  // An error here comes after the object was placed; SpawnTemplate then empties the preview.
  if (!packer) return Error{"no mod packer"};
  // ConvertJsonToObject takes just a file name, so its target has to be set first.
  packer->objectToConvert = object;
  return packer->ConvertJsonToObject(fileName);
}

}  // namespace kb
