// The shot-sound import of firearm mods: a clip loader that decodes a sound file on the audio
// importer's worker thread, and the holder object that carries the loader and the import routine.
#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_importer.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/routine.h"

namespace kb {

class AudioSource;

// Decodes one file at a time off the main thread and reports on the main thread, once a frame.
class ClipLoader : public Component {
 public:
  Event<AudioClip> onLoaded;  // raised once with the clip when the file has decoded
  bool isReady = false;       // the clip has loaded
  bool isError = false;       // the file could not be decoded
  std::string error;          // why, when isError
  AudioClip clip;             // when isReady

  // Starts decoding `path`, forgetting any earlier result.
  void Import(const std::string& path);
  void OnFrame() override;

 private:
  AudioImporter::Ticket ticket_ = 0;
};

// On the importer holder: picks the loader for this system, runs the import and removes the holder
// 2 s of real time after the loaded event, or at once when the import failed.
class DestroyObjectOnAudioLoaded : public Component {
 public:
  static constexpr double kDestroyDelaySeconds = 2;

  Ref<ClipLoader> desktopClipLoader;  // used where the system description contains "Windows"
  Ref<ClipLoader> mobileClipLoader;   // used everywhere else

  // The loader for this system.
  Ref<ClipLoader> Loader() const;
  // Imports `path` and puts the trimmed clip on `target`, which may die meanwhile.
  Routine Import(std::string path, Ref<AudioSource> target);
  // Imports still on their way, in this or an earlier scene. A mod stored meanwhile would write
  // the clip its gun had before its own sound arrived.
  static int Pending() { return pending_; }
  void DesrtoyOnLoad(const AudioClip& clip);
  Routine DelayedDestroy();

 private:
  static inline int pending_ = 0;
};

}  // namespace kb
