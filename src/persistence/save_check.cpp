/*
 * Judges a parsed save before the loader makes anything from it. A first sweep gives object
 * numbers out in file order and notes which container owns each; the record checks then test every
 * reference against that table, and a last sweep follows parents from container to container. The
 * first failure ends the check with a message naming the place. The mod lookup and the rule for
 * who takes a number are shared with the loader, so both must count alike or saved references
 * would land on other objects.
 */
#include "persistence/save_check.h"

#include <fmt/format.h>

#include "core/properties.h"
#include "interaction/constraint_controller.h"
#include "interaction/spawn/spawn_buttons_list.h"

namespace kb {

namespace {

constexpr int kMaxVersion = 2;

// An empty catalogue entry counts as absent. With three filled entries, ids 0 to 2 pass, while -1
// and 3 fail.
bool InCatalogue(int id, const std::vector<Ref<SceneObject>>& catalogue) {
  return id >= 0 && static_cast<size_t>(id) < catalogue.size() && catalogue[size_t(id)];
}

// Good for one run: `containerOf_` starts empty, is filled by Numbering and is not cleared.
class Checker {
 public:
  Checker(const SaveObjectDataContainer& file, const std::vector<Ref<SceneObject>>& catalogue)
      : file_(file), catalogue_(catalogue) {}

  Status Run() {
    if (file_.versionId < 0 || file_.versionId > kMaxVersion)
      return Error{fmt::format("version {} is not one this game reads", file_.versionId)};
    // The whole file is numbered before a record is looked at, because a record may refer to an
    // object of a later container.
    if (Status s = Numbering(); !s) return s;
    for (size_t c = 0; c < file_.saveObjectContainers.size(); c++) {
      const SaveObjectsContainer& container = file_.saveObjectContainers[c];
      if (Status s = Record(container.saveObjects, fmt::format("object {}", c)); !s) return s;
      for (size_t p = 0; p < container.saveObjectChildren.size(); p++) {
        const SaveObjectChild& part = container.saveObjectChildren[p];
        const std::string where = fmt::format("object {} part {}", c, p);
        if (Status s = Record(part, where); !s) return s;
        if (part.childIndex.empty()) return Error{where + " has no path"};
        // The loader tests a path step only against the child count, so a negative one has to be
        // stopped here.
        for (int index : part.childIndex)
          if (index < 0) return Error{where + " has a negative path index"};
      }
    }
    // Comes after the records: it indexes the number table with parent ids that Record has already
    // tested.
    return Parents();
  }

 private:
  Status Numbering() {
    for (size_t c = 0; c < file_.saveObjectContainers.size(); c++) {
      const SaveObjectsContainer& container = file_.saveObjectContainers[c];
      const SaveObject& root = container.saveObjects;
      // A record that names a mod passes even when the mod is not loaded; the loader then leaves
      // that object out.
      if (root.modedObjectId.empty() && !InCatalogue(root.objectId, catalogue_))
        return Error{
            fmt::format("object {} names template {}, which the game does not have", c, root.objectId)};
      // If container 0 has a numbered root and two parts, and container 1 an unnumbered root and
      // one part, the table becomes 0, 0, 0, 1: number 3 is the part in container 1.
      if (RecordTakesNumber(root, catalogue_)) containerOf_.push_back(c);
      for (size_t p = 0; p < container.saveObjectChildren.size(); p++) containerOf_.push_back(c);
    }
    return Done{};
  }

  bool Numbered(int id) const { return id >= 0 && static_cast<size_t>(id) < containerOf_.size(); }

  Status Reference(int id, bool worldBodyAllowed, const std::string& what) const {
    // kNoObject passes as "no reference", so a caller that needs a real object must refuse it
    // itself, as the joint check does.
    if (id == kNoObject || Numbered(id) || (worldBodyAllowed && id == kWorldBodyId)) return Done{};
    return Error{fmt::format("{} refers to object number {}, which the file does not have", what, id)};
  }

