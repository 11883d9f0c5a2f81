// A picture the game edits pixel by pixel (wounds on limbs). It lives in an atlas page like any
// sprite, so edited limbs still batch; Apply() uploads only the rectangle that changed.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/sprite.h"

namespace kb {

class EditablePicture {
 public:
  // Returns null for an empty picture.
  static std::shared_ptr<EditablePicture> Create(const Picture& picture,
                                                 AtlasGroup group = AtlasGroup::World);

  int Width() const { return picture_.width; }
  int Height() const { return picture_.height; }
  const Picture& GetPicture() const { return picture_; }

  // Float RGBA, straight alpha. Reads outside give transparent black; writes outside are ignored,
  // and components are clamped to [0, 1] (NaN reads as 0).
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  // A block of width x height, row by row from the bottom. Parts outside the picture are skipped;
  // a block whose colour count does not match its size is refused with a warning.
  std::vector<Color> GetPixels(RectInt block) const;
  void SetPixels(RectInt block, std::span<const Color> colors);

  // Sends what changed since the last Apply to the atlas page (uploaded at the next draw).
  void Apply();
  // The rectangle waiting for Apply; empty when nothing changed.
  RectInt PendingChange() const { return dirty_; }

  // A sprite of a rectangle of this picture that shows its edits.
  Sprite MakeSpriteRect(RectInt rect, Vec2 pivot = {0.5f, 0.5f},
                        float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit);
  Sprite MakeSprite(Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit) {
    return MakeSpriteRect({0, 0, Width(), Height()}, pivot, pixelsPerUnit);
  }

 private:
  EditablePicture() = default;
  void Touch(int x, int y);
  Picture picture_;
  std::shared_ptr<AtlasSlot> slot_;
  RectInt dirty_;
};

}  // namespace kb
