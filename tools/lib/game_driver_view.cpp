// The driver's requests that draw: the hidden window, the camera, screenshots and timed drawing.
// The renderer has not landed yet, so they answer that drawing is unavailable.
#include "lib/game_driver.h"
#include "platform/scene/log.h"

namespace kb {

class Window {};

namespace {
constexpr const char* kNoRenderer = "drawing is not available yet: the engine has no renderer";
}

GameDriver::GameDriver() = default;

GameDriver::~GameDriver() {
  if (logSink_) Log::RemoveSink(logSink_);
}

bool GameDriver::EnsureWindow(std::string* error) {
  *error = kNoRenderer;
  return false;
}

bool GameDriver::Camera(std::optional<Vec2>, std::optional<float>, CameraView*, std::string* error) {
  *error = kNoRenderer;
  return false;
}

bool GameDriver::ToScreen(Vec2, Vec2*) const {
  return false;
}

bool GameDriver::Shot(const std::filesystem::path&, std::string* error) {
  return EnsureWindow(error);
}

bool GameDriver::Draw(int, DrawResult*, std::string* error) {
  return EnsureWindow(error);
}

}  // namespace kb
