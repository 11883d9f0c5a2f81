/*
 * Hands paths to one worker thread and collects the decoded clips by ticket. Start records a
 * pending result and queues the path, Work decodes it and fills in the result, and Poll removes a
 * finished result as it returns it.
 */
#include "platform/audio/audio_importer.h"

#include "platform/audio/audio_file.h"

namespace kb {

AudioImporter& AudioImporter::Get() {
  static AudioImporter importer;
  return importer;
}

AudioImporter::~AudioImporter() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so the worker cannot miss it between testing the condition and going to
    // sleep.
    stopping_ = true;
  }
  wake_.notify_one();
  if (worker_.joinable()) worker_.join();
}

AudioImporter::Ticket AudioImporter::Start(std::string path) {
  Ticket ticket;
  {
    std::lock_guard lock(mutex_);
    ticket = nextTicket_++;
    results_[ticket] = Status{};
    queue_.emplace_back(ticket, std::move(path));
    // A new worker first blocks on the mutex held here, so it finds the queue already filled.
    if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
  }
  wake_.notify_one();
  return ticket;
}

AudioImporter::Status AudioImporter::Poll(Ticket ticket) {
  std::lock_guard lock(mutex_);
  auto it = results_.find(ticket);
  if (it == results_.end()) return Status{State::Failed, {}, "unknown or already delivered import"};
  // The entry stays in the table, as the worker will fill it in later.
  if (it->second.state == State::Pending) return Status{};
  Status finished = std::move(it->second);
  results_.erase(it);
  return finished;
}

void AudioImporter::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    // Paths still queued at shutdown are dropped; a decode in progress finishes first.
    if (stopping_) return;
    auto [ticket, path] = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    Result<AudioClip> decoded = DecodeAudioFile(path);  // the slow part, outside the lock
    lock.lock();
    Status& status = results_[ticket];
    if (decoded) {
      status.state = State::Done;
      status.clip = std::move(decoded.Value());
    } else {
      status.state = State::Failed;
      status.message = decoded.ErrorMessage();
    }
  }
}

}  // namespace kb
