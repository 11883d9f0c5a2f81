#include "devices/machines/lever.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

// On strictly between 180 and 350 degrees, whatever turn the angle is given in.
TEST(LeverTest, ReadsOnlyARightLeanAsThrown) {
  const struct {
    float degrees;
    bool on;
  } cases[] = {{181, true},  {350, false}, {180, false}, {349, true}, {-40, true},
               {-10, false}, {40, false},  {0, false},   {-400, true}};
  for (const auto& c : cases) EXPECT_EQ(Lever::IsThrown(c.degrees), c.on) << c.degrees;
}

}  // namespace
}  // namespace kb
