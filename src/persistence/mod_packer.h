// The mod packer. So far only its clean-up of the folder of temporary decoded mod sounds, which
// every scene start runs; packing mods into files comes with the mod format.
#pragma once

namespace kb {

class ModPacker {
 public:
  // The folder of temporary decoded sounds, under the data folder.
  static constexpr const char* kTempFolder = "Temp";

  // Deletes every file directly in the temporary folder, when it exists; subfolders are left alone.
  // A file that cannot be deleted is skipped with a warning and the next one is tried.
  static void ClearTempFiles();
};

}  // namespace kb
