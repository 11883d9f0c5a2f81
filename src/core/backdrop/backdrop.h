// Backdrop helpers: a tiling scaler for backdrop pictures and a parallax layer that follows the
// camera by a share of its motion.
#pragma once

#include "platform/math/vec.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace kb {

class RectTransform;

// Before the first frame, sets its picture's tiling to the parent rectangle's size times
// backGroundTiling. The material is the picture's own, not a copy: every picture sharing it shows
// the same tiling. The picture is the object's sprite renderer (the toolkit's UI images carry no
// material).
class BackGroundScaler : public Component {
 public:
  float backGroundTiling = 1;        // repeats per canvas unit of the parent's size
  Ref<RectTransform> rectTransform;  // the parent's
  Material backGroundMaterial;       // its picture's material

  void OnStart() override;
};

// A backdrop layer that moves by paralaxEffect times the camera's motion, against it: with 0.5 it
// moves 1 unit left as the camera moves 2 units right, and so seems to lie further away.
class Paralax : public Component {
 public:
  float paralaxEffect = 0;     // set by the scene
  bool horizontalOnly = true;  // false: follows vertical motion too
  Vec3 lastPos{0};             // the camera's position in the previous frame

  void OnStart() override;
  void OnFrame() override;

 private:
  bool CameraPosition(Vec3* position) const;
};

}  // namespace kb
