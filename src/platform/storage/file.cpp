#include "platform/storage/file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>

namespace kb {

namespace {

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

Status WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes) {
  std::string temporary = fmt::format("{}.tmp{}", path, static_cast<long>(getpid()));
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Error{SystemError(temporary, "cannot create")};
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Error error{SystemError(temporary, "cannot write")};
      ::close(fd);
      ::unlink(temporary.c_str());
      return error;
    }
    written += size_t(n);
  }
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
  return Done{};
}

}  // namespace kb
