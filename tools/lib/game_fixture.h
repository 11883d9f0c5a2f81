// A GoogleTest fixture for journeys through the whole game: each test gets a driver on a fresh
// temporary data folder and a fixed seed, and fails if any "Exception" line was logged.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/game_driver.h"
#include "platform/input/input.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace kb {

class GameTest : public ::testing::Test {
 protected:
  static constexpr uint64_t kSeed = 12345;

  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "knockabout-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "cannot make a temporary folder";
    dataDir_ = pattern;
    logSink_ = Log::AddSink([this](LogType type, std::string_view message) {
      if (type == LogType::Exception) exceptions_.emplace_back(message);
    });
    std::string error;
    ASSERT_TRUE(driver_.Start({.dataDir = dataDir_, .seed = kSeed}, &error)) << error;
  }

  void TearDown() override {
    for (const std::string& line : exceptions_) ADD_FAILURE() << "Exception :: " << line;
    Log::RemoveSink(logSink_);
    World::Get().Reset();
    Input::Get().Reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  GameDriver& driver() { return driver_; }
  const std::filesystem::path& DataDir() const { return dataDir_; }

 private:
  GameDriver driver_;
  std::filesystem::path dataDir_;
  std::vector<std::string> exceptions_;
  int logSink_ = 0;
};

}  // namespace kb
