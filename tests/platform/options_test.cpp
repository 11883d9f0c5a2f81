/*
 * Checks the command line parser and the choice of data folder. The parser tests pass argument
 * lists to ParseOptions() and look at the filled options or at the error text. The folder test
 * changes an environment variable, the process's data folder and the disk, so it puts the variable
 * back and removes its folders at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/app/options.h"
#include "platform/storage/paths.h"

namespace kb {
namespace {

TEST(OptionsTest, ParsesEveryOption) {
  AppOptions o;
  std::string error;
  ASSERT_TRUE(ParseOptions(
      {"--data-dir", "/tmp/d", "--seed", "42", "--size", "800x600", "--scene", "Lab", "--fullscreen"}, {}, &o,
      &error))
      << error;
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.size, glm::ivec2(800, 600));
  EXPECT_EQ(o.scene, "Lab");
  EXPECT_TRUE(o.fullscreen);
  EXPECT_FALSE(o.help);

  AppOptions defaults;
  ASSERT_TRUE(ParseOptions({}, {}, &defaults, &error));
  EXPECT_EQ(defaults.size, glm::ivec2(1280, 720));
  EXPECT_EQ(defaults.scene, "MainMenu");
  ASSERT_TRUE(ParseOptions({"--help"}, {}, &defaults, &error));
  EXPECT_TRUE(defaults.help);
}

TEST(OptionsTest, RefusesBadOptionsWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Messages are given only up to the point that matters. A size needs exactly two numbers,
  // neither of them zero nor too large, and a seed must be digits throughout, so "12abc" is
  // refused and not read as 12.
  const Case cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\""}, {{"--seed"}, "--seed needs a value"},
      {{"--seed", "-3"}, "--seed takes"},          {{"--seed", "12abc"}, "--seed takes"},
      {{"--size", "800"}, "--size takes"},         {{"--size", "0x600"}, "--size takes"},
      {{"--size", "800x"}, "--size takes"},        {{"--size", "99999x600"}, "--size takes"},
      {{"--size", "800x600x2"}, "--size takes"},   {{"--data-dir", ""}, "--data-dir needs"},
      {{"--scene"}, "--scene needs a value"},
  };
  for (const Case& c : cases) {
    AppOptions o;
    std::string error;
    EXPECT_FALSE(ParseOptions(c.args, {}, &o, &error)) << c.args[0];
    // Compares just the start of the error, so the rest of its wording may change without breaking
    // the test.
    EXPECT_EQ(error.substr(0, c.message.size()), c.message) << c.args[0];
  }
  // A program that takes no scene refuses the option rather than ignoring it.
  AppOptions o;
  std::string error;
  EXPECT_FALSE(ParseOptions({"--scene", "Lab"}, {.scene = false}, &o, &error));
  // The help text must follow the same switches, or it would offer an option that the parser
  // refuses.
  EXPECT_EQ(Usage("playtest", {.scene = false, .fullscreen = false}).find("--scene"), std::string::npos);
}

TEST(PathsTest, DataFolderFollowsTheEnvironmentAndIsMade) {
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  // Copied because setenv() may invalidate the pointer that getenv() returned. The pointer itself
  // then serves only to tell whether the variable was set.
  std::string xdg = savedXdg ? savedXdg : "";
  setenv("XDG_DATA_HOME", "/somewhere", 1);
  EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/somewhere/knockabout"));
  setenv("XDG_DATA_HOME", "", 1);  // empty counts as unset
  EXPECT_EQ(DefaultDataDir().filename(), "knockabout");
  EXPECT_NE(DefaultDataDir().string().find(".local/share"), std::string::npos);
  if (savedXdg)
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");

  std::filesystem::path dir = std::filesystem::temp_directory_path() / "knockabout-paths-test" / "a" / "b";
  std::string error;
  // Neither `b` nor the folders above it need exist yet; SetDataDir() makes the whole chain.
  ASSERT_TRUE(SetDataDir(dir, &error)) << error;
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  EXPECT_EQ(DataDir(), dir);
  // A file where the folder should be: refused, and the folder in use stays.
  std::filesystem::path file = dir / "plain-file";
  {
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  EXPECT_FALSE(SetDataDir(file, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(DataDir(), dir);
  // Two steps up from `b` is knockabout-paths-test, so the whole tree goes, the plain file
  // included.
  std::filesystem::remove_all(dir.parent_path().parent_path());
}

}  // namespace
}  // namespace kb
