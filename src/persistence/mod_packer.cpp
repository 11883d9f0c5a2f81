#include "persistence/mod_packer.h"

#include <filesystem>

#include "platform/scene/log.h"
#include "platform/storage/file.h"
#include "platform/storage/paths.h"

namespace kb {

void ModPacker::ClearTempFiles() {
  std::error_code error;
  std::string folder = (DataDir() / kTempFolder).string();
  if (!std::filesystem::is_directory(folder, error)) return;  // nothing decoded yet
  auto files = ListFiles(folder);
  if (!files) {
    Log::Warningf("Cannot list the temporary folder: {}", files.ErrorMessage());
    return;
  }
  for (const std::string& name : files.Value())
    if (Status removed = RemoveFile(JoinPath(folder, name)); !removed)
      Log::Warningf("Cannot delete the temporary file {}: {}", name, removed.ErrorMessage());
}

}  // namespace kb
