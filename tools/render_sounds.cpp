// Renders every sound recipe to WAV files for inspection: render_sounds OUT_DIR [SOUNDS_DIR]
// writes OUT_DIR/<name with '/' as '_'>_<take>.wav, one per take.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/audio/audio_file.h"
#include "platform/audio/sound_recipe.h"
#include "platform/storage/file.h"

// Goes on after a failed take, reporting it on stderr and counting it, so one bad sound doesn't
// hide the rest. Exits with 2 for a missing argument, 1 if a take failed and 0 otherwise.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: render_sounds OUT_DIR [SOUNDS_DIR]\n");
    return 2;
  }
  std::filesystem::create_directories(argv[1]);
  kb::SoundLibrary library = kb::LoadSoundLibrary(argc > 2 ? argv[2] : "");
  int failures = 0;
  for (const auto& [name, takes] : library) {
    std::string base = name;
    // Flattens the name so that no subfolders are needed: "ui/click" with two takes gives
    // ui_click_0.wav and ui_click_1.wav.
    for (char& c : base)
      if (c == '/') c = '_';
    for (size_t i = 0; i < takes.size(); i++) {
      std::string path = std::string(argv[1]) + "/" + base + "_" + std::to_string(i) + ".wav";
      kb::Result<std::vector<uint8_t>> wav = kb::EncodeWav(takes[i]);
      // An encoding error becomes a Status as well, so the check below covers both steps.
      kb::Status written =
          wav ? kb::WriteFileAtomic(path, wav.Value()) : kb::Status(kb::Error{wav.ErrorMessage()});
      if (!written) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), written.ErrorMessage().c_str());
        failures++;
      }
    }
  }
  std::printf("%zu sounds rendered\n", library.size());
  return failures == 0 ? 0 : 1;
}
