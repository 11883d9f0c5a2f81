// Weather: the cost of a frame of the sandbox (simulation only, no drawing) in clear weather, in
// rain, and in snow once the flakes have piled up to their cap and mostly lie still, each of which
// costs a collision test every frame.
#include "benchmark/bench.h"
#include "core/global_setting.h"
#include "core/weather/change_weather.h"
#include "lib/sandbox_scene.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace kb {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kTimedFrames = 120;

void RunFrames(int frames) {
  for (int i = 0; i < frames; i++) World::Get().Frame(kFrame);
}

// Milliseconds of one frame, best of three runs of kTimedFrames.
double FrameMs() {
  return 1000 * bench::BestSeconds([] { RunFrames(kTimedFrames); }) / kTimedFrames;
}

int Particles(const Ref<SceneObject>& container) {
  const ParticleSystem* system = container ? container->Get<ParticleSystem>() : nullptr;
  return system ? system->ParticleCount() : 0;
}

std::vector<bench::Figure> WeatherSuite() {
  Log::SetEcho(LogType::Error);
  World& world = World::Get();
  world.Reset(3);
  RegisterSandboxScene(world, "Sandbox");
  world.LoadScene("Sandbox");
  RunFrames(120);  // the props settle
  SceneObject* button = world.Find("Weather button");
  if (!button) return {{"weather button missing from the sandbox", 0, 0, ""}};

  const double clearMs = FrameMs();
  button->Send("ChangeMode");  // snow
  RunFrames(60 * 40);          // flakes fill up to the cap, most of them lying on the ground
  const int flakes = Particles(GlobalSetting::snowContainer);
  const double snowMs = FrameMs();
  button->Send("ChangeMode");  // rain
  RunFrames(60 * 3);
  const int drops = Particles(GlobalSetting::rainContainer);
  const double rainMs = FrameMs();
  world.Reset();
  return {
      {"sandbox frame, clear", clearMs, 0, "ms"},
      {"snow flakes alive after 40 s", double(flakes), 3000, "flakes"},
      {"sandbox frame, snow settled: / clear", snowMs / clearMs, 0, "x"},
      {"sandbox frame, snow settled", snowMs, 2, "ms"},
      {"rain drops alive", double(drops), 3000, "drops"},
      {"sandbox frame, rain", rainMs, 2, "ms"},
  };
}

[[maybe_unused]] int registered = bench::Register("weather", WeatherSuite);

}  // namespace
}  // namespace kb
