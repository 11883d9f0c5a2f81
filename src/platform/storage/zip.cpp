/*
 * Unpacks zip archives into a folder and packs a folder into an archive, using libzip. Unpacking
 * goes over the entries twice: the first pass checks each one and keeps what it learned in a list,
 * the second writes from that list, so a bad last entry is found before the first file is written.
 * Packing lists the files, reads them into memory, builds the archive there and hands the finished
 * bytes to one atomic write. Both directions put names through the same component check, and
 * failures travel up as Result or Status values.
 */
#include "platform/storage/zip.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <zip.h>

#include "platform/storage/file.h"
#include "platform/storage/paths.h"

namespace kb {

namespace fs = std::filesystem;

namespace {

constexpr size_t kReadChunk = 64 * 1024;
// Unix file kinds sit in the top 16 bits of a zip entry's external attributes.
constexpr int kUnixModeShift = 16;

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

// An entry name split into vetted components, and whether it names a folder (a trailing '/').
struct EntryName {
  std::vector<std::string> components;
  bool folder = false;
};

// "maps/cave.txt" gives {"maps", "cave.txt"}; "maps/" gives {"maps"} with `folder` set. A lone "/"
// is refused as absolute, so cutting the trailing slash never leaves an empty name. Only one slash
// is cut: "maps//" still ends in an empty component, which goes to VetName like the rest.
Result<EntryName> SplitEntryName(std::string_view name) {
  if (name.empty()) return Error{"an entry has an empty name"};
  if (name.front() == '/') return Error{fmt::format("\"{}\": absolute names are refused", name)};
  EntryName split;
  if (name.back() == '/') {
    split.folder = true;
    name.remove_suffix(1);
  }
  while (true) {
    size_t slash = name.find('/');
    std::string_view component = name.substr(0, slash);
    auto vetted = VetName(component);
    // A component that vetting would change (surrounding spaces) is refused too: what is
    // written must be exactly what the archive names.
    if (!vetted || vetted.Value() != component)
      return Error{fmt::format("an entry's name has a bad component \"{}\": {}", component,
                               vetted ? "surrounding spaces" : vetted.ErrorMessage())};
    split.components.emplace_back(component);
    if (slash == std::string_view::npos) break;
    name.remove_prefix(slash + 1);
  }
  return split;
}

struct CheckedEntry {
  zip_uint64_t index = 0;
  EntryName name;
  zip_uint64_t declaredSize = 0;
};

Result<CheckedEntry> CheckEntry(zip_t* archive, zip_uint64_t index) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
      !(stat.valid & ZIP_STAT_SIZE))
    return Error{fmt::format("entry {}: {}", index, zip_strerror(archive))};
  CheckedEntry entry{.index = index};
  auto name = SplitEntryName(stat.name);
  if (!name) return Error{name.ErrorMessage()};
  entry.name = std::move(name.Value());
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
    return Error{fmt::format("\"{}\": encrypted entries are refused", stat.name)};
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  // The upper attribute bits are read as a Unix mode only when the entry says it was made on Unix;
  // otherwise the trailing slash alone decides what is a folder.
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0 &&
      system == ZIP_OPSYS_UNIX) {
    // For example 0x81A40000 shifts to 0x81A4, octal 100644, and the mask leaves S_IFREG, a plain
    // file; octal 120777 leaves S_IFLNK and is refused. Zero means no kind was recorded, and the
    // name decides.
    mode_t kind = (attributes >> kUnixModeShift) & S_IFMT;
    if (kind == S_IFDIR)
      entry.name.folder = true;
    else if (kind != 0 && kind != S_IFREG)
      return Error{fmt::format("\"{}\": links and special files are refused", stat.name)};
  }
  entry.declaredSize = entry.name.folder ? 0 : stat.size;
  return entry;
}

// Makes `folder`/`components` one component at a time, refusing to pass through a link (which
// could lead outside) or a file.
Result<fs::path> MakeFolders(const fs::path& folder, std::span<const std::string> components) {
  fs::path path = folder;
  for (const std::string& component : components) {
    path /= component;
    std::error_code ec;
    // symlink_status describes the link itself; fs::status would describe the folder it points to
    // and let the path through.
    auto status = fs::symlink_status(path, ec);
    if (status.type() == fs::file_type::not_found) {
      if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
        return Error{fmt::format("{}: cannot make the folder: {}", path.string(), std::strerror(errno))};
      // EEXIST means something appeared at the path after the first look, so its kind is read
      // again and judged below, not assumed to be a folder.
      status = fs::symlink_status(path, ec);
    }
    if (status.type() != fs::file_type::directory)
      return Error{fmt::format("{}: is in the way (not a folder)", path.string())};
  }
  return path;
}

