// Writing a save: the selection's roots, their parts and the objects fixed under them become
// records, numbered in exactly the order they are written, so the loader's numbering agrees.
#include <algorithm>
#include <unordered_map>

#include "core/breakable.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "core/rigid_body_data.h"
#include "devices/mechanic.h"
#include "devices/sprays/spray.h"
#include "interaction/camera_movement_for_phone.h"
#include "living/human_controller.h"
#include "living/human_save_data.h"
#include "living/medical/bandage.h"
#include "living/medical/splint.h"
#include "living/wear.h"
#include "persistence/moded_object_data.h"
#include "persistence/save_data.h"
#include "persistence/save_system.h"
#include "persistence/save_text.h"
#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/log.h"
#include "platform/storage/file.h"
#include "platform/storage/paths.h"
#include "platform/storage/record_json.h"

namespace kb {

namespace {

constexpr const char* kNoSortingLayer = "NULL";
constexpr const char* kSprayType = "Spray";
constexpr int kWorldBody = -2;

// One container of the file: an object made from its own template and its parts.
struct PlannedContainer {
  SceneObject* object = nullptr;
  std::vector<SceneObject*> parts;  // depth-first, parent before children
  bool selectedRoot = false;        // a root of the selection (else fixed under another object)
};

// A mod marker is enough. Otherwise Properties decides alone when present, so -1 there gives false
// even if a SaveData on the same object holds an id.
bool HasOwnIdentity(const SceneObject& o) {
  if (o.Get<ModedObjectData>()) return true;
  if (const auto* p = o.Get<Properties>()) return p->objectId != -1;
  if (const auto* data = o.Get<SaveData>()) return data->objectId != -1;
  return false;
}

// An object made from its own template, found inside another's tree: welded there (it keeps the
// marker of its removed body), a mod, an object with an identity of its own (a human's or a set's
// root), or one whose Properties names a catalogue template. A template's own parts carry 0 or -1.
bool IsOwnObject(const SceneObject& o) {
  if (o.Get<RigidBodyData>() || o.Get<ModedObjectData>() || o.Get<SaveData>()) return true;
  const auto* p = o.Get<Properties>();
  return p && p->objectId > 0;
}

// An item worn on a limb: the limb's `clothesIds` brings it back, not a record of its own.
bool IsWornItem(const SceneObject& o) {
  if (const auto* wear = o.Get<Wear>(); wear && wear->weared) return true;
  if (const auto* bandage = o.Get<Bandage>(); bandage && bandage->weared) return true;
  if (const auto* splint = o.Get<Splint>(); splint && splint->weared) return true;
  return false;
}

void PlanObject(SceneObject& top, bool selectedRoot, std::vector<PlannedContainer>& out);

// Walks the tree below object, adding parts to out[container] and putting objects with their own
// template into attached, for PlanObject to handle after the walk.
void CollectParts(SceneObject& object, size_t container, std::vector<PlannedContainer>& out,
                  std::vector<SceneObject*>& attached) {
  for (const Ref<SceneObject>& childRef : object.Children()) {
    SceneObject& child = *childRef;
    // The item's whole subtree is skipped with it, so nothing hanging from a worn item is
    // recorded.
    if (IsWornItem(child)) continue;
    if (IsOwnObject(child)) {
      // An object fixed under this one: a container of its own, left out without an identity.
      if (HasOwnIdentity(child)) attached.push_back(&child);
      // The walk stops at such an object: its subtree is walked later with it as the top, or not
      // at all when it has no identity.
      continue;
    }
    // A child without Properties gets no record and no number, but the walk still goes through it
    // to reach parts further down.
    if (child.Get<Properties>()) out[container].parts.push_back(&child);
    CollectParts(child, container, out, attached);
  }
}

// Adds a container for top, then one for each object fixed under it, recursively. If all have
// Properties and B (part r) is fixed under part p of A (parts p, q), the plan is A: p, q and then
// B: r, numbered A 0, p 1, q 2, B 3, r 4. A container's parent thus comes before it in the
// numbering.
void PlanObject(SceneObject& top, bool selectedRoot, std::vector<PlannedContainer>& out) {
  out.push_back({&top, {}, selectedRoot});
  std::vector<SceneObject*> attached;
  CollectParts(top, out.size() - 1, out, attached);
  for (SceneObject* a : attached) PlanObject(*a, false, out);
}

// The distinct roots of the selection, in selection order.
std::vector<SceneObject*> Roots(const std::vector<Ref<SceneObject>>& selection) {
  std::vector<SceneObject*> roots;
  for (const Ref<SceneObject>& s : selection) {
    if (!s) continue;
    SceneObject* root = &s->Root();
    // Several selected limbs of one object share a root, which must be listed once or the object
    // would be saved twice.
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
  }
  return roots;
}

// Averages points, not roots: a root with Properties gives its own position, one without gives
// each direct child's. A root with Properties at x = 6 and a bare one with children at 0 and 3
// give 9 / 3 = 3. A bare root without children counts as a point at zero.
Vec3 Centre(const std::vector<SceneObject*>& roots) {
  Vec3 sum(0);
  int points = 0;
  for (SceneObject* root : roots) {
    if (root->Get<Properties>() || root->ChildCount() == 0) {
      sum += root->Get<Properties>() ? root->Position() : Vec3(0);
      points++;
      continue;
    }
    for (const Ref<SceneObject>& child : root->Children()) {
      sum += child->Position();
      points++;
    }
  }
  return points > 0 ? sum / float(points) : Vec3(0);  // an empty selection's centre is zero
}

// Climbs from object to top and reverses the steps: child 2 of child 0 of top is collected as 2, 0
// and returned as 0, 2. The index of top itself is left out, so object == top gives an empty path.
std::vector<int> ChildIndex(const SceneObject& object, const SceneObject& top) {
  std::vector<int> path;
  for (const SceneObject* o = &object; o && o != &top; o = o->ParentPtr()) path.push_back(o->SiblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}

// Turns the plan into records. The constructor hands out all numbers first, because a wire or a
// held object may refer to something in a later container. The plan and the selection are kept by
// reference, so both must outlive the writer and stay unchanged while records are made.
class RecordWriter {
 public:
  RecordWriter(const std::vector<PlannedContainer>& plan, const std::vector<Ref<SceneObject>>& selection,
               Vec3 centre)
      : plan_(plan), selection_(selection), centre_(centre) {
    for (const PlannedContainer& c : plan) {
      // A container object without Properties takes no number, so parts directly below it get
      // parentId -1.
      if (c.object->Get<Properties>()) Number(*c.object);
      for (SceneObject* part : c.parts) Number(*part);
    }
  }

  const std::vector<Ref<SceneObject>>& Numbered() const { return numbered_; }

  SaveObjectsContainer Container(const PlannedContainer& c) const {
    SaveObjectsContainer out;
    SaveObject& record = out.saveObjects;
    SceneObject& o = *c.object;
    // Fill has to run first, because the branches below overwrite some of what it sets, such as
    // the scale.
    Fill(o, record);
    if (c.selectedRoot) {
      record.position = o.Position() - centre_;
      record.parentId = -1;
      if (const auto* data = o.Get<SaveData>(); data && !o.Get<Properties>())
        record.objectId = data->objectId;
      // Device and spray settings go into a selected root's record; a container fixed under
      // another object leaves both lists empty.
      if (Mechanic* device = o.GetInChildren<Mechanic>())
        record.mechanicData.push_back({device->activationInput, SlotValues(*device)});
      if (const auto* spray = o.Get<Spray>()) {
        record.addData.push_back({kSprayType, "effectName", spray->effectName});
        record.addData.push_back({kSprayType, "effectColor", ColorText(spray->effectColor)});
      }
    } else {
      // Fixed under a part of another object: placed from that part, at its world scale.
      record.position = o.LocalPosition();
      record.parentId = NumberOf(o.ParentPtr());
      record.scale = o.WorldScale();
    }
    for (SceneObject* part : c.parts) out.saveObjectChildren.push_back(Part(*part, o));
    return out;
  }

 private:
  // The list's size before the push is the new object's position, which keeps its number in
  // numbers_ equal to its index in numbered_.
  void Number(SceneObject& o) {
    numbers_[&o] = static_cast<int>(numbered_.size());
    numbered_.push_back(o.Self());
  }

  // Null and anything that was not numbered give -1, which callers write as "none" or use to skip
  // a link.
  int NumberOf(const SceneObject* o) const {
    auto it = o ? numbers_.find(o) : numbers_.end();
    return it == numbers_.end() ? -1 : it->second;
  }

  static std::vector<float> SlotValues(const Mechanic& device) {
    std::vector<float> values;
    for (const GateData& slot : device.inputData) values.push_back(slot.value);
    return values;
  }

  // The fields every record has alike.
  void Fill(SceneObject& o, SaveObject& record) const {
    const auto* p = o.Get<Properties>();
    const auto* data = o.Get<SaveData>();
    record.objectId = p ? p->objectId : data ? data->objectId : 0;
    if (const auto* mod = o.Get<ModedObjectData>()) record.modedObjectId = mod->id;
    record.rotation = Vec3(0, 0, o.Angle());
    record.scale = o.LocalScale();
    if (const auto* breakable = o.Get<Breakable>()) record.notBreakable = !breakable->breakable;
    // Without Properties the remaining fields keep the record's defaults: layer 0, an empty
    // sortingLayer, and no joints, constraints or ignored collisions.
    if (!p) return;
    record.freezed = p->freezed;
    record.gravity = p->gravity;
    record.layer = o.Layer();
    const auto* renderer = o.Get<SpriteRenderer>();
    record.sortingLayer = renderer ? renderer->sortingLayer : kNoSortingLayer;
    Joints(*p, record);
    Constraints(o, *p, record);
    CollisionIgnores(o, *p, record);
  }

  SaveObjectChild Part(SceneObject& part, const SceneObject& top) const {
    SaveObjectChild record;
    Fill(part, record);
    record.childName = part.name;
    record.childIndex = ChildIndex(part, top);
    record.parentId = NumberOf(part.ParentPtr());
    record.position = part.LocalPosition();
    if (part.Get<RigidBodyData>()) record.scale = part.WorldScale();
    if (const auto* limb = part.Get<HumanController>()) {
      record.isHuman = true;
      // The numbering is passed as a callback, so a held object is looked up by number and yields
      // -1 when it is not in the save.
      record.humanData.push_back(
          CaptureHuman(*limb, [this](const SceneObject& held) { return NumberOf(&held); }));
    }
    return record;
  }

  // Indices count the whole joints list, gone joints included, so they still match a fresh copy. A
  // hinge, a gone joint and a distance joint give hingeJoints index 0, brokenJoints 1 and
  // distJoints index 2. A joint of another kind writes nothing.
  static void Joints(const Properties& p, SaveObject& record) {
    for (size_t i = 0; i < p.joints.size(); i++) {
      const int index = static_cast<int>(i);
      Joint* joint = p.joints[i].Get();
      if (!joint) {
        record.brokenJoints.push_back(index);
      } else if (auto* hinge = dynamic_cast<HingeJoint*>(joint)) {
        Vec2 limits = hinge->useLimits ? Vec2(hinge->lowerAngle, hinge->upperAngle) : Vec2(0);
        record.hingeJoints.push_back({index, limits, hinge->useLimits});
      } else if (auto* distance = dynamic_cast<DistanceJoint*>(joint)) {
        record.distJoints.push_back({index, distance->distance});
      }
    }
  }

  void Constraints(const SceneObject& o, const Properties& p, SaveObject& record) const {
    const SceneObject* worldBody = GlobalSetting::defaultConstraintBody.Get();
    for (const Constraint& c : p.constraints) {
      const SceneObject* end = c.endObject.Get();
      // The test for a non-null end matters when there is no world body either: two nulls would
      // compare equal, and a wire with a lost end would be written as fixed to the world.
      const bool toWorld = end && end == worldBody;
      const int e = NumberOf(end);
      if (e == -1 && !toWorld) continue;  // its other end is not in the save
      SavedConstraint saved;
      saved.constraintId = c.constraintId;
      saved.startPoint = c.startPoint;
      saved.endPoint = c.endPoint;
      // A constraint without a mechanic connection leaves both ids at 0.
      if (c.mechCon) {
        saved.mechCon.inputID = c.mechCon->inputID;
        saved.mechCon.outputID = c.mechCon->outputID;
      }
      saved.distance = c.distance;
      saved.startObjectId = NumberOf(&o);
      saved.endObjectId = toWorld ? kWorldBody : e;
      record.constraints.push_back(saved);
    }
  }

  bool Selected(const SceneObject* o) const {
    return o && std::any_of(selection_.begin(), selection_.end(),
                            [&](const Ref<SceneObject>& s) { return s.Get() == o; });
  }

  // Keeps a pair when both colliders still exist and the other one's object is itself in the
  // selection; having its root or a sibling selected is not enough.
  void CollisionIgnores(const SceneObject& o, const Properties& p, SaveObject& record) const {
    std::vector<Collider*> own = o.GetAll<Collider>();
    for (const CollidersPair& pair : p.collidersPairs) {
      const Collider* mine = pair.collider.Get();
      const Collider* other = pair.otherCollider.Get();
      if (!mine || !other || !Selected(&other->Object())) continue;
      std::vector<Collider*> theirs = other->Object().GetAll<Collider>();
      CollisionIgnore ignore;
      // A collider is written as its position among its object's colliders, so the third one is 2.
      ignore.thisColliderIndex = static_cast<int>(std::find(own.begin(), own.end(), mine) - own.begin());
      ignore.otherColliderIndex =
          static_cast<int>(std::find(theirs.begin(), theirs.end(), other) - theirs.begin());
      // This path starts at the scene root of the other object, unlike a part's childIndex, which
      // starts at the container's object.
      ignore.otherTransformIndex =
          ChildIndex(other->Object(), const_cast<SceneObject&>(other->Object()).Root());
      record.collisionIgnores.push_back(std::move(ignore));
    }
  }

  const std::vector<PlannedContainer>& plan_;
  const std::vector<Ref<SceneObject>>& selection_;
  Vec3 centre_;
  std::unordered_map<const SceneObject*, int> numbers_;
  std::vector<Ref<SceneObject>> numbered_;
};

// Objects that are not from the catalogue and not mods cannot be made again: out of the selection,
// and back to an untinted look. A part of a catalogue object (a limb) is made with its object.
void DropUnsaveable(std::vector<Ref<SceneObject>>& selection) {
  std::erase_if(selection, [](const Ref<SceneObject>& s) {
    if (!s) return true;
    const auto* p = s->Get<Properties>();
    // An entry stays if it has no Properties, has an id, is a mod, or sits under a root with an
    // identity.
    if (!p || p->objectId != -1 || s->Get<ModedObjectData>() || HasOwnIdentity(s->Root())) return false;
    // A fully transparent sprite is left alone, since white would make it visible.
    if (auto* renderer = s->Get<SpriteRenderer>(); renderer && renderer->color.a > 0)
      renderer->color = Color::White();
    return true;
  });
}

void ClearTint(std::vector<Ref<SceneObject>>& selection, CameraMovementForPhone* controller) {
  // The lists are compared by address, not content: the controller clears its own selection's
  // look, while for any other list the sprites are made opaque here, except those with alpha 0.
  if (controller && &controller->selectedObjects == &selection) {
    controller->CleanSelected();
    return;
  }
  for (const Ref<SceneObject>& s : selection)
    if (s)
      for (SpriteRenderer* r : s->GetAllInChildren<SpriteRenderer>(true))
        if (r->color.a != 0) r->color.a = 1;
}

CameraMovementForPhone* Controller() {
  return GlobalSetting::mainCamera ? GlobalSetting::mainCamera->Object().Get<CameraMovementForPhone>()
                                   : nullptr;
}

}  // namespace

Status SaveSystem::Save(const std::string& name, int version) {
  CameraMovementForPhone* controller = Controller();
  if (!controller) return Error{"there is no selection to save"};
  // The controller's own list is passed on by reference, which lets ClearTint recognise it and a
  // successful save empty it.
  return Save(name, version, controller->selectedObjects);
}

Status SaveSystem::Save(const std::string& name, int version, std::vector<Ref<SceneObject>>& selection) {
  // The name is checked before anything else, so a refused one returns with the selection and its
  // colours untouched.
  Result<std::string> vetted = VetName(name);
  if (!vetted) return Error{vetted.ErrorMessage()};
  DropUnsaveable(selection);
  // The tint has to go before GetIcon draws the roots, or the selection's look would end up in the
  // picture.
  ClearTint(selection, Controller());

  std::vector<SceneObject*> roots = Roots(selection);
  const Vec3 centre = Centre(roots);
  std::vector<Ref<SceneObject>> rootRefs;
  for (SceneObject* r : roots) rootRefs.push_back(r->Self());

  std::vector<PlannedContainer> plan;
  // Roots without an identity get no container, though they still count in the centre and are
  // passed to the icon.
  for (SceneObject* root : roots)
    if (HasOwnIdentity(*root)) PlanObject(*root, true, plan);
  // The plan must be complete here, because the constructor numbers what it finds in it and later
  // additions would have no number.
  RecordWriter writer(plan, selection, centre);

  SaveObjectDataContainer file;
  file.icon = GetIcon(rootRefs, centre);
  file.versionId = version;
  file.iconSize = Vec2(kSaveIconSide);
  for (const PlannedContainer& c : plan) file.saveObjectContainers.push_back(writer.Container(c));

  const std::string folder = SavesFolder();
  if (Status made = EnsureFolder(folder); !made) return Error{made.ErrorMessage()};
  const std::string text = ToJson(file);
  const std::string path = JoinPath(folder, vetted.Value() + kSaveExtension);
  Status written =
      WriteFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  if (!written) return Error{written.ErrorMessage()};

  // Reached once the file is written, so a failed write keeps the previous saveIds. The selection
  // is cleared after the last record is made, because the writer reads it through its reference.
  saveIds = writer.Numbered();
  selection.clear();
  AddSaveToSpawnMenu(file, vetted.Value());
  return Done{};
}

}  // namespace kb
