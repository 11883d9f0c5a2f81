// The renderer: draws every camera's view at the world's Draw phase (or on demand), sorted by
// sorting layer, order in layer, distance from the camera (further first) and creation order, in
// as few draw calls as pages, shaders, blend modes and masks allow.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/render/picture.h"

namespace kb {

class Camera;

struct RenderStats {
  int drawCalls = 0;           // geometry draws of the last frame: batches, masks and lights
  int batches = 0;             // of them, sprite and line batches
  int renderers = 0;           // renderers drawn
  int postPasses = 0;          // full-screen passes of lighting and post effects
  double cpuMilliseconds = 0;  // time to draw the frame, including waiting for the GPU when asked
};

class Renderer {
 public:
  // Installs itself in the world's Draw phase on first use.
  static Renderer& Get();

  // Whether each world frame draws (the playtest driver draws only when asked).
  void SetDrawEachFrame(bool on) { drawEachFrame_ = on; }
  bool DrawEachFrame() const { return drawEachFrame_; }
  // Off: one draw call per renderer, the reference the benchmark compares batching with.
  void SetBatching(bool on) { batching_ = on; }

  // Draws every camera now into its target and, for the screen, into the open window's back
  // buffer. Without a window it does nothing (warned once).
  void DrawFrame();
  // Draws one camera into its render texture now, between frames (a save's icon), whether or not
  // the camera is enabled. False without a window, GL or a target texture.
  bool DrawCameraNow(Camera& camera);
  // Waits for the GPU to finish the last frame (for timing).
  void Finish();
  // The last frame as drawn to the screen, row 0 at the bottom; empty before the first frame.
  Picture Screenshot();
  const RenderStats& Stats() const { return stats_; }

  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer();

 private:
  struct Gpu;
  Renderer();
  std::unique_ptr<Gpu> gpu_;
  RenderStats stats_;
  bool drawEachFrame_ = true;
  bool batching_ = true;
  bool warnedNoWindow_ = false;
};

}  // namespace kb