Status ExtractFile(zip_t* archive, const CheckedEntry& entry, const fs::path& folder, uint64_t& total,
                   const ZipLimits& limits) {
  const auto& components = entry.name.components;
  // Makes the parents only: "a/b/c.txt" needs a and a/b. SplitEntryName always yields at least one
  // component, so size() - 1 cannot wrap.
  auto parent = MakeFolders(folder, std::span(components).first(components.size() - 1));
  if (!parent) return Error{parent.ErrorMessage()};
  fs::path path = parent.Value() / components.back();
  std::error_code ec;
  if (fs::symlink_status(path, ec).type() == fs::file_type::directory)
    return Error{fmt::format("{}: a folder is in the way", path.string())};
  Entry file(zip_fopen_index(archive, entry.index, 0));
  if (!file) return Error{fmt::format("{}: cannot open the entry: {}", path.string(), zip_strerror(archive))};
  // The rename in WriteFileAtomic replaces a link at `path` instead of writing through it.
  return WriteFileAtomic(path.string(), [&](const WriteChunk& write) -> Status {
    std::vector<uint8_t> chunk(kReadChunk);
    uint64_t written = 0;
    while (true) {
      zip_int64_t got = zip_fread(file.get(), chunk.data(), chunk.size());
      if (got < 0) return Error{fmt::format("{}: {}", path.string(), zip_file_strerror(file.get()))};
      if (got == 0) return Done{};
      // `written` counts this entry; `total` runs on over all entries, so it comes in by
      // reference. Both are tested before the chunk is passed on: with 100000 bytes declared and a
      // second read that brings the count to 131072, only the first 65536 were handed to `write`.
      written += uint64_t(got);
      total += uint64_t(got);
      if (written > entry.declaredSize)
        return Error{
            fmt::format("{}: unpacks to more than its declared {} bytes", path.string(), entry.declaredSize)};
      if (total > limits.maxTotalBytes)
        return Error{fmt::format("the archive unpacks to more than {} bytes", limits.maxTotalBytes)};
      Status status = write(std::span(chunk.data(), size_t(got)));
      if (!status) return status;
    }
  });
}

}  // namespace

Status UnzipInto(const std::string& archivePath, const std::string& folder, const ZipLimits& limits) {
  int errorCode = 0;
  Archive archive(zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &errorCode));
  if (!archive) {
    zip_error_t error;
    zip_error_init_with_code(&error, errorCode);
    // The message text belongs to `error`, so it is formatted into the Error before zip_error_fini
    // releases it.
    Error failure{fmt::format("{}: {}", archivePath, zip_error_strerror(&error))};
    zip_error_fini(&error);
    return failure;
  }
  zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  if (count < 0 || uint64_t(count) > limits.maxEntries)
    return Error{
        fmt::format("{}: {} entries; at most {} are allowed", archivePath, count, limits.maxEntries)};

  std::vector<CheckedEntry> entries;
  uint64_t declared = 0;
  for (zip_uint64_t i = 0; i < zip_uint64_t(count); i++) {
    auto entry = CheckEntry(archive.get(), i);
    if (!entry) return Error{fmt::format("{}: {}", archivePath, entry.ErrorMessage())};
    declared += entry.Value().declaredSize;
    // The second test guards against wrap-around. With a limit of 100 and 60 declared so far, an
    // entry claiming 2^64 - 10 bytes brings the sum round to 50, which passes the first test but
    // not the second.
    if (declared > limits.maxTotalBytes || entry.Value().declaredSize > limits.maxTotalBytes)
      return Error{fmt::format("{}: declares more than {} bytes", archivePath, limits.maxTotalBytes)};
    entries.push_back(std::move(entry.Value()));
  }

  // Even the target folder is made only once every entry has passed, so a refused archive leaves
  // nothing behind.
  Status made = EnsureFolder(folder);
  if (!made) return made;
  uint64_t total = 0;
  for (const CheckedEntry& entry : entries) {
    if (entry.name.folder) {
      auto path = MakeFolders(folder, entry.name.components);
      if (!path) return Error{fmt::format("{}: {}", archivePath, path.ErrorMessage())};
      continue;
    }
    Status status = ExtractFile(archive.get(), entry, folder, total, limits);
    if (!status) return Error{fmt::format("{}: {}", archivePath, status.ErrorMessage())};
  }
  return Done{};
}

