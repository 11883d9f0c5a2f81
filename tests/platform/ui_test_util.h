// A fresh world with no logged exceptions or errors, for interface tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include <fmt/format.h>

#include "lib/shared_window.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/storage/png.h"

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
    // A test that starts afresh calls SetUp again: its earlier sink goes, or it would outlive the
    // test and write into it.
    Log::RemoveSink(sink_);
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

// The three screens the game must fit: 16:9, 20:9 and 4:3.
inline constexpr glm::ivec2 kTestScreens[] = {{1280, 720}, {2400, 1080}, {1024, 768}};

// For each test screen: sizes the shared off-screen window, starts a fresh world with a camera at
// `cameraAt` and a screen canvas on it, and calls `body` with the canvas and the screen's size;
// the world is reset after each. Returns why no window could be opened (the caller skips), or "".
inline std::string ForEachTestScreen(Vec3 cameraAt,
                                     const std::function<void(SceneObject& canvas, glm::ivec2 size)>& body) {
  Canvas::OverrideScreenSize({0, 0});
  for (glm::ivec2 size : kTestScreens) {
    std::string error;
    if (!SharedWindow(size, &error)) return error;
    World::Get().Reset(3);
    Renderer::Get().SetDrawEachFrame(false);
    Ref<SceneObject> camera = World::Get().Create("Camera");
    camera->SetPosition(cameraAt);
    camera->Add<Camera>();
    body(CreateCanvas("Canvas", CanvasMode::Screen, camera), size);
    World::Get().Reset();
  }
  return "";
}

// Saves a screenshot for a person to look at, when KB_UI_SHOTS names a folder.
inline void SaveShotForReview(const char* name, glm::ivec2 size, const Picture& shot) {
  if (const char* folder = std::getenv("KB_UI_SHOTS"))
    (void)SavePng(fmt::format("{}/{}_{}x{}.png", folder, name, size.x, size.y), shot);
}

}  // namespace kb
