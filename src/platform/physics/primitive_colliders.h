// The simple colliders: box, circle and capsule. Sizes are world units before the object's scale.
#pragma once

#include "platform/physics/collider.h"

namespace kb {

class BoxCollider : public Collider {
 public:
  Vec2 size{1, 1};

 protected:
  bool BuildOutline(ColliderOutline& out) const override;
  bool OutlineChanged() const override { return offset != built_.offset || size != built_.size; }
  void MarkBuilt() override { built_ = {offset, size}; }

 private:
  struct Built {
    Vec2 offset{0}, size{0};
  } built_;
};

class CircleCollider : public Collider {
 public:
  float radius = 0.5f;

 protected:
  bool BuildOutline(ColliderOutline& out) const override;
  bool OutlineChanged() const override { return offset != builtOffset_ || radius != builtRadius_; }
  void MarkBuilt() override {
    builtOffset_ = offset;
    builtRadius_ = radius;
  }

 private:
  Vec2 builtOffset_{0};
  float builtRadius_ = 0;
};

// A box with a round cap at each end: `size` is the whole extent, the caps' diameter its shorter
// side along the capsule's direction.
class CapsuleCollider : public Collider {
 public:
  enum class Direction { Vertical, Horizontal };
  Vec2 size{0.5f, 1};
  Direction direction = Direction::Vertical;

 protected:
  bool BuildOutline(ColliderOutline& out) const override;
  bool OutlineChanged() const override {
    return offset != built_.offset || size != built_.size || direction != built_.direction;
  }
  void MarkBuilt() override { built_ = {offset, size, direction}; }

 private:
  struct Built {
    Vec2 offset{0}, size{0};
    Direction direction = Direction::Vertical;
  } built_;
};

}  // namespace kb
