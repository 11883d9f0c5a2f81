#include <gtest/gtest.h>

#include "platform/render/atlas.h"

namespace kb {
namespace {

bool Inside(const RectInt& inner, const RectInt& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// Returned space is reused tightly: a small picture placed into a large hole leaves the rest of
// the hole for the next picture, so pictures that come and go keep to one page. The "small" one is
// larger than the glyphs and strips that earlier tests in the process leave free, so that this
// hole is the tightest that fits it whatever ran before.
TEST(AtlasTest, SmallPictureInALargeHoleLeavesTheRestForTheNext) {
  Atlas& atlas = Atlas::Get();
  std::shared_ptr<AtlasSlot> large = atlas.Place(Picture(500, 500), AtlasGroup::Interface);
  ASSERT_TRUE(large);
  const int page = large->page;
  const RectInt hole = large->rect;
  large.reset();

  std::shared_ptr<AtlasSlot> small = atlas.Place(Picture(200, 200), AtlasGroup::Interface);
  std::shared_ptr<AtlasSlot> next = atlas.Place(Picture(250, 250), AtlasGroup::Interface);
  ASSERT_TRUE(small && next);
  EXPECT_EQ(small->page, page);
  EXPECT_TRUE(Inside(small->rect, hole));
  EXPECT_EQ(next->page, page);
  EXPECT_TRUE(Inside(next->rect, hole)) << "the rest of the hole takes it";
  EXPECT_FALSE(Inside(small->rect, next->rect) || Inside(next->rect, small->rect));
}

}  // namespace
}  // namespace kb
