// Drawing: 2,000 sprites whose materials each carry their own values, batched against a draw per
// sprite, drawn off screen.
#include <cstdlib>

#include "benchmark/bench.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/window.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace kb {
namespace {

// Builds one fixed scene and times it twice through the shared Renderer, first with batching on,
// then with it off. RenderSuite opens a hidden window before it draws, and reads the draw-call
// count between the two timings. It hands back a set of figures, or none when the window cannot
// open.
constexpr int kSprites = 2000;
constexpr int kPictures = 8;  // distinct pictures, all packed into one atlas page
constexpr int kFrames = 10;   // frames per timing, to smooth out the GPU's queue

void BuildScene() {
  World& world = World::Get();
  world.Reset(3);
  Ref<SceneObject> cameraObject = world.Create("Camera");
  cameraObject->SetPosition(Vec3(0, 0, -10));
  cameraObject->Add<Camera>().orthographicSize = 8;
  std::vector<Sprite> sprites;
  // The cast matters: hues run 0, 0.125 and so on up to 0.875, where integer division would make
  // them all 0.
  for (int i = 0; i < kPictures; i++)
    sprites.push_back(
        Sprite::FromPicture(Picture(16, 16, Color::FromHsv(i / float(kPictures), 0.7f, 0.9f).To32())));
  Random& random = Rng();
  for (int i = 0; i < kSprites; i++) {
    Ref<SceneObject> o = world.Create("Sprite");
    o->SetPosition(Vec3(random.Range(-14.0f, 14.0f), random.Range(-8.0f, 8.0f), 0));
    o->SetAngle(random.Range(0.0f, 360.0f));
    SpriteRenderer& r = o->Add<SpriteRenderer>();
    // The cycles of 8 and 5 share no factor, so all 40 pairs of picture and order occur, 50
    // sprites each; sprite 13 gets picture 5 at order 3.
    r.sprite = sprites[size_t(i % kPictures)];
    r.orderInLayer = i % 5;
    r.material = r.material.Instance();
    r.material.SetFloat("_Intensivity", random.Range(0.0f, 1.0f));
    r.material.SetFloat("_BurnScale", random.Range(0.0f, 1.0f));
    r.material.SetFloat("_RandomSeed", float(i));
  }
}

// Leaves the renderer in the mode it was given, so the caller has to restore it.
double FrameSeconds(bool batching) {
  Renderer& renderer = Renderer::Get();
  renderer.SetBatching(batching);
  renderer.DrawFrame();  // warm: uploads and shader builds
  renderer.Finish();
  double seconds = bench::BestSeconds([&] {
    for (int i = 0; i < kFrames; i++) renderer.DrawFrame();
    // Waits for the GPU inside the timed part; otherwise little more than queueing the frames
    // would be measured.
    renderer.Finish();
  });
  return seconds / kFrames;
}

std::vector<bench::Figure> RenderSuite() {
  // The final 0 keeps a driver already set in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  auto window =
      Window::Open({.width = 1280, .height = 720, .visible = false, .title = "render benchmark"}, &error);
  if (!window) {
    Log::Warningf("render benchmark skipped: {}", error);
    return {};
  }
  Renderer::Get().SetDrawEachFrame(false);
  BuildScene();
  double batched = FrameSeconds(true);
  // Read here because the next call draws with batching off.
  int calls = Renderer::Get().Stats().drawCalls;
  double perSprite = FrameSeconds(false);
  Renderer::Get().SetBatching(true);
  World::Get().Reset();
  return {
      {"2,000 sprites with their own material values take at most 10 draw calls", double(calls), 10, "calls"},
      {"2,000 sprites: frame time batched / a draw per sprite", batched / perSprite, 0, "x"},
      {"2,000 sprites: batched frame", batched * 1000, 0, "ms"},
  };
}

[[maybe_unused]] const int registered = bench::Register("render", RenderSuite);

}  // namespace
}  // namespace kb
