/*
 * Covers turning records into JSON and back, and reading or setting single fields by name. A
 * record describes itself in a Fields method that hands a visitor each key with a reference to its
 * member. Reading starts from the defaults: a value of the wrong kind leaves its member as it was,
 * while malformed text fails as a whole, and strict reading also fails on non-finite numbers. The
 * fixture collects logged warnings and fails on logged exceptions.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/math/random.h"
#include "platform/scene/log.h"
#include "platform/storage/record_json.h"

namespace kb {
namespace {

enum class Kind { Misc = 0, Living = 1, Firearm = 2 };

struct Point {
  float x = 0, y = 0;
  // The keys and their order in the text come from these calls, not from the member names. After a
  // key is renamed, older text no longer reaches the member, which then keeps its default.
  template <class V>
  void Fields(V& v) {
    v("x", x);
    v("y", y);
  }
};

struct Base {
  int version = 2;
  std::string name = "unnamed";
  template <class V>
  void Fields(V& v) {
    v("version", version);
    v("name", name);
  }
};

// Every field kind once, behind a base record, with defaults that differ from zero so that a kept
// default is told apart from a value read as 0.
struct Everything : Base {
  bool flag = true;
  int64_t big = -7;
  uint8_t byte = 9;
  double precise = 0.5;
  Kind kind = Kind::Living;
  std::vector<Point> points;
  std::vector<uint8_t> icon;
  std::vector<std::string> tags;
  std::array<int, 3> triple{1, 2, 3};
  Vec2 size{64, 64};
  Vec3 position{1, 2, 3};
  Vec4 plane{0, 0, 0, 1};
  Quat rotation{1, 0, 0, 0};
  Color tint = Color::White();
  Point anchor{5, 6};
  template <class V>
  void Fields(V& v) {
    // Called first so that version and name lead the text, as the order test expects. Without this
    // call the base members would be neither written nor read.
    Base::Fields(v);
    v("flag", flag);
    v("big", big);
    v("byte", byte);
    v("precise", precise);
    v("kind", kind);
    v("points", points);
    v("icon", icon);
    v("tags", tags);
    v("triple", triple);
    v("size", size);
    v("position", position);
    v("plane", plane);
    v("rotation", rotation);
    v("tint", tint);
    v("anchor", anchor);
  }
};

class StorageJsonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sink_ = Log::AddSink([this](LogType type, std::string_view message) {
      if (type == LogType::Warning) warnings_.emplace_back(message);
      if (type == LogType::Exception) exceptions_.emplace_back(message);
    });
  }
  void TearDown() override {
    Log::RemoveSink(sink_);
    EXPECT_TRUE(exceptions_.empty());
  }
  std::vector<std::string> warnings_, exceptions_;
  int sink_ = 0;
};

TEST_F(StorageJsonTest, RoundTripsEveryKindWithKeysInDeclarationOrderBaseFirst) {
  Everything record;
  record.version = 1;
  record.name = "Tab\t\"quoted\" \xC3\xA9";
  record.flag = false;
  record.big = int64_t(1) << 60;
  record.byte = 255;
  record.precise = 0.1;
  record.kind = Kind::Firearm;
  record.points = {{0.1f, -2.5f}, {1e-30f, 3.4e38f}};
  record.icon = {0, 137, 80, 255};
  record.tags = {"a", ""};
  record.triple = {-1, 0, 1};
  record.size = {32, 16};
  // Negative zero equals zero under ==, so signbit checks it below.
  record.position = {-0.0f, 1.25f, 7};
  record.plane = {1, 2, 3, 4};
  record.rotation = Quat(0.5f, 0.5f, 0.5f, 0.5f);
  record.tint = {1, 0.5f, 0, 0.25f};
  record.anchor = {-1, -2};

  std::string text = ToJson(record);
  EXPECT_EQ(text.find_first_of(" \n"), text.find(' '));  // the only spaces are inside strings
  const char* order[] = {"version",  "name",   "flag",     "big",  "byte",   "precise",
                         "kind",     "points", "icon",     "tags", "triple", "size",
                         "position", "plane",  "rotation", "tint", "anchor"};
  // Each search starts where the last key was found, so a key that appears only earlier counts as
  // missing.
  size_t at = 0;
  for (const char* key : order) {
    size_t found = text.find(fmt::format("\"{}\":", key), at);
    ASSERT_NE(found, std::string::npos) << key << " missing or out of order in " << text;
    at = found;
  }
  EXPECT_NE(text.find("\"icon\":[0,137,80,255]"), std::string::npos) << text;
  // 0.1f must not appear as 0.100000001, though both read back as the same float.
  EXPECT_NE(text.find("{\"x\":0.1,\"y\":-2.5}"), std::string::npos) << "shortest float digits: " << text;
  EXPECT_NE(text.find("\"tint\":{\"r\":1,\"g\":0.5,\"b\":0,\"a\":0.25}"), std::string::npos) << text;

  auto loaded = FromJson<Everything>(text);
  ASSERT_TRUE(loaded) << loaded.ErrorMessage();
  const Everything& r = loaded.Value();
  EXPECT_EQ(ToJson(r), text);  // the second generation writes the same text
  EXPECT_EQ(r.name, record.name);
  EXPECT_EQ(r.big, record.big);
  EXPECT_EQ(r.precise, 0.1);
  EXPECT_EQ(r.kind, Kind::Firearm);
  EXPECT_EQ(r.points[1].y, 3.4e38f);
  EXPECT_TRUE(std::signbit(r.position.x));
  EXPECT_EQ(r.rotation.w, 0.5f);
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(StorageJsonTest, FloatsReadBackBitForBitInAnyLocale) {
  // A locale whose decimal point is ',' must not leak into the text, when one is installed.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied, because the next setlocale call may overwrite the returned text.
  std::string saved = previous ? previous : "C";
  // If the locale is not installed this returns null and changes nothing, and the loop runs in the
  // current one.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  Random random(11);
  for (int i = 0; i < 2000; i++) {
    // Random bit patterns reach tiny, huge and negative floats alike; NaN and infinities are
    // skipped, as JSON has no numbers for them.
    auto bits = static_cast<uint32_t>(random.NextU64());
    float value;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    Point point{value, float(i) * 0.001f};
    auto back = FromJson<Point>(ToJson(point));
    ASSERT_TRUE(back) << back.ErrorMessage();
    // memcmp also tells -0 from 0, which == would not.
    ASSERT_EQ(std::memcmp(&back.Value().x, &value, sizeof value), 0) << ToJson(point);
    ASSERT_EQ(back.Value().y, point.y) << ToJson(point);
  }
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST_F(StorageJsonTest, LongNumbersReadExactly) {
  auto tiny = FromJson<Everything>(R"({"precise":13.33333333333333333e-300,"big":-9000000000})");
  ASSERT_TRUE(tiny) << tiny.ErrorMessage();
  EXPECT_EQ(tiny.Value().precise, 13.33333333333333333e-300);
  EXPECT_EQ(tiny.Value().big, -9000000000);
  // These digits are the exact value of the double nearest to 0.1, so they must read as that same
  // double.
  auto digits =
      FromJson<Everything>(R"({"precise":0.1000000000000000055511151231257827021181583404541015625})");
  ASSERT_TRUE(digits) << digits.ErrorMessage();
  EXPECT_EQ(digits.Value().precise, 0.1);
}

TEST_F(StorageJsonTest, WrongKindsMissingKeysAndUnknownKeysKeepDefaults) {
  std::vector<std::string> notes;
  // Each value misses its member in its own way: 1 is no bool, 1.5 is no integer, 300 is over the
  // 255 a byte holds, an enum is not read by name, and size does not accept an array. extra must
  // be skipped with all its nesting.
  auto loaded = FromJson<Everything>(
      R"({"extra":{"deep":[1,2,{"x":3}]},"version":"two","flag":1,"big":1.5,"byte":300,"kind":"Firearm",)"
      R"("points":[{"x":1},7,{"y":"no"}],"icon":[1,256,-1,2],"size":[1,2],"tint":{"r":0.5,"q":9},)"
      R"("anchor":null,"triple":[7]})",
      {.notes = &notes});
  ASSERT_TRUE(loaded) << loaded.ErrorMessage();
  const Everything& r = loaded.Value();
  Everything fresh;
  EXPECT_EQ(r.version, fresh.version);
  EXPECT_EQ(r.name, fresh.name);  // missing
  EXPECT_EQ(r.flag, fresh.flag);
  EXPECT_EQ(r.big, fresh.big);
  EXPECT_EQ(r.byte, fresh.byte);
  EXPECT_EQ(r.kind, fresh.kind);
  // Inside arrays each element that cannot be read keeps an element's default.
  ASSERT_EQ(r.points.size(), 3u);
  EXPECT_EQ(r.points[0].x, 1);
  EXPECT_EQ(r.points[1].x, 0);
  EXPECT_EQ(r.points[2].y, 0);
  // 256 and -1 do not fit a byte, so they become 0 while their neighbours keep their places.
  EXPECT_EQ(r.icon, (std::vector<uint8_t>{1, 0, 0, 2}));
  EXPECT_EQ(r.size, fresh.size);
  EXPECT_EQ(r.tint.r, 0.5f);
  EXPECT_EQ(r.tint.g, 1.0f);
  EXPECT_EQ(r.anchor.x, fresh.anchor.x);
  // A short list fills the array from the front: 7 replaces the 1, and 2 and 3 stay.
  EXPECT_EQ(r.triple, (std::array<int, 3>{7, 2, 3}));
  EXPECT_GE(notes.size(), 12u);
  EXPECT_NE(
      std::find_if(notes.begin(), notes.end(),
                   [](const std::string& n) { return n.starts_with("points[2].y: expected a number"); }),
      notes.end());
  EXPECT_TRUE(warnings_.empty()) << "wrong kinds are normal across versions and do not warn";
}

TEST_F(StorageJsonTest, BadTextGivesAnErrorNamingTheOffset) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // 100000 levels against a limit of 64: the reader must stop with an error rather than follow the
  // nesting down.
  std::string deep = "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  // Offsets count from 0. The first two texts are 26 and 13 bytes long, so their errors lie at the
  // very end. In the fourth, the first object takes bytes 0 to 6 and the second starts at byte 8.
  // The length 9 keeps the NUL and the brace after it in the string.
  const Case cases[] = {
      {R"({"version":2,"name":"trunc)", "at byte 26"},
      {R"({"version":2,)", "at byte 13"},
      {"", "at byte 0"},
      {R"({"a":1} {"b":2})", "at byte 8"},
      {deep, "nested deeper than 64"},
      {std::string("{\"name\":\"a\xFF\"}"), "at byte"},
      {std::string("{\"a\":1}\0{", 9), "NUL"},
      {"[1,2]", "not an object"},
      {R"({"precise":1e400})", "too big"},
      // Long digits with a tiny exponent once ran the number reader off its power table.
      {R"({"precise":133.333333333333333333333333333e-000000000000338})", "a number out of range"},
  };
  for (const Case& c : cases) {
    auto loaded = FromJson<Everything>(c.text);
    ASSERT_FALSE(loaded) << c.text.substr(0, 40);
    EXPECT_NE(loaded.ErrorMessage().find(c.expected), std::string::npos) << loaded.ErrorMessage();
  }
  auto large = FromJson<Point>(R"({"x":1})", {.maxBytes = 4});
  EXPECT_FALSE(large);
}

TEST_F(StorageJsonTest, NonFiniteNumbersAreRefusedAndWrittenAsZero) {
  const char* text = R"({"points":[{"x":NaN,"y":1},{"x":-Infinity,"y":1e39}],"precise":Infinity,"big":NaN})";
  std::vector<std::string> notes;
  auto lenient = FromJson<Everything>(text, {.notes = &notes});
  ASSERT_TRUE(lenient) << lenient.ErrorMessage();
  EXPECT_EQ(lenient.Value().points[0].x, 0);
  EXPECT_EQ(lenient.Value().points[0].y, 1);
  EXPECT_EQ(lenient.Value().points[1].y, 0) << "1e39 overflows a float";
  EXPECT_EQ(lenient.Value().precise, 0.5);
  // Two NaNs, two infinities and the overflowing 1e39 make five notes.
  EXPECT_EQ(notes.size(), 5u);
  EXPECT_EQ(warnings_.size(), 1u) << "one warning for the whole read";

  EXPECT_FALSE(FromJson<Everything>(text, {.strict = true}));
  auto strict = FromJson<Everything>(R"({"points":[{"x":1},{"y":NaN}]})", {.strict = true});
  ASSERT_FALSE(strict);
  EXPECT_NE(strict.ErrorMessage().find("points[1].y"), std::string::npos) << strict.ErrorMessage();
  // 1e38 is below the largest float, about 3.4e38, so strict reading has nothing to refuse; 1e39
  // above is past it.
  EXPECT_TRUE(FromJson<Everything>(R"({"points":[{"x":1e38}]})", {.strict = true}));

  // Cleared so that the single warning counted below comes from ToJson alone.
  warnings_.clear();
  Point bad{std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()};
  std::vector<std::string> written;
  EXPECT_EQ(ToJson(bad, &written), R"({"x":0,"y":0})");
  EXPECT_EQ(written.size(), 2u);
  EXPECT_EQ(warnings_.size(), 1u);
}

TEST_F(StorageJsonTest, FieldsReadAndSetByName) {
  Everything record;
  record.name = "crate";
  // Fields come back as JSON text, so a string keeps its quotes, and SetField expects them too.
  EXPECT_EQ(GetField(record, "name").Value(), "\"crate\"");
  EXPECT_EQ(GetField(record, "version").Value(), "2") << "a base's field";
  EXPECT_EQ(GetField(record, "anchor").Value(), R"({"x":5,"y":6})");
  EXPECT_FALSE(GetField(record, "nothing"));

  auto all = FieldsToMap(record);
  // Two fields of the base and fifteen of Everything's own, base first.
  ASSERT_EQ(all.size(), 17u);
  EXPECT_EQ(all.front(), (std::pair<std::string, std::string>{"version", "2"}));
  EXPECT_EQ(all.back().first, "anchor");

  EXPECT_TRUE(SetField(record, "tint", R"({"r":0,"g":0,"b":1,"a":1})"));
  EXPECT_EQ(record.tint, Color(0, 0, 1, 1));
  EXPECT_TRUE(SetField(record, "name", "\"barrel\""));
  EXPECT_EQ(record.name, "barrel");
  // Unlike a lenient FromJson, setting one field reports a wrong kind as a failure, and version
  // keeps its 2.
  EXPECT_FALSE(SetField(record, "version", "\"three\""));
  EXPECT_FALSE(SetField(record, "precise", "NaN"));
  EXPECT_FALSE(SetField(record, "nothing", "1"));
  EXPECT_FALSE(SetField(record, "version", "[1,"));
  EXPECT_EQ(record.version, 2);
}

}  // namespace
}  // namespace kb
