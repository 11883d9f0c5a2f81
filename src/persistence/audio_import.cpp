/*
 * Runs a sound import from request to clean-up, spread over several frames. ClipLoader keeps a
 * ticket for the importer and polls it each frame, turning the result into flags and an event. The
 * holder's routine starts a loader, waits on those flags and puts the trimmed clip on the target,
 * while the event separately starts the holder's timed removal.
 */
#include "persistence/audio_import.h"

#include <utility>

#include "persistence/mod_packer.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "platform/services/system_info.h"

namespace kb {

void ClipLoader::Import(const std::string& path) {
  isReady = isError = false;
  error.clear();
  clip = {};
  // Replacing the ticket abandons a decode still running: OnFrame polls only the latest one, so an
  // older file can no longer set isReady.
  ticket_ = AudioImporter::Get().Start(path);
}

void ClipLoader::OnFrame() {
  if (ticket_ == 0) return;
  AudioImporter::Status status = AudioImporter::Get().Poll(ticket_);
  if (status.state == AudioImporter::State::Pending) return;
  // Cleared before the result is published, so each ticket is reported once and a listener that
  // calls Import from onLoaded keeps its new ticket.
  ticket_ = 0;
  if (status.state == AudioImporter::State::Failed) {
    isError = true;
    error = status.message;
    return;
  }
  clip = status.clip;
  isReady = true;
  onLoaded.Raise(clip);
}

Ref<ClipLoader> DestroyObjectOnAudioLoaded::Loader() const {
  bool desktop = SystemInfo::OperatingSystemText().find("Windows") != std::string::npos;
  return desktop ? desktopClipLoader : mobileClipLoader;
}

Routine DestroyObjectOnAudioLoaded::Import(std::string path, Ref<AudioSource> target) {
  // Counted while the routine lives: however it ends, its holder destroyed with it included.
  struct PendingMark {
    PendingMark() { pending_++; }
    ~PendingMark() { pending_--; }
  } mark;
  Ref<ClipLoader> loader = Loader();
  if (!loader) {
    Log::Warning("No clip loader on the audio importer");
    World::Get().Destroy(ObjectRef());
    co_return;
  }
  loader->onLoaded.Subscribe(Ref<Component>(this), [this](const AudioClip& clip) { DesrtoyOnLoad(clip); });
  loader->Import(path);
  while (!loader->isReady && !loader->isError) co_await Wait::NextFrame();
  Log::Infof("{} {}", loader->isReady ? "True" : "False", loader->error);
  if (!loader->isReady) {
    World::Get().Destroy(ObjectRef());  // no loaded event will come to remove the holder
    co_return;
  }
  const AudioClip& clip = loader->clip;
  Log::Infof("Loaded audio. Samples: {}", clip.Frames());
  if (target) target->clip = ModPacker::TrimSilence(clip, clip.Samples());
}

void DestroyObjectOnAudioLoaded::DesrtoyOnLoad(const AudioClip&) {
  // Import may not have resumed yet when the event arrives. Destroying the holder right here would
  // end that routine before the clip reached its target.
  StartRoutine(DelayedDestroy());
}

Routine DestroyObjectOnAudioLoaded::DelayedDestroy() {
  co_await Wait::RealSeconds(kDestroyDelaySeconds);
  World::Get().Destroy(ObjectRef());
}

}  // namespace kb
