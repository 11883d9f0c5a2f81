/*
 * Hands out a family's templates by name, building them on the first request or once a world reset
 * has killed them, and ends an unknown name in Missing, whose shared empty template keeps the
 * returned reference valid.
 */
#include "content/built_once.h"

#include <fmt/format.h>

#include "platform/scene/log.h"

namespace kb {

namespace {

const Template& Missing(std::string_view name, std::string_view family) {
  Log::Warning(fmt::format("No {} named \"{}\"", family, name));
  static const Template none;
  return none;
}

}  // namespace

const Template& BuiltOnceByName(NamedTemplates& built, const TemplateMakers& makers, std::string_view name,
                                std::string_view family) {
  auto it = built.find(name);
  if (it != built.end() && it->second) return it->second;
  auto maker = makers.find(name);
  if (maker == makers.end()) return Missing(name, family);
  // Map slots do not move, so a rebuilt template lands where references from earlier calls already
  // point.
  Template& made = built[std::string(name)];
  made = maker->second(World::Get());
  return made;
}

const Template& FoundInFamily(NamedTemplates& templates, void (*buildAll)(World&), std::string_view name,
                              std::string_view family) {
  if (templates.empty() || !templates.begin()->second) buildAll(World::Get());
  auto it = templates.find(name);
  return it != templates.end() ? it->second : Missing(name, family);
}

}  // namespace kb
