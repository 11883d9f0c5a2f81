/*
 * Builds the mod list from the files in a folder and writes each row's toggle back to its file.
 * GetList clears the container and has AddRow read each file, make a row and fill in its icon,
 * label and file name. From then on the row's ModButtonLinks works alone: OnStart reads the flag
 * from the file and ChangeActivation rewrites it, both finding the file by the folder and fileName
 * that AddRow stored.
 */
#include "persistence/get_mods_list.h"

#include <cmath>

#include "persistence/mod_file.h"
#include "persistence/mod_packer.h"
#include "platform/render/sprite.h"
#include "platform/scene/log.h"
#include "platform/storage/file.h"
#include "platform/storage/paths.h"
#include "platform/storage/record_json.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace kb {

namespace {

constexpr float kIconPixelsPerUnit = 100;

Result<std::string> ReadMod(const std::string& path) {
  return ReadFileText(path, kMaxRecordJsonBytes);
}

std::string FolderOr(const std::string& folder) {
  return folder.empty() ? ModsFolder() : folder;
}

}  // namespace

void GetModsList::GetList() {
  fileNames.clear();
  World& world = World::Get();
  // Destroyed objects are gone only at the end of the frame, so the container may hold old and new
  // rows together for a moment.
  if (container)
    for (const Ref<SceneObject>& child : container->Children()) world.Destroy(child);
  Result<std::vector<std::string>> files = ListFiles(FolderOr(folder), kModExtension);
  int rows = 0;
  if (files) {  // no mods folder: an empty list
    for (const std::string& file : files.Value()) {
      fileNames.push_back(file);
      // A broken file costs only its own row: its name stays in fileNames, a warning is logged and
      // the loop goes on. It does not count in rows, so a folder with nothing but broken files
      // still shows the hint.
      if (Status row = AddRow(file); row)
        rows++;
      else
        Log::Warningf("{}: {}", file, row.ErrorMessage());
    }
  }
  if (emptyHint) emptyHint->SetActive(rows == 0);
}

Status GetModsList::AddRow(const std::string& file) {
  Result<std::string> text = ReadMod(JoinPath(FolderOr(folder), file));
  if (!text) return Error{text.ErrorMessage()};
  // Only the icon is read, and both formats hold it under the same keys.
  ModObject mod;
  if (Status read = ReadJson(text.Value(), mod); !read) return read;
  if (!modButton || !container) return Error{"the list has no row template"};
  Ref<SceneObject> row = World::Get().Instantiate(modButton.Root(), container);
  ModButtonLinks* links = row->Get<ModButtonLinks>();
  if (!links) return Error{"the row template has no ModButtonLinks"};
  links->folder = folder;
  Result<Picture> picture = ModPacker::DecodePicture(mod.icon);
  if (!picture) return Error{"icon: " + picture.ErrorMessage()};
  if (Image* image = links->icon.Get()) {
    image->sprite = Sprite::FromPicture(picture.Value(), Vec2(0.5f), kIconPixelsPerUnit);
    // The icon keeps its shape within a fixed length: a square is 176.78 on a side.
    Vec2 size(float(picture.Value().width), float(picture.Value().height));
    // Scales the picture's diagonal to kIconLength: 400 by 300 has a diagonal of 500, so it is
    // shown at 200 by 150.
    Vec2 shown = kIconLength * size / std::sqrt(size.x * size.x + size.y * size.y);
    LayoutElement* layout = image->Object().Get<LayoutElement>();
    if (!layout) layout = &image->Object().Add<LayoutElement>();
    // Minimum and preferred size are both set, so the layout does not squeeze the icon below its
    // computed shape.
    layout->minWidth = layout->preferredWidth = shown.x;
    layout->minHeight = layout->preferredHeight = shown.y;
  }
  if (Text* label = links->text.Get()) label->text = ModName(file);
  links->fileName = file;
  return Done{};
}

void ModButtonLinks::OnStart() {
  Result<std::string> content = ReadMod(JoinPath(FolderOr(folder), fileName));
  ModObjectN mod;
  if (!content || !ReadJson(content.Value(), mod)) {
    Log::Info("Corrupted file");
    return;
  }
  if (Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(mod.isActivated);
}

void ModButtonLinks::ChangeActivation() {
  if (!toggle) return;
  std::string path = JoinPath(FolderOr(folder), fileName);
  if (Status written = WriteActivation(path, toggle->IsOn()); !written) {
    Log::Warningf("Cannot change the activation of {}: {}", fileName, written.ErrorMessage());
    // Without notification, since a notified change would call for another write right after the
    // failed one.
    toggle->SetIsOnWithoutNotify(!toggle->IsOn());  // the row shows what the file still says
  }
}

// Reads the file afresh and changes one field of the parsed record. ParseModFile fills either
// current or old, and writing back that same record is what keeps the format.
Status ModButtonLinks::WriteActivation(const std::string& path, bool activated) {
  Result<std::string> text = ReadMod(path);
  if (!text) return Error{text.ErrorMessage()};
  Result<ModFile> file = ParseModFile(text.Value());
  if (!file) return Error{file.ErrorMessage()};
  std::string json;
  if (file.Value().current) {
    file.Value().current->isActivated = activated;
    json = ToJson(*file.Value().current);
  } else {
    file.Value().old->isActivated = activated;
    json = ToJson(*file.Value().old);
  }
  // Written atomically, so a write that breaks off leaves the former file and not half a mod.
  return WriteFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(json.data()), json.size()));
}

}  // namespace kb
