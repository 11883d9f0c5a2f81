// The checks a save file passes before the loader makes anything from it. Players trade these
// files, so every number that indexes something is checked here against what it indexes.
#pragma once

#include <vector>

#include "persistence/save_file.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/result.h"

namespace kb {

inline constexpr int kLayerCount = 32;
inline constexpr int kNoObject = -1;
inline constexpr int kWorldBodyId = -2;

// Whether the object of a container record takes a number of the save: it carries Properties.
// A mod that is not loaded is counted as it would be, so later numbers still match the file.
bool RecordTakesNumber(const SaveObject& record, const std::vector<Ref<SceneObject>>& catalogue);
// The mod object for a record's `modedObjectId`: by id, else by name; none when not loaded.
Ref<SceneObject> FindMod(const std::string& id);
// The tool ids a save may replay: the joint tools' joints and the activation wire.
bool IsReplayedTool(int constraintId);

// An error naming the first thing wrong: a version outside 0..2, a template index outside the
// catalogue, a layer outside 0..31, a reference to a number the file does not have, an object
// fixed under itself (directly or round a loop), a worn item that is not in the catalogue, a
// replayed tool that is not a joint or wire, a negative slot, or a limb picture that is not
// nibble text.
Status CheckSave(const SaveObjectDataContainer& file, const std::vector<Ref<SceneObject>>& catalogue);

}  // namespace kb
