// The fixture of engine tests: a fresh world with a fixed seed, and the log's warnings and
// exceptions collected. Any "Exception" line fails the test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace kb {

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset(7);
    sink_ = Log::AddSink([this](LogType type, std::string_view message) {
      if (type == LogType::Exception) exceptions.emplace_back(message);
      if (type == LogType::Warning) warnings.emplace_back(message);
    });
  }
  void TearDown() override {
    EXPECT_TRUE(exceptions.empty()) << exceptions.front();
    Log::RemoveSink(sink_);
    World::Get().Reset();
  }
  std::vector<std::string> exceptions, warnings;

 private:
  int sink_ = 0;
};

}  // namespace kb
