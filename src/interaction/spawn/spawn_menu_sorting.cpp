/*
 * Fills the catalogue with saves and mods, then turns each page of it into objects: titles, rows
 * and buttons. Later changes go through the catalogue too, so AddMod and UpdateSaves replace a
 * page by building it again from its entries. Pages are found by position, child i of the menu
 * being page i, so a replaced page must return to its old place. Building, rebuilding and the
 * mirror slide share the button lists and targetScale.
 */
#include "interaction/spawn/spawn_menu_sorting.h"

#include <algorithm>
#include <cctype>

#include "core/ui/layout_widgets.h"
#include "interaction/spawn/ghost_renderer.h"
#include "interaction/spawn/spawner.h"
#include "persistence/mod_file.h"
#include "persistence/save_file.h"
#include "platform/scene/log.h"
#include "platform/storage/file.h"
#include "platform/storage/paths.h"
#include "platform/storage/record_json.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace kb {

namespace {

// The parameter is an unsigned char because std::tolower is undefined for negative values other
// than EOF, which a plain char can hold for non-ASCII bytes.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string UpToFirstDot(const std::string& name) {
  return name.substr(0, name.find('.'));
}

Text* FirstLabel(SceneObject& button) {
  return button.GetInChildren<Text>(true);
}

// The object that carries the spawner and the icon: child 1 of the preview holder (child 0).
SceneObject* SpawnerObject(SceneObject& button) {
  if (button.ChildCount() < 1 || button.Child(0).ChildCount() < 2) return nullptr;
  return &button.Child(0).Child(1);
}

// An exact match on the mod's category wins, then its custom one in lower case, made when absent:
// "Lasers" makes "lasers", which later mods can join. The reference holds until the page's
// category list next grows.
Category& CategoryFor(SpawnButtonList& page, const ModedObject& mod) {
  for (Category& c : page.category)
    if (c.name == mod.category) return c;
  std::string custom = Lower(mod.customCategory);
  for (Category& c : page.category)
    if (c.name == custom) return c;
  page.category.push_back({custom, {}});
  return page.category.back();
}

}  // namespace

void SpawnMenuSorting::OnStart() {
  SpawnButtonsList::localSpawnButtonList = SpawnButtonsList::spawnButtonList;
  // Saves go in before the mods: they belong to the last category of the last page, and a mod may
  // append a category there.
  SetSavesList();
  SortMods();
  const SpawnPages& pages = *SpawnButtonsList::spawnButtonList;
  // One page shows at a time and the tabs switch; a player first sees the first page with entries.
  auto hasEntries = [](const SpawnButtonList& p) {
    return std::any_of(p.category.begin(), p.category.end(),
                       [](const Category& c) { return !c.buttons.empty(); });
  };
  size_t first = std::find_if(pages.begin(), pages.end(), hasEntries) - pages.begin();
  if (first == pages.size()) first = 0;
  for (size_t i = 0; i < pages.size(); i++) {
    Ref<SceneObject> page = NewPage();
    for (const Category& category : pages[i].category)
      BuildCategory(page->Child(0), category, i + 1 == pages.size());
    page->SetActive(i == first);
  }
}

// Only appends, so a second call on the same catalogue would list each save again.
void SpawnMenuSorting::SetSavesList() {
  std::string folder = SavesFolder();
  if (Status made = EnsureFolder(folder); !made) {
    Log::Warningf("Cannot make the saves folder: {}", made.ErrorMessage());
    return;
  }
  Category* saves = SpawnButtonsList::SavesCategory();
  Result<std::vector<std::string>> files = ListFiles(folder, kSaveExtension);
  if (!saves || !files) return;
  for (const std::string& file : files.Value()) {
    if (file == kCopySaveFile) continue;  // the copy buffer is pasted, not spawned
    Result<SaveObjectDataContainer> container = ReadSaveFile(JoinPath(folder, file));
    // A failed read is turned into a failed icon, so the one check below skips both kinds of
    // broken save.
    Result<Sprite> icon = container ? SaveIconSprite(container.Value()) : Result<Sprite>(Error{""});
    if (!icon) {
      Log::Warning("Broken save: " + file);
      continue;
    }
    auto button = std::make_shared<SpawnButton>();
    // The label stops at the first dot, so two saves can share one; path keeps the whole file name
    // and tells them apart.
    button->name = UpToFirstDot(file);
    button->path = file;
    button->Icon = icon.Value();
    saves->buttons.push_back(std::move(button));
  }
}

void SpawnMenuSorting::SortMods() {
  for (const ModedObject& mod : SpawnButtonsList::modedObjects) SortMod(mod);
}

int SpawnMenuSorting::SortMod(const ModedObject& mod) {
  SpawnPages& pages = *SpawnButtonsList::spawnButtonList;
  auto page =
      std::find_if(pages.begin(), pages.end(), [&](const SpawnButtonList& p) { return p.name == mod.type; });
  if (page == pages.end()) return -1;  // the loader admits only mods of a known page
  Log::Info(fmt::format("{} {}", page - pages.begin(), mod.type));
  auto button = std::make_shared<SpawnButton>();
  button->name = mod.name;
  button->Object = mod.Object;
  button->Icon = mod.icon;
  CategoryFor(*page, mod).buttons.push_back(std::move(button));
  return int(page - pages.begin());
}

