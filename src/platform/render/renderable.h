// The base of everything the renderer draws from the scene: sprites, lines, trails and masks.
// An enabled renderable on an active object registers itself with the renderer.
#pragma once

#include <cstdint>
#include <string>

#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace kb {

class DrawList;

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class Renderable : public Component {
 public:
  std::string sortingLayer = "Default";  // a name of SortingLayers
  int orderInLayer = 0;
  MaskInteraction maskInteraction = MaskInteraction::None;
  Material material;  // the shared default until given one; Instance() it to change one object

  void OnEnable() override;
  void OnDisable() override;
  // Creation order, the last sorting key: stable across frames, new for each clone.
  uint64_t Serial() const { return serial_.value; }

  // Adds this renderer's geometry for one frame (world space).
  virtual void Emit(DrawList& list) const = 0;

 private:
  ResetOnCopy<uint64_t> serial_;
};

}  // namespace kb
