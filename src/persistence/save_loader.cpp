// Loading a save: the file is read and checked whole, then every record becomes a copy of its
// template or mod under one new container, parts are found again and restored, and joints and
// wires follow one physics step later.
#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "core/breakable.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "core/rigid_body_data.h"
#include "devices/machines/ranger.h"
#include "devices/mechanic.h"
#include "devices/sprays/spray.h"
#include "interaction/constraint_controller.h"
#include "interaction/spawn/spawn_containers.h"
#include "living/human_controller.h"
#include "living/human_save_data.h"
#include "persistence/moded_object_data.h"
#include "persistence/save_check.h"
#include "persistence/save_data.h"
#include "persistence/save_system.h"
#include "persistence/save_text.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/render/sorting.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/log.h"
#include "platform/storage/file.h"
#include "platform/storage/paths.h"
#include "platform/storage/record_json.h"
#include "shell/statistic_manager_controller.h"

namespace kb {

namespace {

constexpr int kRangerOutputSlot = 1;  // the range sensor's reading

// Aborts a load part way (a limb picture that does not decode); the loader takes back all it made.
struct LoadFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The tool ids whose joint to the world body is placed from where the container is put.
bool PlacedFromLoadPosition(int id) {
  using T = ConstraintToolId;
  // The other joint tools get a zero offset in AddConstraint, even when they end on the world
  // body.
  return id == int(T::Rope) || id == int(T::BreakableRope) || id == int(T::Rod) ||
         id == int(T::BreakableRod) || id == int(T::Spring);
}

void Place(SceneObject& o, const SaveObject& r) {
  o.SetLocalPosition(r.position);
  o.SetRotation(FromEuler(r.rotation));
  o.SetLocalScale(r.scale);
}

// The record stores the opposite flag, so a record without it set makes the object breakable.
void SetBreakable(SceneObject& o, const SaveObject& r) {
  if (auto* breakable = o.Get<Breakable>()) breakable->breakable = !r.notBreakable;
}

// Depth-first, parent before children, without `o` itself.
void Descendants(SceneObject& o, std::vector<Ref<Properties>>& out) {
  for (const Ref<SceneObject>& child : o.Children()) {
    if (auto* p = child->Get<Properties>()) out.emplace_back(*p);
    Descendants(*child, out);
  }
}

// The object's own device wins over one further down its tree.
Mechanic* DeviceOf(SceneObject* o) {
  if (!o) return nullptr;
  if (auto* m = o->Get<Mechanic>()) return m;
  return o->GetInChildren<Mechanic>();
}

// Makes the objects of a checked file in sweeps that share `saveIds`: RootPass fills it in the
// file's numbering, and JointPass and Reattach look their ends up in it. It writes each record's
// `localId` as it goes, so the file cannot be const. One Loader serves one Run, since `made_` is
// not cleared.
class Loader {
 public:
  Loader(SaveSystem& system, SaveObjectDataContainer& file, SceneObject& box, bool preview)
      : system_(system), file_(file), box_(box), preview_(preview) {}

  void Run(Vec3 loadPosition, bool isFlipped) {
    // File numbers count from 0, so entries left from an earlier load would shift every reference.
    system_.saveIds.clear();
    for (SaveObjectsContainer& c : file_.saveObjectContainers) RootPass(c);
    // Joints wait until all the containers are made, because either end may lie in a later one. A
    // preview gets no joints or wires and its limbs take up nothing.
    if (!preview_) {
      for (SaveObjectsContainer& c : file_.saveObjectContainers) JointPass(c, loadPosition, isFlipped);
    }
    // Fixing comes last. A parent may stand later in the file, and an object already hung under a
    // root would be collected among that root's own parts in RootPass.
    for (size_t i = 0; i < file_.saveObjectContainers.size(); i++)
      Reattach(made_[i].Get(), file_.saveObjectContainers[i].saveObjects);
  }

  // Objects with Properties that the fresh copies have but no part record claimed; LoadText hands
  // them to the container.
  std::vector<Ref<SceneObject>> removeObjects;

 private:
  // Gives null for kNoObject and the world body as well as for a number whose object was not made,
  // so callers test just the result.
  SceneObject* Slot(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= system_.saveIds.size()) return nullptr;
    return system_.saveIds[size_t(id)].Get();
  }

