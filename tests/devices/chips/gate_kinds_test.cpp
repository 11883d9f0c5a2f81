// The constant gate's typing of its text, and the grid of the board.
#include <gtest/gtest.h>

#include "core/ui/value_widgets.h"
#include "devices/chips/gate_drag.h"
#include "devices/chips/gate_kinds.h"

namespace kb {
namespace {

// A vector takes exactly three numeric parts, and spaces around them are allowed. Number parsers
// often accept "nan" and "inf", yet both must stay text, as must 1e40, which is beyond the largest
// float of about 3.4e38.
TEST(ConstantGateTest, TextGivesItsOutputType) {
  struct Case {
    const char* text;
    outputType type;
  };
  for (const Case& c :
       {Case{"3", outputType::value}, Case{"-0.25", outputType::value}, Case{"1,2,3", outputType::vector},
        Case{"1, 2.5 ,3", outputType::vector}, Case{"abc", outputType::text}, Case{"1,x,3", outputType::text},
        Case{"1,2", outputType::text}, Case{"nan", outputType::text}, Case{"inf", outputType::text},
        Case{"1e40", outputType::text}}) {
    GateData data;
    EXPECT_EQ(ConstantGate::Infer(c.text, data), c.type) << c.text;
  }
}

TEST(ConstantGateTest, NumbersAreWrittenWithAPointWhateverThePlayersSeparator) {
  // The separator is shared by the whole program, so it is put back before the results are checked
  // and other tests do not inherit the comma.
  const char saved = NumberFormat::decimalSeparator;
  NumberFormat::decimalSeparator = ',';
  GateData value, vector;
  EXPECT_EQ(ConstantGate::Infer("1.5", value), outputType::value);
  EXPECT_EQ(ConstantGate::Infer("0.5,1,2", vector), outputType::vector);
  NumberFormat::decimalSeparator = saved;
  EXPECT_EQ(value.value, 1.5f);
  EXPECT_EQ(vector.vector, Vec3(0.5f, 1, 2));
  EXPECT_EQ(FormatDotNumber(0.1f), "0.1");
}

// The 1 parses before the x fails, so a vector filled part by part would be left at {1, 0, 0}.
TEST(ConstantGateTest, AFailedPartLeavesTheTextAndNoVector) {
  GateData data;
  ConstantGate::Infer("1,x,3", data);
  EXPECT_EQ(data.text, "1,x,3");
  EXPECT_EQ(data.vector, Vec3(0));
}

// On a step of 20, 50 is 2.5 steps and goes to 2, giving 40, while 70 is 3.5 and goes to 4, giving
// 80. The position is the top-left corner, so the size counts at the right and lower edges: 5000 -
// 200 = 4800 and -5000 + 100 = -4900.
TEST(GateDragTest, SnapsToTheGridHalvesToEvenAndStaysOnTheBoard) {
  struct Case {
    Vec2 at, size, expected;
  };
  for (const Case& c : {Case{{50, 70}, {100, 100}, {40, 80}}, Case{{30, -30}, {100, 100}, {40, -40}},
                        Case{{4990, 0}, {200, 100}, {4800, 0}}, Case{{0, -4990}, {200, 100}, {0, -4900}},
                        Case{{-6000, 6000}, {200, 100}, {-5000, 5000}}}) {
    EXPECT_EQ(GateDrag::SnapAndClamp(c.at, c.size), c.expected) << c.at.x << ", " << c.at.y;
  }
}

}  // namespace
}  // namespace kb
