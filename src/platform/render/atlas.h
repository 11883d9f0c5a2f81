// Atlas pages: the textures sprites are drawn from. Pictures are packed into pages as they arrive
// (shelf by shelf) so that sprites of many pictures share a page; a picture too big for a page gets
// a page of its own. The shared pages of every group are the layers of one array texture, so that
// sprites, glyphs and interface frames on different pages still batch into one draw: only a page of
// its own, a shader, a blend or a mask splits a batch. Every page keeps its CPU copy and uploads only the
// rectangle that changed since the last draw, which is what makes editable pictures cheap.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/picture.h"

namespace kb {

struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
  bool operator==(const RectInt&) const = default;
};

// Pages are kept apart by group: the interface's pictures (its frames, the white pixel it fills
// with, glyph pages) share pages of their own, so the interface batches into the same few draws
// whatever the game loaded before it.
enum class AtlasGroup { World, Interface };

// A picture's place in a page. Freeing it (the last shared_ptr dying) returns the space for reuse.
struct AtlasSlot {
  int page = -1;
  RectInt rect;  // in page pixels
  ~AtlasSlot();
};

class Atlas {
 public:
  static constexpr int kPageSize = 2048;
  static constexpr int kPadding = 1;  // transparent pixels between pictures

  static Atlas& Get();

  // Copies the picture (or a rectangle of it) into a page. Returns null for an empty picture.
  std::shared_ptr<AtlasSlot> Place(const Picture& picture, AtlasGroup group = AtlasGroup::World);
  std::shared_ptr<AtlasSlot> Place(const Picture& picture, RectInt source,
                                   AtlasGroup group = AtlasGroup::World);
  // Overwrites part of a slot's pixels on the CPU and marks them for upload.
  void Write(const AtlasSlot& slot, RectInt area, const Picture& source);
  // A copy of part of a slot's pixels (slot coordinates, clipped to the slot) from the CPU copy:
  // what effects read to take a sprite's colours. Empty for a slot of no page.
  Picture Read(const AtlasSlot& slot, RectInt area) const;
  // A one-pixel white slot per group: lines and untextured quads draw from it and batch with the
  // group's sprites.
  const AtlasSlot& White(AtlasGroup group = AtlasGroup::World);
  // The group a page holds (World for no page).
  AtlasGroup GroupOf(int page) const;

  int PageCount() const { return static_cast<int>(pages_.size()); }
  RectInt PageSize(int page) const;
  // Uploads what changed, binds the page's array texture (GL_TEXTURE_2D_ARRAY) and returns its GL
  // name (0 without a GL context). Binding a shared page makes every shared page drawable.
  unsigned Bind(int page);
  // The page's layer in its array texture: its place among the shared pages, 0 for a page of its own.
  int LayerOf(int page) const;
  // Whether two pages draw from the same texture, and so may share a batch.
  bool SameTexture(int a, int b) const;
  // Pixels uploaded since start, for tests of partial uploads.
  uint64_t UploadedPixels() const { return uploadedPixels_; }

 private:
  friend struct AtlasSlot;
  struct Shelf {
    int y = 0, height = 0, usedWidth = 0;
  };
  struct Page {
    Picture pixels;
    bool own = false;  // a single big picture
    AtlasGroup group = AtlasGroup::World;
    std::vector<Shelf> shelves;
    std::vector<RectInt> freed;  // returned slots, reused when a picture fits
    RectInt dirty;               // not yet uploaded
    unsigned name = 0;
    uint64_t generation = 0;
    int liveSlots = 0;
    int layer = 0;  // among the shared pages; 0 for a page of its own
  };
  Atlas() = default;
  bool Allocate(Page& page, int width, int height, RectInt* out);
  void Release(const AtlasSlot& slot);
  static void MarkDirty(Page& page, RectInt area);

  std::vector<Page> pages_;
  static constexpr int kGroupCount = 2;
  std::shared_ptr<AtlasSlot> white_[kGroupCount];
  uint64_t uploadedPixels_ = 0;
  // The shared pages' array texture, made again with every layer when pages were added since.
  unsigned sharedName_ = 0;
  uint64_t sharedGeneration_ = 0;
  int sharedLayers_ = 0;  // layers the texture has
  int sharedPages_ = 0;   // shared pages there are
  unsigned BindShared();
  void UploadDirty(Page& page);
};

}  // namespace kb
