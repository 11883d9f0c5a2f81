// The builder's tab templates, in step order: each builds its panels afresh when its step button
// is pressed. Later tabs (colliders, eyes, sounds, behaviour, firearm points and effects) join the
// list here and get a step button in the step lists of the scene.
#pragma once

#include <functional>
#include <vector>

#include "platform/scene/world.h"

namespace kb {

enum class BuilderTab { Picture, File, Behaviour, Firearm, FirearmPoints, Colliders, Eyes, Count };

// A tab whose panels `build` makes afresh at each opening.
Template MakeTab(World& world, const char* name, std::function<void(Ref<SceneObject>)> build);

// Made once per world.
std::vector<Template> BuilderTabTemplates();

}  // namespace kb
