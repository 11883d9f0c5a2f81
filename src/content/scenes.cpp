#include "content/scenes.h"

namespace kb {

void RegisterScenes() {}

}  // namespace kb
