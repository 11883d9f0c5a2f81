// Decodes sound files off the main thread. The game's only worker thread: it takes paths from a
// queue, decodes each with DecodeAudioFile (which touches nothing shared: no log, no world) and
// leaves the result in a table. Both are guarded by one mutex; the decoded clip reaches the main
// thread only through Poll, and once delivered the worker holds no reference to it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/audio/audio_clip.h"

namespace kb {

class AudioImporter {
 public:
  using Ticket = uint64_t;  // 0 is never issued
  enum class State { Pending, Done, Failed };
  struct Status {
    State state = State::Pending;
    AudioClip clip;       // when Done
    std::string message;  // when Failed
  };

  static AudioImporter& Get();
  ~AudioImporter();

  // Queues `path` for decoding; the worker starts on first use.
  Ticket Start(std::string path);
  // Pending while the file is queued or decoding. Done or Failed is delivered once: the ticket is
  // forgotten then, and polling it again (or polling a ticket never issued) gives Failed.
  Status Poll(Ticket ticket);

 private:
  AudioImporter() = default;
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<Ticket, std::string>> queue_;
  std::map<Ticket, Status> results_;  // an entry for every ticket issued and not yet delivered
  Ticket nextTicket_ = 1;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace kb
