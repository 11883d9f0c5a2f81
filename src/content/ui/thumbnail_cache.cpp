/*
 * Turns image files into small sprites and remembers the latest ones. A request makes a key from
 * the file's path and state, looks it up, and on a miss reads, decodes and shrinks the picture
 * before storing it. The list holds the order of use and the map finds list nodes by key, so code
 * that adds or removes an entry must update both.
 */
#include "content/ui/thumbnail_cache.h"

#include <algorithm>
#include <filesystem>
#include <list>
#include <map>

#include "platform/render/atlas.h"
#include "platform/scene/log.h"
#include "platform/storage/file.h"
#include "platform/storage/jpeg.h"

namespace kb::ui {

namespace {

struct Entry {
  std::string key;  // path, size and modification time: a changed file misses
  Sprite sprite;
};

struct Cache {
  std::list<Entry> entries;  // most recently used first
  std::map<std::string, std::list<Entry>::iterator> index;
};

Cache& TheCache() {
  // The atlas is made first so that it outlives the thumbnails' slots at exit.
  static Cache cache = [] {
    Atlas::Get();
    return Cache{};
  }();
  return cache;
}

// Fits the picture into a kSide square (keeping its proportions, centred, transparent around),
// averaging the source pixels under each thumbnail pixel.
Picture Shrink(const Picture& source) {
  constexpr int kSide = ThumbnailCache::kSide;
  // The cap at 1 leaves small pictures at their own size. A 384x192 source gives 0.25, so 96x48
  // pixels with 24 empty rows above and below.
  float scale = std::min(1.0f, std::min(float(kSide) / source.width, float(kSide) / source.height));
  int w = std::max(1, int(source.width * scale)), h = std::max(1, int(source.height * scale));
  Picture out(kSide, kSide);
  int ox = (kSide - w) / 2, oy = (kSide - h) / 2;
  for (int y = 0; y < h; y++) {
    // One row's end is the next row's start, so no source row is skipped or counted twice; taking
    // at least one keeps n above zero.
    int y0 = y * source.height / h, y1 = std::max(y0 + 1, (y + 1) * source.height / h);
    for (int x = 0; x < w; x++) {
      int x0 = x * source.width / w, x1 = std::max(x0 + 1, (x + 1) * source.width / w);
      uint32_t r = 0, g = 0, b = 0, a = 0, n = 0;
      for (int sy = y0; sy < y1; sy++)
        for (int sx = x0; sx < x1; sx++) {
          Color32 c = source.At(sx, sy);
          r += c.r, g += c.g, b += c.b, a += c.a, n++;
        }
      out.Set(ox + x, oy + y, Color32{uint8_t(r / n), uint8_t(g / n), uint8_t(b / n), uint8_t(a / n)});
    }
  }
  return out;
}

std::string KeyOf(const std::string& path) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  auto time = std::filesystem::last_write_time(path, ec).time_since_epoch().count();
  return fmt::format("{}|{}|{}", path, ec ? 0 : size, ec ? 0 : time);
}

Sprite Decode(const std::string& path) {
  auto bytes = ReadFileBytes(path, ThumbnailCache::kMaxFileBytes);
  if (!bytes) {
    Log::Warning("Thumbnail: " + bytes.ErrorMessage());
    return {};
  }
  auto picture = DecodeImage(bytes.Value(), ThumbnailCache::kMaxSourceSide, ThumbnailCache::kMaxSourceSide);
  if (!picture || picture.Value().Empty()) {
    Log::Warningf("Thumbnail: {}: {}", path, picture.ErrorMessage());
    return {};
  }
  return Sprite::FromPicture(Shrink(picture.Value()));
}

}  // namespace

Sprite ThumbnailCache::Get(const std::string& path) {
  Cache& cache = TheCache();
  std::string key = KeyOf(path);
  if (auto it = cache.index.find(key); it != cache.index.end()) {
    // Splicing moves the node without invalidating its iterator, so the index needs no update and
    // it->second can still be read.
    cache.entries.splice(cache.entries.begin(), cache.entries, it->second);
    return it->second->sprite;
  }
  Sprite sprite = Decode(path);
  // A failed decode is stored too, as an empty sprite, so the file isn't tried again while its
  // entry stays.
  cache.entries.push_front({key, sprite});
  cache.index[key] = cache.entries.begin();
  while (cache.entries.size() > kCapacity) {
    // The key is read from the last node, so the index entry has to go first.
    cache.index.erase(cache.entries.back().key);
    cache.entries.pop_back();
  }
  return sprite;
}

void ThumbnailCache::Clear() {
  TheCache().entries.clear();
  TheCache().index.clear();
}

size_t ThumbnailCache::Size() {
  return TheCache().entries.size();
}

}  // namespace kb::ui
