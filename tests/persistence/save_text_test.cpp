/*
 * Pins the text forms of bytes and colours by exact strings, reads them back, and feeds the
 * parsers malformed text they must refuse.
 */
#include "persistence/save_text.h"

#include <gtest/gtest.h>

#include <clocale>

namespace kb {
namespace {

// Each nibble is written as '0' plus its value: 0x3C gives '3' and '<'. Odd lengths and characters
// past '?' are refused.
TEST(SaveTextTest, NibbleTextRoundTripsAndRefusesWhatIsNotOne) {
  const std::vector<uint8_t> bytes{137, 80, 78, 71, 0, 255, 0x3C};
  EXPECT_EQ(BytesToAscii(bytes), "89504>4700??3<");
  EXPECT_EQ(AsciiToBytes(BytesToAscii(bytes)).Value(), bytes);
  EXPECT_EQ(BytesToAscii({}), "");
  EXPECT_TRUE(AsciiToBytes("").Value().empty());
  for (const char* bad : {"8", "89504>4", "8A", "0@"}) EXPECT_FALSE(AsciiToBytes(bad)) << bad;
}

TEST(SaveTextTest, ColourTextReadsWithADotWhateverTheLocale) {
  EXPECT_EQ(ColorText(Color(1, 0.5f, 0, 1)), "RGBA(1.000, 0.500, 0.000, 1.000)");
  const char* before = std::setlocale(LC_NUMERIC, nullptr);
  // Copied, because the next setlocale call may overwrite the returned text.
  std::string keep = before ? before : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // ',' as the separator where the machine has it
  Result<Color> c = ParseColor("RGBA(1.000, 0.500, 0.000, 1.000)");
  std::setlocale(LC_NUMERIC, keep.c_str());
  ASSERT_TRUE(c);
  EXPECT_EQ(c.Value(), Color(1, 0.5f, 0, 1));
  for (const char* bad :
       {"RGBA(1, 2, 3)", "RGBA(1, 2, 3, 4, 5)", "RGBA(1, x, 3, 4)", "1, 2, 3, 4", "RGBA(nan, 0, 0, 1)"})
    EXPECT_FALSE(ParseColor(bad)) << bad;
}

}  // namespace
}  // namespace kb