void SpawnMenuSorting::AddMod(const ModedObject& mod) {
  int index = SortMod(mod);
  if (index >= 0) RebuildPage(size_t(index));
}

void SpawnMenuSorting::RebuildPage(size_t index) {
  const SpawnPages& pages = *SpawnButtonsList::spawnButtonList;
  if (index >= pages.size() || int(index) >= Object().ChildCount()) return;
  SceneObject& old = Object().Child(int(index));
  const bool shown = old.ActiveSelf();
  // Walks up from the button to see whether it sits under the old page. Both lists are pruned
  // while that page still exists, since the parent chain is the test.
  auto inOldPage = [&](const Ref<SceneObject>& button) {
    for (SceneObject* o = button.Get(); o; o = o->ParentPtr())
      if (o == &old) return true;
    return false;
  };
  std::erase_if(buttonObjects, inOldPage);
  std::erase_if(saveButtonObjects, inOldPage);
  old.SetParent({});
  World::Get().Destroy(old.Self());
  Ref<SceneObject> page = NewPage();
  for (const Category& category : pages[index].category)
    BuildCategory(page->Child(0), category, index + 1 == pages.size());
  // The new page came in as the last child. With four pages and index 1, detaching leaves three,
  // the new one becomes child 3 and moves back to 1.
  page->SetSiblingIndex(int(index));
  page->SetActive(shown);
  for (auto* update : Object().GetAllInChildren<VerticalLayoutGroupUpdate>()) update->UpdateLayout();
}

Ref<SceneObject> SpawnMenuSorting::NewPage() {
  Ref<SceneObject> page = World::Get().Instantiate(verticalContainerPreset.Root(), ObjectRef());
  if (auto* scroll = page->Get<ScrollRect>())
    scroll->viewport = Ref<RectTransform>(Object().Get<RectTransform>());
  return page;
}

void SpawnMenuSorting::BuildCategory(SceneObject& content, const Category& category, bool savesPage) {
  World& world = World::Get();
  Ref<SceneObject> title = world.Instantiate(categoryPreset.Root(), content.Self());
  title->SetLocalScale(Vec3(1));
  if (Text* label = FirstLabel(*title)) label->text = category.name;
  Ref<SceneObject> row;
  // A row starts at entries 0, 3, 6 and so on. Five entries make two rows, the second with two
  // buttons and a spacer; a single leftover gets no spacer. An empty category keeps its title but
  // makes no row, and 0 % 3 is not 2, so no spacer is made for it.
  for (size_t i = 0; i < category.buttons.size(); i++) {
    if (i % kButtonsPerRow == 0) row = world.Instantiate(horizontalContainerPreset.Root(), content.Self());
    Ref<SceneObject> button = BuildButton(*row, *category.buttons[i]);
    if (savesPage) saveButtonObjects.push_back(button);
  }
  // A row of two gets a spacer, so its buttons keep their size and place.
  if (category.buttons.size() % kButtonsPerRow == 2) world.Instantiate(spawnEmpty.Root(), row);
}

// The preview and the spawner get the same object and path, so what is dragged is what is spawned.
// Parts the preset lacks are skipped, and the button is still returned.
Ref<SceneObject> SpawnMenuSorting::BuildButton(SceneObject& row, const SpawnButton& entry) {
  Ref<SceneObject> button = World::Get().Instantiate(buttonPreset.Root(), row.Self());
  buttonObjects.push_back(button);
  // Built in the menu's current mirror state, so a saves page rebuilt while mirrored matches.
  SetMirror(*button, targetScale);
  if (button->ChildCount() > 0)
    if (auto* ghost = button->Child(0).Get<GhostRenderer>()) {
      ghost->root = entry.Object;
      ghost->path = entry.path;
    }
  if (Text* label = FirstLabel(*button)) label->text = entry.name;
  button->name = entry.name;
  if (entry.name == kCopyName) copyButton = button;
  if (SceneObject* spawnerObject = SpawnerObject(*button)) {
    if (auto* spawner = spawnerObject->Get<Spawner>()) {
      spawner->spawnObject = entry.Object;
      spawner->path = entry.path;
    }
    if (auto* image = spawnerObject->Get<Image>()) image->sprite = entry.Icon;
  }
  return button;
}

// The scales multiply: at -1 the button's flip and the label's cancel out. In mid-slide both
// shrink, so at 0.5 the label is at 0.25 of its full width.
void SpawnMenuSorting::SetMirror(SceneObject& button, float xScale) const {
  button.SetLocalScale(Vec3(xScale, 1, 1));
  // The label is flipped with its button, so it reads the right way round.
  if (Text* label = FirstLabel(button)) label->Object().SetLocalScale(Vec3(xScale, 1, 1));
}

