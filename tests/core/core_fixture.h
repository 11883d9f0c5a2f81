// The fixture of the game's core tests: the engine fixture, plus a data folder of its own for each
// test and the hub's statics, the mixer, the post effects and the clock as before the first scene.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>

#include "../platform/world_fixture.h"
#include "core/global_setting.h"
#include "platform/audio/mixer.h"
#include "platform/render/post_effects.h"
#include "platform/services/clock.h"
#include "platform/storage/file.h"
#include "platform/storage/paths.h"

namespace kb {

class CoreTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    previousDataDir_ = DataDir();
    // One folder per suite and test ('/' of parameterised names kept out of the path).
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string folder =
        "kb-core-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "." + test->name();
    std::replace(folder.begin(), folder.end(), '/', '_');
    dataDir = std::filesystem::temp_directory_path() / folder;
    std::filesystem::remove_all(dataDir);
    std::string error;
    ASSERT_TRUE(SetDataDir(dataDir, &error)) << error;
    GlobalSetting::ResetStatics();
    Mixer::Get().Reset();
    PostEffects::Get().Reset();
    Clock::ClearOverride();
  }
  void TearDown() override {
    WorldTest::TearDown();  // destroys the scene, which saves its settings into this test's folder
    std::string error;
    if (!previousDataDir_.empty()) SetDataDir(previousDataDir_, &error);
    std::filesystem::remove_all(dataDir);
    GlobalSetting::ResetStatics();
    Clock::ClearOverride();
  }

  static std::string ReadText(const std::filesystem::path& path) {
    auto text = ReadFileText(path.string(), 1 << 20);
    return text ? text.Value() : std::string();
  }
  static void WriteText(const std::filesystem::path& path, std::string_view text) {
    ASSERT_TRUE(WriteFileAtomic(path.string(),
                                std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
  }
  // Runs frames of 1/60 s of real time for `seconds`.
  static void RunFor(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) World::Get().Frame(1.0f / 60);
  }
  static float Param(std::string_view name) { return Mixer::Get().GetFloat(name).value_or(12345); }

  std::filesystem::path dataDir;

 private:
  std::filesystem::path previousDataDir_;
};

}  // namespace kb
