// SpawnIcon: the picture a template's spawn button shows, for an object made of several pictures
// (a hilt and its blade, a saw's housing and disc) that its first sprite alone does not show.
#pragma once

#include "platform/render/sprite.h"
#include "platform/scene/component.h"

namespace kb {

class SpawnIcon : public Component {
 public:
  Sprite sprite;  // template
};

}  // namespace kb
