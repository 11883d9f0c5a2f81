// Templates built once per world: the first call builds, later calls hand back the same template,
// and a world reset (tests) that kills it gets it built again. Scenes that are entered again and
// again (the game scene from the menu) would otherwise leave a new dormant copy behind each time.
//
//   menu.buttonPreset = BuiltOnce<ButtonTemplate>();
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/scene/world.h"

namespace kb {

template <Template (*Build)(World&)>
const Template& BuiltOnce() {
  static Template built;
  if (!built) built = Build(World::Get());
  return built;
}

// A family's templates by name (the catalogue's names).
using NamedTemplates = std::map<std::string, Template, std::less<>>;
using TemplateMaker = Template (*)(World&);
using TemplateMakers = std::map<std::string, TemplateMaker, std::less<>>;

// For a family with a maker per template: `name`'s template, made now unless it is alive in this
// world. An empty template, with a warning naming the `family`, for a name no maker has.
const Template& BuiltOnceByName(NamedTemplates& built, const TemplateMakers& makers, std::string_view name,
                                std::string_view family);

// For a family that `buildAll` builds at once into `templates`: built again when a world reset has
// killed it. An empty template, with a warning naming the `family`, for a name it lacks.
const Template& FoundInFamily(NamedTemplates& templates, void (*buildAll)(World&), std::string_view name,
                              std::string_view family);

}  // namespace kb
