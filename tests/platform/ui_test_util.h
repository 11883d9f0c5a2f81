// A fresh world with no logged exceptions or errors, for interface tests.
#pragma once

#include <gtest/gtest.h>

#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"

namespace kb {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset(3);
    EventSystem::Get().Reset();
    Canvas::OverrideScreenSize({1280, 720});
    sink_ = Log::AddSink([this](LogType type, std::string_view m) {
      if (type == LogType::Exception || type == LogType::Error) problems_.emplace_back(m);
    });
  }
  void TearDown() override {
    Log::RemoveSink(sink_);
    World::Get().Reset();
    Canvas::OverrideScreenSize({0, 0});
    EXPECT_TRUE(problems_.empty()) << problems_.front();
  }
  static void Layout() { World::Get().Frame(1.0f / 60); }
  static SceneObject& Box(const char* name, Ref<SceneObject> parent, Vec2 size) {
    SceneObject& o = CreateUiObject(name, parent);
    o.Get<RectTransform>()->sizeDelta = size;
    return o;
  }
  std::vector<std::string> problems_;
  int sink_ = 0;
};

}  // namespace kb