  // A null object still uses up a number; skipping it would move all later numbers down by one.
  int Append(SceneObject* o) {
    system_.saveIds.push_back(o ? o->Self() : Ref<SceneObject>());
    return static_cast<int>(system_.saveIds.size() - 1);
  }

  SceneObject* Make(const SaveObject& r) {
    World& world = World::Get();
    // A mod id takes precedence over `objectId`, which is not looked at in that case.
    if (!r.modedObjectId.empty()) {
      Ref<SceneObject> mod = FindMod(r.modedObjectId);
      if (!mod) return nullptr;
      Ref<SceneObject> copy = world.Instantiate(*mod, box_.Self());
      copy->SetActive(true);  // a loaded mod's object stays inactive until copied
      return copy.Get();
    }
    // The index is used unchecked here because CheckSave has matched it against this same
    // catalogue.
    return world.Instantiate(*system_.objectsIDs[size_t(r.objectId)], box_.Self()).Get();
  }

  // Makes one container's root and restores its parts. Numbers must be appended as the checker
  // counts them: the root first, if it has Properties, then one for each part record in file
  // order.
  void RootPass(SaveObjectsContainer& c) {
    SaveObject& r = c.saveObjects;
    SceneObject* o = Make(r);
    made_.push_back(o ? o->Self() : Ref<SceneObject>());
    if (!o) {
      // A mod that is not loaded: its numbers stay taken, and what refers to them is dropped.
      r.localId = RecordTakesNumber(r, system_.objectsIDs) ? Append(nullptr) : kNoObject;
      for (SaveObjectChild& part : c.saveObjectChildren) part.localId = Append(nullptr);
      return;
    }
    Place(*o, r);
    r.localId = kNoObject;
    if (auto* p = o->Get<Properties>()) {
      SetProperties(*p, r);
      r.localId = Append(o);
    } else if (auto* data = o->Get<SaveData>()) {
      data->objectId = r.objectId;
    }
    SetBreakable(*o, r);
    // Starts as every part of the fresh copy that has Properties; PartPass strikes out those it
    // restores.
    std::vector<Ref<Properties>> unclaimed;
    Descendants(*o, unclaimed);
    if (Mechanic* device = DeviceOf(o); device && !r.mechanicData.empty())
      SetMechanicData(r.mechanicData[0], *device);
    if (auto* spray = o->Get<Spray>()) SetSprayData(*spray, r);
    // Must come before the parts are looked up, because their child paths describe the tree as it
    // stood when saved.
    Regroup(*o, c, unclaimed);
    for (SaveObjectChild& part : c.saveObjectChildren) PartPass(*o, part, unclaimed);
    // What no record claimed was gone when the game was saved. A copy with five parts and three
    // claimed leaves two to remove.
    for (const Ref<Properties>& p : unclaimed)
      if (p) removeObjects.push_back(p->ObjectRef());
  }

  // A part that sat straight under the object when saved (a limb that came off) goes back there.
  static void Regroup(SceneObject& o, const SaveObjectsContainer& c,
                      std::vector<Ref<Properties>>& unclaimed) {
    for (const SaveObjectChild& part : c.saveObjectChildren) {
      // A path of one step means the part sat directly under the root.
      if (part.childIndex.size() != 1) continue;
      auto it = std::find_if(unclaimed.begin(), unclaimed.end(), [&](const Ref<Properties>& p) {
        return p && p->Object().name == part.childName;
      });
      if (it != unclaimed.end() && (*it)->Object().ParentPtr() != &o)
        (*it)->Object().SetParent(o.Self(), true);
    }
  }

  // Walks the path down from the root: 1, 0 means the second child, then that child's first child.
  // If the name there differs, a child of the same parent with the saved name is taken instead.
  static SceneObject* FindPart(SceneObject& o, const SaveObjectChild& part) {
    SceneObject* at = &o;
    for (int k : part.childIndex) {
      // Only the upper end is tested, since CheckSave has refused negative steps.
      if (k >= at->ChildCount()) return nullptr;  // the fresh copy is smaller: passed over silently
      at = &at->Child(k);
    }
    // The reached object itself when its name matches: two parts may share a name (a pair of legs).
    if (at->name == part.childName) return at;
    SceneObject* parent = at->ParentPtr();
    SceneObject* found = parent ? parent->FindChild(part.childName) : nullptr;
    if (!found) Log::Warning("Invalid child object");
    return found;
  }

