// The builder's field behaviours: arithmetic with limits, the file-name filter and the slider label.
#include "modbuilder/input_check.h"

#include <gtest/gtest.h>

#include "core/ui/value_widgets.h"

namespace kb {
namespace {

struct CheckCase {
  const char* typed;
  Vec2 limits;
  bool isDecimal;
  const char* shown;
};

TEST(InputCheckTest, EvaluatesClampsAndFallsBackToZero) {
  const CheckCase cases[] = {
      {"2*3", {0, 10}, true, "6"},
      {"2*30", {0, 10}, true, "10"},
      {"-5", {0, 10}, true, "0"},
      {"0.5+0.25", {0, 10}, true, "0.75"},
      {"abc", {0, 10}, true, "0"},
      {"", {1, 10}, true, "0"},
      {"7", {0, 10}, false, "7"},
      {"2.5", {0, 10}, false, "0"},
      {"5/2*2", {0, 10}, false, "5"},
      {"1/0", {0, 10}, true, "0"},
      {"3", {10, 0}, true, "10"},
      {"30", {10, 0}, true, "0"},
      {"-(1+2)%2", {-10, 10}, true, "-1"},
      {"0.1*30", {0, 10}, false, "3"},
      // A whole number past 7 digits is still whole; it shows to 7 significant digits.
      {"16777216", {0, 2e7}, false, "16777220"},
  };
  for (const CheckCase& c : cases)
    EXPECT_EQ(InputCheck::Checked(c.typed, c.limits, c.isDecimal), c.shown) << c.typed;
}

// What a field shows, its arithmetic reads back as the same number: large and tiny numbers are
// written out, never with an exponent.
TEST(InputCheckTest, ShownNumbersOfAnySizeReadBackUnchanged) {
  const std::pair<float, const char*> cases[] = {
      {1e7f, "10000000"},      {-123456789.0f, "-123456800"},
      {1.5e-5f, "0.000015"},   {0.0001f, "0.0001"},
      {2.5f, "2.5"},           {0, "0"},
      {1234567.0f, "1234567"}, {-0.000012345678f, "-0.00001234568"},
  };
  for (auto [value, shown] : cases) {
    EXPECT_EQ(ShownNumber(value), shown);
    EXPECT_EQ(InputCheck::Checked(shown, {-1e9f, 1e9f}, true), shown) << shown;
  }
  const std::string largest = ShownNumber(3.4e38f);
  EXPECT_EQ(largest.find('e'), std::string::npos);
  EXPECT_EQ(InputCheck::Checked(largest, {0, 3.4e38f}, true), largest);
}

// With a decimal comma the field shows "0,75"; ending its edit again must keep that value.
TEST(InputCheckTest, ANumberShownWithADecimalCommaSurvivesAnotherCheck) {
  const char kept = NumberFormat::decimalSeparator;
  NumberFormat::decimalSeparator = ',';
  const std::string shown = InputCheck::Checked("0,5+0,25", {0, 10}, true);
  EXPECT_EQ(shown, "0,75");
  EXPECT_EQ(InputCheck::Checked(shown, {0, 10}, true), "0,75");
  NumberFormat::decimalSeparator = kept;
}

TEST(InputCheckTest, FileNameKeepsLettersDigitsAndSpacesUpToTwenty) {
  EXPECT_EQ(InputFieldFoolTest::Filtered("My Mod_1!"), "My Mod1");
  EXPECT_EQ(InputFieldFoolTest::Filtered("abcdefghijklmnopqrstuvwxy"), "abcdefghijklmnopqrst");
  EXPECT_EQ(InputFieldFoolTest::Filtered("\xc3\xa9t\xc3\xa9/../x"), "tx");
}

TEST(InputCheckTest, SliderLabelRoundsHalvesToEven) {
  EXPECT_EQ(TextApplier::Shown(0.5f), "0.5");
  EXPECT_EQ(TextApplier::Shown(1.0f / 3), "0.33");
  EXPECT_EQ(TextApplier::Shown(0.125f), "0.12");
  EXPECT_EQ(TextApplier::Shown(0.135f), "0.14");
  EXPECT_EQ(TextApplier::Shown(2), "2");
}

}  // namespace
}  // namespace kb
