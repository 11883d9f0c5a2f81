// The old mod file record, as far as the mod file listing reads it.
#pragma once

namespace kb {

struct ModObject {
  bool isActivated = false;  // shown in the spawn menu

  template <class V>
  void Fields(V& v) {
    v("isActivated", isActivated);
  }
};

inline constexpr const char* kModsFolder = "Mods";
inline constexpr const char* kModExtension = ".vepmod";

}  // namespace kb