  void PartPass(SceneObject& o, SaveObjectChild& part, std::vector<Ref<Properties>>& unclaimed) {
    SceneObject* found = FindPart(o, part);
    // Matching by Properties against the unclaimed list lets each part be restored once, even if
    // two records lead to it.
    auto claim =
        found ? std::find_if(unclaimed.begin(), unclaimed.end(),
                             [&](const Ref<Properties>& p) { return p.Get() == found->Get<Properties>(); })
              : unclaimed.end();
    if (claim == unclaimed.end()) found = nullptr;  // no part of this object, or claimed already
    // Appended before the early return, so a part that was not found keeps its number and later
    // references still fit.
    part.localId = Append(found);
    if (!found) return;
    unclaimed.erase(claim);
    Place(*found, part);
    SetBreakable(*found, part);
    if (part.isHuman && !part.humanData.empty())
      if (auto* limb = found->Get<HumanController>()) RestoreLimb(*limb, part.humanData[0]);
    SetProperties(*found->Get<Properties>(), part);
  }

  void RestoreLimb(HumanController& limb, const HumanData& data) {
    // The exception leaves Run altogether and is caught in LoadText, which destroys the container
    // with everything made so far.
    if (Status restored = RestoreHuman(limb, data, file_.versionId); !restored)
      throw LoadFailure(limb.Object().name + ": " + restored.ErrorMessage());
    if (!preview_) RestoreWornItems(limb, data, system_.objectsIDs);
  }

  void SetProperties(Properties& p, const SaveObject& r) const {
    // A preview copy keeps its template's layer, gravity, freeze state and joints; only placement,
    // breakability, device and spray values and limb looks are restored.
    if (preview_) return;
    p.GetRigidBody();
    // Stays ahead of the joint settings below, which index `p.joints`.
    p.GetJoints();
    p.objectId = r.objectId;
    p.GetLayer();
    p.Object().SetLayer(r.layer);
    p.gravity = r.gravity;
    // An empty, "NULL" or unknown layer name leaves the template's sorting layer in place.
    if (auto* renderer = p.Object().Get<SpriteRenderer>(); renderer && !r.sortingLayer.empty() &&
                                                           r.sortingLayer != "NULL" &&
                                                           SortingLayers::IndexOf(r.sortingLayer) >= 0)
      renderer->sortingLayer = r.sortingLayer;
    if (r.freezed)
      p.Freeze();
    else
      p.Unfreeze();
    for (const HingeJointSaveData& h : r.hingeJoints)
      if (auto* hinge = JointAt<HingeJoint>(p, h.index)) {
        hinge->lowerAngle = h.limits.x;
        hinge->upperAngle = h.limits.y;
        hinge->useLimits = h.useLimits;
      }
    for (const DistJointSaveData& d : r.distJoints)
      if (auto* distance = JointAt<DistanceJoint>(p, d.index)) distance->distance = d.dist;
    // Joints already broken when the game was saved are destroyed again on the fresh copy, which
    // starts with all of them.
    for (int index : r.brokenJoints)
      if (Joint* joint = JointAt<Joint>(p, index)) World::Get().Destroy(Ref<Component>(joint));
  }

  template <class J>
  static J* JointAt(Properties& p, int index) {
    // CheckSave does not test hinge and distance indexes, nor the upper end of broken ones, so the
    // range is settled here. With two joints, index 2 gives null and the setting is passed over.
    if (index < 0 || static_cast<size_t>(index) >= p.joints.size()) return nullptr;
    // Also null when the joint at that index is of another kind than the record expects.
    return dynamic_cast<J*>(p.joints[size_t(index)].Get());
  }

  static void SetMechanicData(const MechanicData& data, Mechanic& device) {
    // Three saved values for a device with two inputs change nothing, not even its activation
    // input.
    if (data.floatParameters.size() != device.inputData.size()) return;  // another device: keep its own
    for (size_t i = 0; i < data.floatParameters.size(); i++)
      device.inputData[i].value = data.floatParameters[i];
    device.activationInput = data.activationInput;
  }