  Status Record(const SaveObject& r, const std::string& where) const {
    if (r.layer < 0 || r.layer >= kLayerCount) return Error{fmt::format("{} is on layer {}", where, r.layer)};
    if (Status s = Reference(r.parentId, false, where + " parent"); !s) return s;
    if (r.scale.x == 0 || r.scale.y == 0) return Error{where + " has a scale of 0"};
    for (const SavedConstraint& c : r.constraints) {
      if (!IsReplayedTool(c.constraintId))
        return Error{fmt::format("{} replays tool {}, which makes no joint", where, c.constraintId)};
      // The world body may only be the end of a joint, not its start.
      if (!Numbered(c.startObjectId)) return Error{where + " has a joint that starts nowhere"};
      if (Status s = Reference(c.endObjectId, true, where + " joint"); !s) return s;
      if (c.endObjectId == kNoObject) return Error{where + " has a joint that ends nowhere"};
      // The upper limit depends on the devices the loader makes, so it is tested there, in Link.
      if (c.mechCon.inputID < 0 || c.mechCon.outputID < 0)
        return Error{where + " has a wire on a negative slot"};
    }
    for (int index : r.brokenJoints)
      if (index < 0) return Error{where + " has a negative joint index"};
    for (const HumanData& h : r.humanData) {
      if (Status s = Reference(h.takenObjectId, false, where + " hand"); !s) return s;
      for (int id : h.clothesIds)
        if (!InCatalogue(id, catalogue_))
          return Error{fmt::format("{} wears item {}, which the game does not have", where, id)};
      // Version 0 pictures are exempt from the even length.
      if (file_.versionId > 0 && h.textureOPT.size() % 2 != 0)
        return Error{where + " has a picture of odd length"};
    }
    return Done{};
  }

  // Objects fixed under others: the parent is in another container, and following parents from
  // container to container never comes back round.
  Status Parents() const {
    const size_t n = file_.saveObjectContainers.size();
    std::vector<int> parentContainer(n, -1);
    for (size_t c = 0; c < n; c++) {
      int parent = file_.saveObjectContainers[c].saveObjects.parentId;
      if (parent == kNoObject) continue;
      parentContainer[c] = static_cast<int>(containerOf_[size_t(parent)]);
      if (parentContainer[c] == static_cast<int>(c))
        return Error{fmt::format("object {} is fixed under itself", c)};
    }
    for (size_t c = 0; c < n; c++) {
      int at = static_cast<int>(c);
      for (size_t steps = 0; at != -1; steps++) {
        // Without a loop a walk ends within n steps. With two containers fixed under each other,
        // it goes 0, 1, 0, 1 and is stopped when `steps` reaches 3. The container named is where
        // the walk began, which may only hang from the loop.
        if (steps > n) return Error{fmt::format("object {} is fixed round a loop", c)};
        at = parentContainer[size_t(at)];
      }
    }
    return Done{};
  }

  const SaveObjectDataContainer& file_;
  const std::vector<Ref<SceneObject>>& catalogue_;
  std::vector<size_t> containerOf_;  // by number: the container the object belongs to
};

}  // namespace

// Ids of the whole list are tried before any name, so a mod whose name equals another mod's id
// does not win over it.
Ref<SceneObject> FindMod(const std::string& id) {
  for (const ModedObject& mod : SpawnButtonsList::modedObjects)
    if (mod.id == id && mod.Object) return mod.Object;
  for (const ModedObject& mod : SpawnButtonsList::modedObjects)
    if (mod.name == id && mod.Object) return mod.Object;
  return {};
}

bool RecordTakesNumber(const SaveObject& record, const std::vector<Ref<SceneObject>>& catalogue) {
  if (!record.modedObjectId.empty()) {
    Ref<SceneObject> mod = FindMod(record.modedObjectId);
    return !mod || mod->Get<Properties>();
  }
  return InCatalogue(record.objectId, catalogue) && catalogue[size_t(record.objectId)]->Get<Properties>();
}

bool IsReplayedTool(int id) {
  using T = ConstraintToolId;
  // CheckSave refuses a whole file over an id not listed here, so a new joint tool must be added
  // before saves that use it can load.
  for (T tool : {T::Rope, T::BreakableRope, T::Rod, T::BreakableRod, T::Weld, T::BreakableWeld, T::Spring,
                 T::Pin, T::BreakablePin, T::ActivationWire})
    if (id == static_cast<int>(tool)) return true;
  return false;
}

Status CheckSave(const SaveObjectDataContainer& file, const std::vector<Ref<SceneObject>>& catalogue) {
  return Checker(file, catalogue).Run();
}

}  // namespace kb
