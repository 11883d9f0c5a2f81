#include "platform/storage/file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>

#include <fmt/format.h>

namespace kb {

namespace {

// A write goes to `path` + this + the writer's process id, then is renamed over `path`.
constexpr std::string_view kTemporaryMark = ".tmp";

std::string SystemError(const std::string& path, const char* what) {
  return fmt::format("{}: {}: {}", path, what, std::strerror(errno));
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

Result<std::vector<uint8_t>> ReadFileBytes(const std::string& path, size_t maxBytes) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return Error{path + ": is a folder, not a file"};
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return Error{SystemError(path, "cannot open")};
  std::vector<uint8_t> bytes;
  constexpr size_t kChunk = 64 * 1024;
  // Read in chunks rather than trusting the size on disk, which may change under us; stop one
  // byte past the cap so an oversized file is refused without reading all of it.
  while (true) {
    size_t old = bytes.size();
    size_t want = std::min(kChunk, maxBytes + 1 - old);
    bytes.resize(old + want);
    size_t got = std::fread(bytes.data() + old, 1, want, file.get());
    bytes.resize(old + got);
    if (bytes.size() > maxBytes) return Error{fmt::format("{}: larger than {} bytes", path, maxBytes)};
    if (got < want) break;
  }
  if (std::ferror(file.get())) return Error{SystemError(path, "cannot read")};
  return bytes;
}

Result<std::string> ReadFileText(const std::string& path, size_t maxBytes) {
  auto bytes = ReadFileBytes(path, maxBytes);
  if (!bytes) return Error{bytes.ErrorMessage()};
  return std::string(bytes.Value().begin(), bytes.Value().end());
}

namespace {

// The rename is only lasting once the folder that holds the name is on the disk too: without this a
// power cut soon after a save could bring back the earlier file, or on some file systems none.
// File systems that cannot sync a folder (EINVAL) keep their own order and are not an error.
Status SyncFolderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Error{SystemError(folder, "cannot open the folder to sync")};
  bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  int syncError = errno;
  ::close(fd);
  errno = syncError;
  if (!synced) return Error{SystemError(folder, "cannot sync the folder")};
  return Done{};
}

// The process id in `name` when it is `file` + ".tmp" + digits, the temporary of a writer of `file`.
std::optional<long> WriterOfTemporary(std::string_view name, std::string_view file) {
  if (name.size() <= file.size() + kTemporaryMark.size() || !name.starts_with(file)) return std::nullopt;
  name.remove_prefix(file.size());
  if (!name.starts_with(kTemporaryMark)) return std::nullopt;
  name.remove_prefix(kTemporaryMark.size());
  long pid = 0;
  for (char c : name) {
    if (c < '0' || c > '9' || pid > 1000000000L) return std::nullopt;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

// A writer killed in the middle of a write leaves its temporary beside the file. Once a later write
// has landed, those whose writer is gone are only clutter; one whose process still runs may be a
// write in progress and is left alone.
void RemoveAbandonedTemporaries(const std::string& path) {
  const std::filesystem::path target(path);
  const std::string file = target.filename().string();
  std::error_code ec;
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::optional<long> writer = WriterOfTemporary(entry.path().filename().string(), file);
    if (!writer || *writer == static_cast<long>(getpid())) continue;
    if (::kill(pid_t(*writer), 0) == 0 || errno != ESRCH) continue;
    if (entry.is_symlink(ec) || !entry.is_regular_file(ec)) continue;
    ::unlink(entry.path().c_str());
  }
}

}  // namespace

Status WriteFileAtomic(const std::string& path, const FileProducer& produce) {
  std::string temporary = fmt::format("{}{}{}", path, kTemporaryMark, static_cast<long>(getpid()));
  // A leftover from a crashed run of the same process id is ours to replace; O_EXCL and O_NOFOLLOW
  // then make sure the file we write is one we created, not something a link points at.
  ::unlink(temporary.c_str());
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return Error{SystemError(temporary, "cannot create")};
  auto abandon = [&](Error error) {
    ::close(fd);
    ::unlink(temporary.c_str());
    return error;
  };
  WriteChunk write = [&](std::span<const uint8_t> bytes) -> Status {
    size_t written = 0;
    while (written < bytes.size()) {
      ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return Error{SystemError(temporary, "cannot write")};
      written += size_t(n);
    }
    return Done{};
  };
  Status produced = produce(write);
  if (!produced) return abandon(Error{produced.ErrorMessage()});
  bool synced = ::fsync(fd) == 0;
  bool closed = ::close(fd) == 0;
  if (!synced || !closed) {
    Error error{SystemError(temporary, synced ? "cannot close" : "cannot sync")};
    ::unlink(temporary.c_str());
    return error;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    Error error{SystemError(path, "cannot rename into place")};
    ::unlink(temporary.c_str());
    return error;
  }
  RemoveAbandonedTemporaries(path);
  return SyncFolderOf(path);
}

Status AppendFile(const std::string& path, std::string_view text) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return Error{SystemError(path, "cannot open for appending")};
  size_t written = 0;
  while (written < text.size()) {
    ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      return Error{SystemError(path, "cannot append")};
    }
    written += size_t(n);
  }
  if (::close(fd) != 0) return Error{SystemError(path, "cannot close")};
  return Done{};
}

Status WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes) {
  return WriteFileAtomic(path, [bytes](const WriteChunk& write) { return write(bytes); });
}

Result<std::vector<std::string>> ListFiles(const std::string& folder, std::string_view extension) {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) return Error{fmt::format("{}: cannot list: {}", folder, ec.message())};
  std::vector<std::string> names;
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    // symlink_status looks at the entry itself, so a link to a file is not taken for one.
    std::error_code entryError;
    if (it->symlink_status(entryError).type() != std::filesystem::file_type::regular) continue;
    std::string name = it->path().filename().string();
    if (name.size() >= extension.size() && name.ends_with(extension)) names.push_back(std::move(name));
  }
  if (ec) return Error{fmt::format("{}: cannot list: {}", folder, ec.message())};
  std::sort(names.begin(), names.end());
  return names;
}

Status EnsureFolder(const std::string& folder) {
  if (folder.empty()) return Error{"cannot make a folder with an empty path"};
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec))
    return Error{fmt::format("{}: cannot make the folder{}", folder, ec ? ": " + ec.message() : "")};
  return Done{};
}

Status RemoveFile(const std::string& path) {
  std::error_code ec;
  auto status = std::filesystem::symlink_status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return Done{};
  if (status.type() == std::filesystem::file_type::directory)
    return Error{path + ": is a folder, not a file"};
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Error{SystemError(path, "cannot remove")};
  return Done{};
}

}  // namespace kb