  // Only the spray's two effect fields, whatever else a file names.
  static void SetSprayData(Spray& spray, const SaveObject& r) {
    // If a field is named twice, the later entry wins; a colour that does not parse leaves the one
    // already set.
    for (const AdditionalSaveData& d : r.addData) {
      if (d.type != "Spray") continue;
      if (d.fieldName == "effectName") {
        spray.effectName = d.fieldData;
      } else if (d.fieldName == "effectColor") {
        if (Result<Color> c = ParseColor(d.fieldData)) spray.effectColor = c.Value();
      }
    }
  }

  // The root's joints come first; then, for each part, the object its hand held and the part's own
  // joints. Numbers whose object is missing come back null from Slot and are passed over.
  void JointPass(const SaveObjectsContainer& c, Vec3 loadPosition, bool isFlipped) {
    for (const SavedConstraint& k : c.saveObjects.constraints) AddConstraint(k, isFlipped, loadPosition);
    for (const SaveObjectChild& part : c.saveObjectChildren) {
      SceneObject* limbObject = Slot(part.localId);
      if (part.isHuman && !part.humanData.empty() && limbObject)
        if (auto* limb = limbObject->Get<HumanController>())
          if (SceneObject* held = Slot(part.humanData[0].takenObjectId)) limb->TakeObject(held->Self());
      for (const SavedConstraint& k : part.constraints) AddConstraint(k, isFlipped, loadPosition);
    }
  }

  // Looks up both ends, works out the offset for joints to the world body and starts a routine
  // that makes the joint later. Nothing is joined by the time this returns.
  void AddConstraint(const SavedConstraint& k, bool isFlipped, Vec3 loadPosition) {
    ConstraintController* tools = GlobalSetting::defaultConstraintController.Get();
    SceneObject* first = Slot(k.startObjectId);
    SceneObject* second =
        k.endObjectId == kWorldBodyId ? GlobalSetting::defaultConstraintBody.Get() : Slot(k.endObjectId);
    if (!tools || !first || !second) return;  // an end that was not made: the joint goes with it
    std::optional<MechanicConnection> link;
    if (k.constraintId == int(ConstraintToolId::ActivationWire)) {
      link = Link(k, *first, *second);
      // A wire without a valid link is dropped whole instead of being made as a plain joint.
      if (!link) return;
    }
    if (auto* p = second->Get<Properties>()) p->PasteCollisions();
    if (auto* p = first->Get<Properties>()) p->PasteCollisions();
    Vec2 offset(0);
    if (PlacedFromLoadPosition(k.constraintId) && k.endObjectId == kWorldBodyId) {
      // The start object's place as seen from the root of its tree.
      const Vec3 v = first->Root().InverseTransformPoint(first->Position());
      const bool negative = first->WorldScale().x < 0;
      const float m = loadPosition.x - 2 * k.endPoint.x;
      // With a load position of 10, `v.x` of 2 and an end point of 3, `m` is 4. Unflipped, the
      // offset is 2 + 10 = 12; flipped, it is 4 - 2 = 2. Together with the end point these give 15
      // and 5, mirror images about 10. A negative world scale swaps the roles of `m` and the load
      // position, giving 6 and 8.
      offset.x = isFlipped ? (negative ? loadPosition.x : m) - v.x : v.x + (negative ? m : loadPosition.x);
      offset.y = loadPosition.y + v.y;
    }
    system_.StartRoutine(tools->DelayedAddConstraint(first->Self(), second->Self(), Vec2(k.startPoint),
                                                     k.constraintId, Vec2(k.endPoint), offset, true,
                                                     k.distance, link));
  }

  // The wire's link, its slots checked against both devices; none when either end is no device.
  std::optional<MechanicConnection> Link(const SavedConstraint& k, SceneObject& first,
                                         SceneObject& second) const {
    // Direction matters: the joint's start is the sending device and its end the receiving one.
    Mechanic* sender = DeviceOf(&first);
    Mechanic* receiver = DeviceOf(&second);
    if (!sender || !receiver) return std::nullopt;
    MechanicConnection link;
    link.inputMechanic = Ref<Mechanic>(*receiver);
    link.outputMechanic = Ref<Mechanic>(*sender);
    if (file_.versionId >= 2) {
      link.inputID = k.mechCon.inputID;
      link.outputID = k.mechCon.outputID;
    } else {
      // Older files joined a range sensor by its reading (output 1), every other device by its
      // activation (output 0), always into the receiver's activation.
      link.outputID = first.GetInChildren<Ranger>() ? kRangerOutputSlot : 0;
    }
    // Slots from older files are tested too, as a fixed slot may not exist on the device. With two
    // inputs, slots 0 and 1 are accepted and 2 drops the wire. Negative slots were refused by
    // CheckSave.
    if (static_cast<size_t>(link.inputID) >= receiver->inputData.size() ||
        static_cast<size_t>(link.outputID) >= sender->outputData.size()) {
      Log::Warningf("A saved wire from {} to {} uses a slot they do not have", first.name, second.name);
      return std::nullopt;
    }
    return link;
  }

