// The driver's requests that draw: the hidden window, the camera, screenshots and timed drawing.
#include <chrono>

#include <fmt/format.h>

#include "lib/game_driver.h"
#include "lib/shared_window.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/png.h"

namespace kb {

GameDriver::GameDriver() = default;

GameDriver::~GameDriver() {
  if (logSink_) Log::RemoveSink(logSink_);
}

bool GameDriver::EnsureWindow(std::string* error) {
  // One window at a time in a process: the driver shares it with the suites that draw, at its own size.
  Window* window = SharedWindow(options_.size, error);
  if (!window) return false;
  Input::Get().SetScreenSize(window->Size());
  Renderer::Get().SetDrawEachFrame(false);
  return true;
}

bool GameDriver::Camera(std::optional<Vec2> at, std::optional<float> size, CameraView* view,
                        std::string* error) {
  kb::Camera* camera = kb::Camera::Main();
  if (!camera) {
    *error = "the scene has no camera";
    return false;
  }
  if ((at && !IsFinite(*at)) || (size && (!std::isfinite(*size) || *size <= 0))) {
    *error = "at must be finite and size finite and above 0";
    return false;
  }
  if (at) camera->Object().SetPosition(*at);
  if (size) camera->orthographicSize = *size;
  if (at || size) RunFrame();
  view->at = Vec2(camera->Object().Position());
  view->size = camera->orthographicSize;
  return true;
}

bool GameDriver::ToScreen(Vec2 world, Vec2* screen) const {
  kb::Camera* camera = kb::Camera::Main();
  if (!camera) return false;
  *screen = camera->WorldToScreen(Vec3(world, 0));
  return true;
}

bool GameDriver::Shot(const std::filesystem::path& file, std::string* error) {
  if (file.empty()) {
    *error = "file is empty";
    return false;
  }
  if (!EnsureWindow(error)) return false;
  RunFrame();
  DrawOnce();
  Status saved = SavePng(file.string(), Renderer::Get().Screenshot());
  if (!saved) {
    *error = saved.ErrorMessage();
    return false;
  }
  return true;
}

// Draws the current frame, waiting for the GPU so that the time is the frame's; it counts in the
// stats' total.
void GameDriver::DrawOnce() {
  auto start = std::chrono::steady_clock::now();
  Renderer::Get().DrawFrame();
  Renderer::Get().Finish();
  Window::Current()->Present();
  frameMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool GameDriver::Draw(int frames, DrawResult* result, std::string* error) {
  if (frames < 1 || frames > kMaxDrawFrames) {
    *error = fmt::format("frames must be from 1 to {}", kMaxDrawFrames);
    return false;
  }
  if (!EnsureWindow(error)) return false;
  double total = 0, worst = 0;
  for (int i = 0; i < frames; i++) {
    auto start = std::chrono::steady_clock::now();
    RunFrame();
    DrawOnce();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    total += ms;
    worst = std::max(worst, ms);
  }
  result->meanMs = total / frames;
  result->worstMs = worst;
  result->drawCalls = Renderer::Get().Stats().drawCalls;
  return true;
}

}  // namespace kb
