// The camera that renders save icons, far from every map so that it sees only the contraption
// moved in front of it for the moment of the render.
#pragma once

namespace kb {

class SceneStart;

void AddSaveCamera(SceneStart& scene);

}  // namespace kb