void SpawnMenuSorting::UpdateSaves() {
  // Must run before saveButtonObjects is cleared, as that list tells which buttons are going away.
  std::erase_if(buttonObjects, [&](const Ref<SceneObject>& b) {
    return std::find(saveButtonObjects.begin(), saveButtonObjects.end(), b) != saveButtonObjects.end();
  });
  saveButtonObjects.clear();
  bool shown = true;
  if (Object().ChildCount() > 0) {
    SceneObject& old = Object().Child(Object().ChildCount() - 1);
    shown = old.ActiveSelf();
    // Out of the menu at once, so the new page is the last child from now on.
    old.SetParent({});
    World::Get().Destroy(old.Self());
  }
  Ref<SceneObject> page = NewPage();
  if (!SpawnButtonsList::spawnButtonList->empty())
    for (const Category& category : SpawnButtonsList::spawnButtonList->back().category)
      BuildCategory(page->Child(0), category, true);
  page->SetActive(shown);
  // A copy button built again above holds its entry's object, so it has to be pointed at `copy`
  // anew.
  GetCopy();
  for (auto* update : Object().GetAllInChildren<VerticalLayoutGroupUpdate>()) update->UpdateLayout();
}

void SpawnMenuSorting::GetCopy() {
  if (!copy || !copyButton || copyButton->ChildCount() < 1) return;
  if (auto* ghost = copyButton->Child(0).Get<GhostRenderer>()) ghost->root = copy;
  if (SceneObject* spawnerObject = SpawnerObject(*copyButton))
    if (auto* spawner = spawnerObject->Get<Spawner>()) spawner->spawnObject = copy;
}

void SpawnMenuSorting::Paste(Ref<SceneObject> container) {
  if (!container) return;
  if (container->ChildCount() > 0) {
    // Each detach shortens the child list, so the loop runs until the holder is empty. Whatever is
    // still under the container, the holder included, goes with it.
    SceneObject& holder = container->Child(0);
    while (holder.ChildCount() > 0) holder.Child(holder.ChildCount() - 1).SetParent({});
  }
  World::Get().Destroy(container);
}

void SpawnMenuSorting::Revert() {
  if (buttonObjects.empty() || !buttonObjects.front()) return;
  // The slide starts from the scale the first button has now, so it can turn back midway. A Slide
  // still running reads the same members and follows the new target.
  timeStartedLerping = World::Get().time.unscaledTime;
  lerpStart = buttonObjects.front()->WorldScale().x;
  targetScale = targetScale > 0 ? -1 : 1;
  StartRoutine(Slide());
}

// From 1 to -1 over 0.2 s, after 0.05 s u is 0.25, s is 0.0625 * 2.5 = 0.15625 and the result
// 0.6875. Past the end u stays 1; a lerpTime of 0 or less gives `end` at once.
float SpawnMenuSorting::Lerp(float start, float end, double timeStartLerping, float lerpTime) {
  double elapsed = World::Get().time.unscaledTime - timeStartLerping;
  float u = lerpTime > 0 ? std::clamp(static_cast<float>(elapsed / lerpTime), 0.0f, 1.0f) : 1;
  float s = u * u * (3 - 2 * u);
  return start + (end - start) * s;
}

Routine SpawnMenuSorting::Slide() {
  while (true) {
    co_await Wait::EndOfFrame();
    // The first button stands for the rest, as each step gives them one scale. The test is exact:
    // a full slide ends at 1 + (-2) * 1 = -1, which equals the target.
    if (buttonObjects.empty() || !buttonObjects.front() ||
        buttonObjects.front()->LocalScale().x == targetScale)
      co_return;
    // A second wait per round, so the buttons move on every other frame.
    co_await Wait::EndOfFrame();
    float x = Lerp(lerpStart, targetScale, timeStartedLerping, lerpTime);
    for (const Ref<SceneObject>& button : buttonObjects)
      if (button) SetMirror(*button, x);
  }
}

std::vector<std::string> SpawnMenuSorting::GetList(bool mustBeActivated, const std::string& path,
                                                   const std::string& filter) {
  std::vector<std::string> names;
  std::string folder = path.empty() ? (DataDir() / kModsFolder).string() : path;
  Result<std::vector<std::string>> files = ListFiles(folder, kModExtension);
  if (!files) return names;
  // Both sides are lowered, so "gun" finds "BigGun.v2" but "v2" does not, being after the first
  // dot. An empty filter matches every name.
  std::string wanted = Lower(filter);
  for (const std::string& file : files.Value()) {
    // Each file on its own: one that cannot be read or parsed is left out, and the rest follow.
    Result<std::string> text = ReadFileText(JoinPath(folder, file), kMaxRecordJsonBytes);
    if (!text) {
      Log::Warningf("Cannot read the mod file {}: {}", file, text.ErrorMessage());
      continue;
    }
    ModObject mod;
    if (!ReadJson(text.Value(), mod)) continue;
    if (mustBeActivated && !mod.isActivated) continue;
    if (Lower(UpToFirstDot(file)).find(wanted) == std::string::npos) continue;
    names.push_back(file);
  }
  return names;
}

}  // namespace kb
