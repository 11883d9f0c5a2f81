#include "content/ui/file_picker.h"

#include "content/sprites.h"
#include "content/ui/builders.h"
#include "content/ui/theme.h"
#include "content/ui/thumbnail_cache.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "platform/storage/paths.h"
#include "platform/ui/canvas.h"

namespace kb::ui {

namespace {

constexpr Vec2 kPickerSize{1400, 960};
// Thumbnails decoded when a folder opens; further pictures show the picture icon, so a folder of
// hundreds of photos still opens at once.
constexpr int kThumbnailsPerFolder = 48;
// The path line keeps its end (the folders nearest the player) when it is longer than this.
constexpr size_t kMaxPathChars = 64;
constexpr const char* kEllipsis = "…";

std::string ShortPath(const std::string& path) {
  if (path.size() <= kMaxPathChars) return path;
  size_t cut = path.size() - kMaxPathChars;
  while (cut < path.size() && (uint8_t(path[cut]) & 0xC0) == 0x80) cut++;  // not inside a UTF-8 sequence
  return kEllipsis + path.substr(cut);
}

}  // namespace

Ref<FilePicker> MakePicker(Ref<SceneObject> canvas, FileKind kind, PickDone done, std::string startFolder) {
  bool images = kind == FileKind::Image;
  SceneObject& root = CreateUiObject(images ? "Image picker" : "Audio picker", canvas);
  root.Get<RectTransform>()->Stretch();
  // The dimmed backdrop takes every touch outside the window: the picker is modal.
  Image& dim = root.Add<Image>();
  dim.sprite = GameSprite(Theme::kDimFrame);
  dim.type = ImageType::Sliced;
  FilePicker& picker = root.Add<FilePicker>();
  Ref<FilePicker> self = &picker;
  picker.kind_ = kind;
  picker.done_ = std::move(done);

  WindowParts window = Window(root.Self(), images ? "Choose a picture" : "Choose a sound", kPickerSize,
                              [self] { self->Cancel(); });
  Ref<SceneObject> nav = Row(window.body);
  IconButton(nav, "up", [self] { self->OpenParent(); }).Object().name = "Up";
  IconButton(nav, "folder", [self] { self->Open(DownloadDir().string()); }).Object().name = "Downloads";
  picker.pathText_ = &Caption(nav, "");
  picker.pathText_->alignment = Alignment::MiddleLeft;
  picker.pathText_->Object().Add<LayoutElement>().flexibleWidth = 1;

  picker.messageText_ = &Label(window.body, "");
  picker.messageText_->color = Theme::DimTextColor();
  ListParts list = List(window.body);
  picker.list_ = list.root;
  picker.listContent_ = list.content;

  Ref<SceneObject> actions = Row(window.body);
  Spacer(actions);
  Button(actions, "Cancel", [self] { self->Cancel(); });

  if (startFolder.empty()) startFolder = DownloadDir().string();
  if (startFolder.empty()) startFolder = "/";  // no home folder: start at the top
  picker.Open(startFolder);
  return self;
}

Ref<FilePicker> ImagePicker(Ref<SceneObject> canvas, PickDone done, std::string startFolder) {
  return MakePicker(canvas, FileKind::Image, std::move(done), std::move(startFolder));
}

Ref<FilePicker> AudioPicker(Ref<SceneObject> canvas, PickDone done, std::string startFolder) {
  return MakePicker(canvas, FileKind::Audio, std::move(done), std::move(startFolder));
}

void FilePicker::Open(const std::string& folder) {
  folder_ = folder;
  pathText_->text = ShortPath(folder);
  // Old rows leave the layout at once; their objects go at the end of the frame.
  for (const Ref<SceneObject>& row : listContent_->Children()) {
    row->SetActive(false);
    World::Get().Destroy(row);
  }
  if (auto* scroll = list_->Get<ScrollRect>()) {
    scroll->StopMovement();
    scroll->SetNormalizedPosition({0, 1});  // the top of the new folder
  }

  Result<std::vector<FileEntry>> entries = FileBrowser::List(folder, kind_);
  if (!entries) {
    Log::Warning("Picker: " + entries.ErrorMessage());
    ShowMessage("This folder cannot be opened. Go up or choose another.");
    return;
  }
  int thumbnailsLeft = kThumbnailsPerFolder;
  for (const FileEntry& entry : entries.Value()) AddEntry(entry, thumbnailsLeft);
  bool anyFile =
      std::any_of(entries.Value().begin(), entries.Value().end(), [](auto& e) { return !e.isFolder; });
  ShowMessage(anyFile                    ? ""
              : kind_ == FileKind::Image ? "No pictures in this folder."
                                         : "No sounds in this folder.");
}

void FilePicker::OpenParent() {
  Open(FileBrowser::Parent(folder_));
}

void FilePicker::AddEntry(const FileEntry& entry, int& thumbnailsLeft) {
  Ref<FilePicker> self = this;
  std::string path = entry.path;
  if (entry.isFolder) {
    ListRow(listContent_, IconSprite("folder"), entry.name, "", [self, path] { self->Open(path); });
    return;
  }
  Sprite picture;
  if (kind_ == FileKind::Image && thumbnailsLeft > 0) {
    thumbnailsLeft--;
    picture = ThumbnailCache::Get(path);
  }
  if (!picture) picture = IconSprite(kind_ == FileKind::Image ? "image" : "sound");
  ListRow(listContent_, picture, entry.name, FileBrowser::SizeText(entry.sizeBytes),
          [self, path] { self->Choose(path); });
}

void FilePicker::ShowMessage(std::string message) {
  messageText_->Object().SetActive(!message.empty());
  messageText_->text = std::move(message);
}

void FilePicker::Choose(const std::string& path) {
  Finish(path);
}
void FilePicker::Cancel() {
  Finish(std::nullopt);
}

void FilePicker::Finish(std::optional<std::string> path) {
  if (!done_) return;  // already finished: a second tap in the same frame does nothing
  PickDone done = std::move(done_);
  done_ = nullptr;
  World::Get().Destroy(ObjectRef());
  done(std::move(path));
}

}  // namespace kb::ui
