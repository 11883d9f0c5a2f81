// Outline colliders: polygons (for props and limbs) and ground chains (for maps).
#pragma once

#include "platform/physics/collider.h"

namespace kb {

// One or more closed outlines, any winding. Concave outlines are decomposed into convex pieces;
// self-intersecting ones are repaired; degenerate ones (collinear, too small) are refused with a
// warning. Holes are not supported: each path is filled on its own.
class PolygonCollider : public Collider {
 public:
  static constexpr size_t kMaxPathPoints = 1024;

  std::vector<std::vector<Vec2>> paths;

 protected:
  bool BuildOutline(ColliderOutline& out) const override;
  bool OutlineChanged() const override { return offset != builtOffset_ || paths != builtPaths_; }
  void MarkBuilt() override {
    builtOffset_ = offset;
    builtPaths_ = paths;
  }

 private:
  Vec2 builtOffset_{0};
  std::vector<std::vector<Vec2>> builtPaths_;
};

// A chain of edges for map ground. An open chain is solid on its left (above, for points running
// left to right); a closed one (`loop`) is solid outside. Points closer than the solver's tolerance
// are merged.
class GroundOutlineCollider : public Collider {
 public:
  std::vector<Vec2> points;
  bool loop = false;

 protected:
  bool BuildOutline(ColliderOutline& out) const override;
  bool OutlineChanged() const override {
    return offset != builtOffset_ || loop != builtLoop_ || points != builtPoints_;
  }
  void MarkBuilt() override {
    builtOffset_ = offset;
    builtLoop_ = loop;
    builtPoints_ = points;
  }

 private:
  Vec2 builtOffset_{0};
  bool builtLoop_ = false;
  std::vector<Vec2> builtPoints_;
};

}  // namespace kb