  // Fixes a container's root under the object it was saved under; a missing object or parent
  // leaves it where RootPass put it.
  void Reattach(SceneObject* o, const SaveObject& r) {
    if (r.parentId == kNoObject) return;
    SceneObject* parent = Slot(r.parentId);
    // Hanging an object under its own descendant would close the tree into a ring.
    if (!o || !parent || parent->IsChildOf(*o)) return;
    // Called while the body is still on the object, since the next step destroys it.
    o->Add<RigidBodyData>().Remember();
    if (auto* body = o->Get<Body>()) World::Get().Destroy(Ref<Component>(body));
    o->SetParent(parent->Self(), true);
    // Place read this same position against the load container; now it is read against the new
    // parent.
    o->SetLocalPosition(r.position);
  }

  SaveSystem& system_;
  SaveObjectDataContainer& file_;
  SceneObject& box_;
  bool preview_;
  std::vector<Ref<SceneObject>> made_;  // by container: the object made, or none
};

}  // namespace

Ref<SceneObject> SaveSystem::Load(const std::string& name, bool mustBeDestroyed, Vec3 loadPosition,
                                  bool isFlipped, bool localLoadPreview) {
  // Vetted before it becomes part of a path.
  Result<std::string> vetted = VetName(name);
  if (!vetted) {
    Log::Warningf("Broken save: {} ({})", name, vetted.ErrorMessage());
    return {};
  }
  const std::string path = JoinPath(SavesFolder(), vetted.Value());
  SendFileSizeEvent("SaveSize", path);  // before parsing: a broken file is counted too
  Result<std::string> text = ReadFileText(path, kMaxRecordJsonBytes);
  if (!text) {
    Log::Warningf("Broken save: {} ({})", name, text.ErrorMessage());
    return {};
  }
  Ref<SceneObject> loaded =
      LoadText(text.Value(), mustBeDestroyed, loadPosition, isFlipped, localLoadPreview);
  // LoadText knows no file name, so this line ties its warning to one. It is also the only message
  // when no load container is set.
  if (!loaded) Log::Warning("Broken save: " + name);
  return loaded;
}

// Parses, checks and only then makes objects, so text that fails either test leaves the world as
// it was. The result is the new container, or none on failure.
Ref<SceneObject> SaveSystem::LoadText(std::string_view text, bool mustBeDestroyed, Vec3 loadPosition,
                                      bool isFlipped, bool localLoadPreview) {
  // Set before any test, so it keeps this call's value even when the load fails.
  loadPreview = localLoadPreview;
  SaveObjectDataContainer file;
  if (Status read = ReadJson(text, file, {.strict = true}); !read) {
    Log::Warning("The save does not read: " + read.ErrorMessage());
    return {};
  }
  if (Status checked = CheckSave(file, objectsIDs); !checked) {
    Log::Warning("The save is not sound: " + checked.ErrorMessage());
    return {};
  }
  if (!loadContainer) return {};
  World& world = World::Get();
  Ref<SceneObject> box = world.Instantiate(loadContainer.Root());
  try {
    Loader loader(*this, file, *box, localLoadPreview);
    loader.Run(loadPosition, isFlipped);
    // Without this component, `mustBeDestroyed` has no effect and the unclaimed parts stay in the
    // container.
    if (auto* release = box->Get<SelfDestroyOnEnable>()) {
      release->mustBeDestroyed = mustBeDestroyed;
      release->removeObjects = std::move(loader.removeObjects);
    }
  } catch (const std::exception& e) {
    Log::Warning(std::string("The save could not be made: ") + e.what());
    box->SetActive(false);
    // The copies were made under the container, so destroying it takes them along. A limb failure
    // arises in the root sweep, before any joint routine has been started.
    world.Destroy(box);
    // Otherwise the table would keep entries of the abandoned load.
    saveIds.clear();
    return {};
  }
  return box;
}

}  // namespace kb
