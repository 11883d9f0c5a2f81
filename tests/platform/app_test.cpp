/*
 * Calls App::Run inside the test process with made-up command lines and judges it by its exit code
 * and by what it prints. RunApp builds the argument array, captures both output streams around the
 * call and hands the results back in an AppRun. The test without a display first clears the
 * display variables through EnvironmentGuard, whose destructor restores them when the test ends.
 * The world is shared by the whole process, so the fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/app/app.h"
#include "platform/scene/world.h"

namespace kb {
namespace {

// Runs the app's command line as the game would, capturing what it prints to standard error.
struct AppRun {
  int code = -1;
  std::string stderrText;
  std::string stdoutText;
};

AppRun RunApp(std::vector<std::string> args) {
  // The program name takes argv[0], so {"--help"} arrives as an argument count of 2.
  args.insert(args.begin(), "knockabout");
  std::vector<char*> argv;
  // The pointers refer to the strings held in args, so args must not change from here until the
  // run is over.
  for (std::string& a : args) argv.push_back(a.data());
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  AppRun run;
  run.code = App::Run(static_cast<int>(argv.size()), argv.data(),
                      [] { World::Get().RegisterScene("MainMenu", [](World&) {}); });
  run.stdoutText = testing::internal::GetCapturedStdout();
  run.stderrText = testing::internal::GetCapturedStderr();
  return run;
}

// Sets environment variables for one test and puts them back after.
class EnvironmentGuard {
 public:
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // The value is copied because setenv may overwrite the text getenv points to. nullopt marks a
    // variable that was not set, which differs from one set to an empty string.
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvironmentGuard() {
    // Undone newest first, so if a name was set twice the value from before the first change is
    // written last and stays.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class AppTest : public ::testing::Test {
 protected:
  void TearDown() override { World::Get().Reset(); }
  std::string dataDir_ = (std::filesystem::temp_directory_path() / "knockabout-app-test").string();
};

TEST_F(AppTest, HelpPrintsTheOptionsAndExitsZero) {
  AppRun run = RunApp({"--help"});
  EXPECT_EQ(run.code, App::kExitOk);
  for (const char* option : {"--data-dir", "--seed", "--size", "--scene", "--fullscreen"})
    EXPECT_NE(run.stdoutText.find(option), std::string::npos) << option;
}

TEST_F(AppTest, BadOptionsAndScenesPrintTheUsageAndExitTwo) {
  for (std::vector<std::string> args :
       {std::vector<std::string>{"--size", "huge"}, {"--data-dir", dataDir_, "--scene", "Nowhere"}}) {
    AppRun run = RunApp(args);
    EXPECT_EQ(run.code, App::kExitBadOption) << args[1];
    EXPECT_NE(run.stderrText.find("Usage:"), std::string::npos) << args[1];
  }
}

TEST_F(AppTest, NoDisplayIsAClearErrorNotACrash) {
  EnvironmentGuard env;
  env.Set("DISPLAY", nullptr);
  env.Set("WAYLAND_DISPLAY", nullptr);
  env.Set("SDL_VIDEODRIVER", nullptr);
  AppRun run = RunApp({"--data-dir", dataDir_});
  EXPECT_EQ(run.code, App::kExitFailure);
  EXPECT_NE(run.stderrText.find("No display found"), std::string::npos) << run.stderrText;
  // The data directory has to exist even though the run itself failed.
  EXPECT_TRUE(std::filesystem::is_directory(dataDir_));
  std::filesystem::remove_all(dataDir_);
}

}  // namespace
}  // namespace kb
