// Sorting layers added by the game between the engine's own.
#include <gtest/gtest.h>

#include "platform/render/sorting.h"

namespace kb {
namespace {

TEST(SortingLayersTest, ALayerAddedBehindAnotherSortsJustBehindItAndUnknownNamesStayDefault) {
  SortingLayers::AddBehind("TestBehindDefault", "Default");
  SortingLayers::AddBehind("TestBehindDefault", "UI");  // already present: stays where it is
  const int behind = SortingLayers::IndexOf("TestBehindDefault");
  EXPECT_EQ(behind + 1, SortingLayers::IndexOf("Default"));
  EXPECT_GT(behind, SortingLayers::IndexOf("Background"));
  // The default of unknown names follows "Default" when layers are inserted before it.
  EXPECT_EQ(SortingLayers::IndexOf("NoSuchLayerAnywhere"), SortingLayers::IndexOf("Default"));
}

}  // namespace
}  // namespace kb
