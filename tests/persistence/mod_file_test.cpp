// The mod format's encodings, the telling apart of its two formats, and the checks that fail a
// hostile file.
#include <gtest/gtest.h>

#include "mod_texts.h"
#include "persistence/mod_file.h"
#include "persistence/mod_packer.h"
#include "platform/storage/record_json.h"

namespace kb {
namespace {

// Each byte becomes two letters, high half first, A to P standing for 0 to 15. So 0x89 gives I (8)
// and J (9), and 0x50 gives F (5) and A (0).
TEST(ModEncodingTest, LetterPairsRoundTrip) {
  const std::vector<uint8_t> bytes = {0x00, 0xFF};
  EXPECT_EQ(ModPacker::BytesToAscii(bytes), "AAPP");
  EXPECT_EQ(ModPacker::AsciiToBytes("AAPP"), bytes);
  EXPECT_EQ(ModPacker::BytesToAscii(std::vector<uint8_t>{0x89, 0x50}), "IJFA");
  EXPECT_TRUE(ModPacker::AsciiToBytes("").empty());
  // Decoding rejects nothing: an odd last letter is dropped, others wrap to 8 bits.
  EXPECT_EQ(ModPacker::AsciiToBytes("AAP").size(), 1u);
  // The strict check that decoding itself lacks: it refuses an odd length and letters past P.
  EXPECT_TRUE(CheckLetterPairText("AAPP"));
  EXPECT_FALSE(CheckLetterPairText("AAP"));
  EXPECT_FALSE(CheckLetterPairText("AAQA"));
}

TEST(ModEncodingTest, HexPairsRoundTripPastF) {
  struct Case {
    int value;
    std::string text;
  };
  // The high digit runs on past F. 256 is 16*16 + 0, so G0; 300 is 18*16 + 12, so IC; 1023 is
  // 63*16 + 15, and digit 63 is the character 'A' + 53 = 118.
  for (const Case& c : {Case{0, "00"}, Case{255, "FF"}, Case{256, "G0"}, Case{300, "IC"},
                        Case{1023, std::string{char(118), char(70)}}}) {
    EXPECT_EQ(ModPacker::intToHexPair(c.value), c.text) << c.value;
    EXPECT_EQ(ModPacker::hexPairToInt(c.text), c.value) << c.text;
  }
}

TEST(ModEncodingTest, GlowRectanglesCoverColumnsInclusiveAndRowsExclusive) {
  // The four pairs are x0, y0, x1, y1: 10, 11, 12, 13. Columns 10 to 12 and rows 11 to 12 make 3 *
  // 2 = 6 lit pixels.
  Picture glow = ModPacker::ArrayToMap({"0A0B0C0D"}, 16, 16);
  int lit = 0;
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) {
      bool inside = x >= 10 && x <= 12 && y >= 11 && y < 13;
      EXPECT_EQ(glow.At(x, y).a, inside ? 255 : 0) << x << "," << y;
      lit += glow.At(x, y).a > 0;
    }
  EXPECT_EQ(lit, 6);
  EXPECT_EQ(ModPacker::ArrayToMap({"00000001"}, 4, 4).At(0, 0).a, 255);
  Picture none = ModPacker::ArrayToMap({"02020202"}, 4, 4);  // y1 = y0 covers nothing
  for (const Color32& c : none.pixels) EXPECT_EQ(c.a, 0);
  // A rectangle reaching far outside is clipped, not looped over or written outside.
  Picture big = ModPacker::ArrayToMap({"0000zzzz"}, 3, 2);
  // The far corner lies well beyond 3 by 2, so after clipping the whole picture is lit.
  for (const Color32& c : big.pixels) EXPECT_EQ(c.a, 255);
}

TEST(ModFormatTest, TellsCurrentFromOldAndEachReadsTheOthersSharedFields) {
  Result<ModFile> current = ParseModFile(modtext::Current({}));
  ASSERT_TRUE(current) << current.ErrorMessage();
  // The parsed file fills either the current or the old record, and the filled one tells the
  // format.
  ASSERT_TRUE(current.Value().current);
  EXPECT_EQ(current.Value().current->uniqueId, "box2026121915010250");
  EXPECT_EQ(current.Value().current->parts.size(), 1u);
  EXPECT_TRUE(current.Value().current->modHuman.empty());

  Result<ModFile> old = ParseModFile(modtext::Old({}));
  ASSERT_TRUE(old) << old.ErrorMessage();
  ASSERT_TRUE(old.Value().old);
  // The version is a text in the old format and a number in the current one.
  EXPECT_EQ(old.Value().old->convertVersion, "1.3");
  EXPECT_FALSE(old.Value().old->mainTexture.empty());

  // A current file read as the old record still gives the fields of the same names.
  Result<ModObject> asOld = FromJson<ModObject>(modtext::Current({}));
  ASSERT_TRUE(asOld);
  EXPECT_EQ(asOld.Value().type, "Misc");
  EXPECT_FALSE(asOld.Value().icon.empty());

  // Three ways to fail: no JSON, JSON whose top is not an object, and a number too large for a
  // float.
  EXPECT_FALSE(ParseModFile("not json"));
  EXPECT_FALSE(ParseModFile("[1,2]"));
  EXPECT_FALSE(ParseModFile(R"({"convertVersion":2,"parts":[{"pixelsPerUnit":1e999}]})"));
}

TEST(ModFormatTest, WritesKeysInFieldOrderWithEmptyArraysForUnusedKinds) {
  ModObjectN mod;
  mod.convertVersion = 2;
  mod.parts.resize(1);
  std::string json = ToJson(mod);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(json.rfind(R"({"convertVersion":2,"modType":0,"uniqueId":"","type":"",)", 0), 0u) << json;
  EXPECT_NE(json.find(R"("parts":[{"mainTexture":"","pixelsPerUnit":0,)"), std::string::npos) << json;
  EXPECT_NE(json.find(R"("modHuman":[],"modFirearms":[]})"), std::string::npos) << json;
}

TEST(ModFormatTest, NamesAndIds) {
  // The name ends at the first dot, while the kind of a file comes from the text after its last
  // one. An empty id falls back to this name; any other is kept as it is.
  EXPECT_EQ(ModName("my.gun.vepmod"), "my");
  EXPECT_EQ(ModId("", "a.b.vepmod"), "a");
  EXPECT_EQ(ModId("cart2023115932250", "cart.vepmod"), "cart2023115932250");
}

TEST(ModFormatTest, CollidersOfDegenerateOrUnboundedShapesFail) {
  using modtext::Collider;
  // Takes off the outer quotes and the backslash before each inner quote, so that \"x\" becomes
  // "x". Other escapes are left alone.
  auto text = [](const std::string& entry) {
    // Unwrap the JSON string of collidersJson back into the record's own text.
    std::string inner = entry.substr(1, entry.size() - 2);
    std::string out;
    for (size_t i = 0; i < inner.size(); i++)
      if (!(inner[i] == '\\' && i + 1 < inner.size() && inner[i + 1] == '"')) out += inner[i];
    return out;
  };
  struct Case {
    std::string entry;
    bool ok;
  };
  // The backslashes are real characters of the raw string, because these points go into a record
  // that is itself escaped inside a JSON string.
  const std::string triangle = R"({\"x\":0,\"y\":0},{\"x\":1,\"y\":0},{\"x\":0,\"y\":1})";
  const std::string line = R"({\"x\":0,\"y\":0},{\"x\":1,\"y\":0},{\"x\":2,\"y\":0})";
  for (const Case& c : {
           Case{Collider(0, 0, 0, 0, 1, 2), true}, Case{Collider(1, 0, 0, 0, 0.5f, 0), true},
           Case{Collider(2, 0, 0, 0, 0.4f, 1), true}, Case{Collider(3, 0, 0, 0, 0, 0, triangle), true},
           Case{Collider(0, 0, 0, 0, 0, 1), false},        // zero-width box
           Case{Collider(1, 0, 0, 0, -1, 0), false},       // negative radius
           Case{Collider(3, 0, 0, 0, 0, 0, line), false},  // no area
           Case{Collider(3, 0, 0, 0, 0, 0), false},        // no points
           Case{Collider(0, 0, 1e6f, 0, 1, 1), false},     // far away
           Case{Collider(7, 0, 0, 0, 1, 1), false},        // no such shape
       })
    EXPECT_EQ(ParseCollider(text(c.entry)).Ok(), c.ok) << c.entry;
  // NaN is no JSON number, so the record must fail rather than yield a size that defeats
  // comparisons.
  EXPECT_FALSE(ParseCollider(R"({"colliderIndex":0,"size":{"x":NaN,"y":1}})"));
}

TEST(ModFormatTest, PicturesTakeTheirSizeFromThePngAndAreBounded) {
  Result<Picture> picture = ModPacker::DecodePictureText(modtext::PngPairs(Picture(7, 3)));
  ASSERT_TRUE(picture) << picture.ErrorMessage();
  EXPECT_EQ(picture.Value().width, 7);
  EXPECT_EQ(picture.Value().height, 3);
  // One pixel past the longest side allowed, while the height stays small.
  EXPECT_FALSE(ModPacker::DecodePictureText(modtext::PngPairs(Picture(kMaxModTextureSide + 1, 1))));
  EXPECT_FALSE(ModPacker::DecodePictureText("ABC"));
  // The letters are valid pairs for two zero bytes, so the failure comes from the picture decoding
  // and not from the letter check.
  EXPECT_FALSE(ModPacker::DecodePictureText("AAAA"));  // no PNG
  for (float ppu : {0.0f, -5.0f, 1e9f}) EXPECT_FALSE(CheckPixelsPerUnit(ppu)) << ppu;
  EXPECT_TRUE(CheckPixelsPerUnit(100));
  // Six characters are three pairs; a rectangle takes four.
  EXPECT_FALSE(CheckGlowMap({"0A0B0C"}));
}

}  // namespace
}  // namespace kb