namespace {

struct PackedFile {
  std::string name;
  std::vector<uint8_t> bytes;
};

// The regular files under `folder`, as names relative to it, sorted, read into memory.
Result<std::vector<PackedFile>> CollectFiles(const fs::path& folder, const fs::path& archive,
                                             const ZipLimits& limits) {
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, fs::directory_options::none, ec);
  if (ec) return Error{fmt::format("{}: cannot list: {}", folder.string(), ec.message())};
  std::vector<std::string> names;
  // A failed increment turns the iterator into the end iterator, so the loop simply stops, and the
  // test of `ec` after it tells a failure from a finished listing. Calls on single entries use
  // their own error code so that they cannot overwrite it.
  for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code entryError;
    if (it->symlink_status(entryError).type() != fs::file_type::regular) continue;
    // Compares the files themselves, not the spelling of their paths. When no archive exists yet
    // the call fails and returns false, so the file is kept.
    if (fs::equivalent(it->path(), archive, entryError)) continue;
    names.push_back(fs::relative(it->path(), folder, entryError).generic_string());
    if (names.size() > limits.maxEntries)
      return Error{fmt::format("{}: more than {} files", folder.string(), limits.maxEntries)};
  }
  if (ec) return Error{fmt::format("{}: cannot list: {}", folder.string(), ec.message())};
  std::sort(names.begin(), names.end());
  std::vector<PackedFile> files;
  uint64_t total = 0;
  for (std::string& name : names) {
    // Only the verdict is used: a name whose components UnzipInto would refuse is already refused
    // when packing.
    auto checked = SplitEntryName(name);
    if (!checked) return Error{fmt::format("{}: {}", folder.string(), checked.ErrorMessage())};
    auto bytes = ReadFileBytes((folder / name).string(), size_t(limits.maxTotalBytes - total));
    if (!bytes) return Error{bytes.ErrorMessage()};
    total += bytes.Value().size();
    files.push_back({std::move(name), std::move(bytes.Value())});
  }
  return files;
}

// The archive's bytes, built in memory from `files`, which must outlive the call.
Result<std::vector<uint8_t>> BuildArchive(const std::vector<PackedFile>& files) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!buffer) return Error{fmt::format("zip: {}", zip_error_strerror(&error))};
  zip_source_keep(buffer);  // still needed after zip_close, to read the result
  std::unique_ptr<zip_source_t, decltype(&zip_source_free)> keep(buffer, &zip_source_free);
  Archive archive(zip_open_from_source(buffer, ZIP_TRUNCATE, &error));
  if (!archive) return Error{fmt::format("zip: {}", zip_error_strerror(&error))};
  for (const PackedFile& file : files) {
    // The last argument, 0, leaves the bytes owned by `files`. libzip reads them in zip_close, so
    // they must stay in place until then.
    zip_source_t* source = zip_source_buffer(archive.get(), file.bytes.data(), file.bytes.size(), 0);
    if (!source || zip_file_add(archive.get(), file.name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      // zip_file_add takes over the source only when it succeeds.
      if (source) zip_source_free(source);
      return Error{fmt::format("zip: {}: {}", file.name, zip_strerror(archive.get()))};
    }
  }
  // A successful zip_close frees the archive, so release() must follow or ArchiveCloser would
  // discard it a second time. After a failure it is still open, and the closer discards it.
  if (zip_close(archive.get()) != 0) return Error{fmt::format("zip: {}", zip_strerror(archive.get()))};
  archive.release();  // closed
  if (zip_source_open(buffer) != 0) return Error{"zip: cannot read the built archive"};
  // Seeking to the end measures the result. A failed tell gives a negative size, which is clamped
  // to 0 for the vector and reported once the source is closed.
  zip_source_seek(buffer, 0, SEEK_END);
  zip_int64_t size = zip_source_tell(buffer);
  zip_source_seek(buffer, 0, SEEK_SET);
  std::vector<uint8_t> bytes(size_t(std::max<zip_int64_t>(size, 0)));
  zip_int64_t got = zip_source_read(buffer, bytes.data(), bytes.size());
  zip_source_close(buffer);
  if (size <= 0 || got != size) return Error{"zip: cannot read the built archive"};
  return bytes;
}

}  // namespace

Status ZipFolder(const std::string& folder, const std::string& archivePath, const ZipLimits& limits) {
  auto files = CollectFiles(folder, archivePath, limits);
  if (!files) return Error{files.ErrorMessage()};
  if (files.Value().empty()) return Error{fmt::format("{}: no files to pack", folder)};
  auto bytes = BuildArchive(files.Value());
  if (!bytes) return Error{fmt::format("{}: {}", archivePath, bytes.ErrorMessage())};
  return WriteFileAtomic(archivePath, bytes.Value());
}

}  // namespace kb
