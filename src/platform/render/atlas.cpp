/*
 * Packs pictures into CPU-side pages and mirrors them to GL textures on demand. Placing, writing
 * and reading touch only the CPU pixels; changes gather in a page's dirty rectangle until a bind
 * uploads them, so no GL context is needed before drawing. Slots refer to pages by index, which is
 * why pages are never removed from the list, even when a big picture's page is emptied. A slot's
 * destructor hands its space back. Textures remember the context generation they were made in and
 * are rebuilt from the CPU copy when it changes.
 */
#include "platform/render/atlas.h"

#include <algorithm>

#include "platform/render/gl.h"
#include "platform/render/window.h"
#include "platform/scene/log.h"

namespace kb {
namespace {

// The bounding box of both, so it can cover pixels in neither: {0, 0, 10, 10} and {90, 0, 10, 10}
// give {0, 0, 100, 10}. An empty rectangle is ignored; otherwise a clean page's {0, 0, 0, 0} would
// stretch every first change to the page's corner.
RectInt Union(RectInt a, RectInt b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Cuts off what lies outside rather than shifting it: {-5, 0, 10, 10} in a 100 by 100 area becomes
// {0, 0, 5, 10}. No overlap gives a zero width or height, never a negative one.
RectInt Clip(RectInt r, int width, int height) {
  int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  int x1 = std::min(r.x + r.width, width), y1 = std::min(r.y + r.height, height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

AtlasSlot::~AtlasSlot() {
  Atlas::Get().Release(*this);
}

// Never destroyed: sprites held in other statics hand their slots back while the process exits.
Atlas& Atlas::Get() {
  static Atlas* atlas = new Atlas;
  return *atlas;
}

void Atlas::MarkDirty(Page& page, RectInt area) {
  page.dirty = Union(page.dirty, area);
}

// Tries returned rectangles, then the existing shelves, then a new shelf on top. When it returns
// false the page is unchanged, so the caller can go on to another page.
bool Atlas::Allocate(Page& page, int width, int height, RectInt* out) {
  int w = width + kPadding, h = height + kPadding;
  // Reuse returned space first: limb pictures come and go in the same few sizes. The tightest free
  // rectangle is taken and what it has left over goes back, so that a small picture does not
  // swallow a large hole and push the next large one onto another page.
  size_t best = page.freed.size();
  for (size_t i = 0; i < page.freed.size(); i++) {
    const RectInt& f = page.freed[i];
    // Compared without padding, because a returned slot's rectangle leaves its padding out; a
    // picture of exactly the same size must fit again.
    if (f.width < width || f.height < height) continue;
    if (best == page.freed.size() || f.width * f.height < page.freed[best].width * page.freed[best].height)
      best = i;
  }
  if (best < page.freed.size()) {
    // Copied, since erasing would invalidate a reference. A 10 by 10 picture in a 30 by 20 hole at
    // (0, 0) takes 11 by 11 with padding and gives back {11, 0, 19, 20} and {0, 11, 11, 9}.
    RectInt f = page.freed[best];
    page.freed.erase(page.freed.begin() + long(best));
    *out = {f.x, f.y, width, height};
    // Split along the longer leftover: the strip right of the picture, and the one above it.
    if (f.width - w > 0) page.freed.push_back({f.x + w, f.y, f.width - w, f.height});
    if (f.height - h > 0) page.freed.push_back({f.x, f.y + h, std::min(w, f.width), f.height - h});
    return true;
  }
  // The first shelf that is tall enough wins. A shelf's height is fixed by the picture that opened
  // it, and its used width only grows: space given back is reused through the freed list instead.
  for (Shelf& shelf : page.shelves) {
    if (h <= shelf.height && shelf.usedWidth + w <= kPageSize) {
      *out = {shelf.usedWidth, shelf.y, width, height};
      shelf.usedWidth += w;
      return true;
    }
  }
  // Shelves are stacked without gaps in the order they were added, so the last one marks the top
  // of the used area.
  int top = page.shelves.empty() ? 0 : page.shelves.back().y + page.shelves.back().height;
  if (top + h > kPageSize) return false;
  page.shelves.push_back({top, h, w});
  *out = {0, top, width, height};
  return true;
}

std::shared_ptr<AtlasSlot> Atlas::Place(const Picture& picture, AtlasGroup group) {
  return Place(picture, {0, 0, picture.width, picture.height}, group);
}

std::shared_ptr<AtlasSlot> Atlas::Place(const Picture& picture, RectInt source, AtlasGroup group) {
  source = Clip(source, picture.width, picture.height);
  if (picture.Empty() || source.Empty() ||
      picture.pixels.size() != size_t(picture.width) * size_t(picture.height)) {
    if (!picture.Empty()) Log::Warning("Atlas: a picture whose pixels do not match its size was refused");
    return nullptr;
  }
  auto slot = std::make_shared<AtlasSlot>();
  // The padding counts too, so the longest side a shared page accepts is 2047 pixels.
  bool fitsPage = source.width + kPadding <= kPageSize && source.height + kPadding <= kPageSize;
  if (fitsPage) {
    for (size_t i = 0; i < pages_.size() && slot->page < 0; i++)
      if (!pages_[i].own && pages_[i].group == group &&
          Allocate(pages_[i], source.width, source.height, &slot->rect))
        slot->page = int(i);
    if (slot->page < 0) {
      pages_.push_back({});
      pages_.back().pixels = Picture(kPageSize, kPageSize);
      pages_.back().group = group;
      // Layers count shared pages only and so can differ from page indices: after a shared page 0
      // and an own page 1, page 2 gets layer 1. The raised count also makes the next shared bind
      // rebuild the texture.
      pages_.back().layer = sharedPages_++;
      // The result needs no check: an empty page takes anything that passed the size test above.
      Allocate(pages_.back(), source.width, source.height, &slot->rect);
      slot->page = int(pages_.size()) - 1;
    }
  } else {
    Page own;
    own.own = true;
    own.group = group;
    own.pixels = Picture(source.width, source.height);
    pages_.push_back(std::move(own));
    slot->page = int(pages_.size()) - 1;
    slot->rect = {0, 0, source.width, source.height};
  }
  // Looked up only now, because adding a page may move the others in memory.
  Page& page = pages_[size_t(slot->page)];
  page.liveSlots++;
  for (int y = 0; y < source.height; y++)
    std::copy_n(&picture.pixels[size_t(source.y + y) * picture.width + source.x], source.width,
                &page.pixels.pixels[size_t(slot->rect.y + y) * page.pixels.width + slot->rect.x]);
  MarkDirty(page, slot->rect);
  return slot;
}

void Atlas::Write(const AtlasSlot& slot, RectInt area, const Picture& source) {
  if (slot.page < 0 || slot.page >= PageCount()) return;
  Page& page = pages_[size_t(slot.page)];
  // Source and slot share one coordinate system here: pixel (x, y) of the source lands at (x, y)
  // of the slot, so the area must lie within both.
  area = Clip(area, std::min(slot.rect.width, source.width), std::min(slot.rect.height, source.height));
  if (area.Empty()) return;
  for (int y = area.y; y < area.y + area.height; y++)
    std::copy_n(&source.pixels[size_t(y) * source.width + area.x], area.width,
                &page.pixels.pixels[size_t(slot.rect.y + y) * page.pixels.width + slot.rect.x + area.x]);
  MarkDirty(page, {slot.rect.x + area.x, slot.rect.y + area.y, area.width, area.height});
}

Picture Atlas::Read(const AtlasSlot& slot, RectInt area) const {
  if (slot.page < 0 || slot.page >= PageCount()) return {};
  const Page& page = pages_[size_t(slot.page)];
  area = Clip(area, slot.rect.width, slot.rect.height);
  if (area.Empty()) return {};
  Picture out(area.width, area.height);
  for (int y = 0; y < area.height; y++)
    std::copy_n(
        &page.pixels.pixels[size_t(slot.rect.y + area.y + y) * page.pixels.width + slot.rect.x + area.x],
        area.width, &out.pixels[size_t(y) * area.width]);
  return out;
}

void Atlas::Release(const AtlasSlot& slot) {
  if (slot.page < 0 || slot.page >= PageCount()) return;
  Page& page = pages_[size_t(slot.page)];
  page.liveSlots--;
  if (page.own) {
    // The entry stays in the list with empty pixels, which makes binding it return 0.
    if (page.liveSlots > 0) return;
    // A texture name means something only in the context that made it; in a later one the same
    // number could belong to another texture.
    if (page.name && Window::Current() && page.generation == Window::ContextGeneration())
      glDeleteTextures(1, &page.name);
    page.name = 0;
    page.pixels = Picture();
    page.dirty = {};
    return;
  }
  // Clear the pixels so that a reused rectangle never shows its last owner's padding.
  for (int y = 0; y < slot.rect.height; y++)
    std::fill_n(&page.pixels.pixels[size_t(slot.rect.y + y) * page.pixels.width + slot.rect.x],
                slot.rect.width, Color32{});
  page.freed.push_back({slot.rect.x, slot.rect.y, slot.rect.width, slot.rect.height});
}

const AtlasSlot& Atlas::White(AtlasGroup group) {
  std::shared_ptr<AtlasSlot>& white = white_[static_cast<int>(group)];
  // The atlas keeps this pointer, so the slot stays alive and the returned reference stays valid.
  if (!white || white->page < 0) white = Place(Picture(1, 1, Color32{255, 255, 255, 255}), group);
  return *white;
}

AtlasGroup Atlas::GroupOf(int page) const {
  return page >= 0 && page < PageCount() ? pages_[size_t(page)].group : AtlasGroup::World;
}

RectInt Atlas::PageSize(int page) const {
  if (page < 0 || page >= PageCount()) return {};
  return {0, 0, pages_[size_t(page)].pixels.width, pages_[size_t(page)].pixels.height};
}

int Atlas::LayerOf(int page) const {
  return page >= 0 && page < PageCount() ? pages_[size_t(page)].layer : 0;
}

bool Atlas::SameTexture(int a, int b) const {
  if (a == b) return true;
  if (a < 0 || b < 0 || a >= PageCount() || b >= PageCount()) return false;
  // Groups do not matter here: shared pages of both groups are layers of one texture.
  return !pages_[size_t(a)].own && !pages_[size_t(b)].own;
}

void Atlas::UploadDirty(Page& page) {
  if (page.dirty.Empty()) return;
  RectInt d = page.dirty;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The dirty rectangle is a window into a wider page, so GL must step a whole page row between
  // its lines. The length goes back to 0 below, or later uploads of tightly packed pixels would be
  // read with this stride.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, page.pixels.width);
  glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, d.x, d.y, page.layer, d.width, d.height, 1, GL_RGBA,
                  GL_UNSIGNED_BYTE, &page.pixels.pixels[size_t(d.y) * page.pixels.width + d.x]);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  uploadedPixels_ += uint64_t(d.width) * uint64_t(d.height);
  page.dirty = {};
}

unsigned Atlas::BindShared() {
  // The layer count is fixed when the texture is made, so an added page means a new texture. That
  // one starts without the pages' pixels, hence every shared page is marked dirty in full.
  if (sharedName_ == 0 || sharedGeneration_ != Window::ContextGeneration() || sharedLayers_ != sharedPages_) {
    if (sharedName_ && sharedGeneration_ == Window::ContextGeneration()) glDeleteTextures(1, &sharedName_);
    sharedName_ = gl::MakeTextureArray(kPageSize, kPageSize, sharedPages_);
    sharedGeneration_ = Window::ContextGeneration();
    sharedLayers_ = sharedPages_;
    for (Page& page : pages_)
      if (!page.own) page.dirty = {0, 0, page.pixels.width, page.pixels.height};
  }
  glBindTexture(GL_TEXTURE_2D_ARRAY, sharedName_);
  // All shared pages are brought up to date, not just the one asked for, since a batch may draw
  // from any layer.
  for (Page& page : pages_)
    if (!page.own) UploadDirty(page);
  return sharedName_;
}

unsigned Atlas::Bind(int index) {
  if (index < 0 || index >= PageCount() || !Window::Current()) return 0;
  Page& page = pages_[size_t(index)];
  if (page.pixels.Empty()) return 0;
  if (!page.own) return BindShared();
  // An own page's texture is made on its first bind and again after a context change, then filled
  // whole from the CPU copy.
  if (page.name == 0 || page.generation != Window::ContextGeneration()) {
    page.name = gl::MakeTextureArray(page.pixels.width, page.pixels.height, 1);
    page.generation = Window::ContextGeneration();
    page.dirty = {0, 0, page.pixels.width, page.pixels.height};
  }
  glBindTexture(GL_TEXTURE_2D_ARRAY, page.name);
  UploadDirty(page);
  return page.name;
}

}  // namespace kb
