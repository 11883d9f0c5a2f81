// The records of a save file below its outer record (save_file.h), with their keys in the order the
// file has them. Numbers in `parentId`, `takenObjectId`, `startObjectId` and `endObjectId` are
// positions in the save's numbering: every object with Properties, container by container in file
// order, the container's own object first, then one number per part record in list order (a part
// or mod that cannot be made keeps its number, so later numbers still match). -1 is none, -2 the
// world body.
#pragma once

#include <string>
#include <vector>

#include "devices/mechanic_data.h"
#include "living/human_save_data.h"
#include "platform/math/vec.h"

namespace kb {

// A reference to a live object of the running program, meaningless in a file: always 0 here.
struct InstanceRef {
  int instanceID = 0;
  template <class V>
  void Fields(V& v) {
    v("instanceID", instanceID);
  }
};

struct HingeJointSaveData {
  int index = 0;   // in Properties::joints
  Vec2 limits{0};  // lower, upper angle in degrees; (0, 0) when off
  bool useLimits = false;
  template <class V>
  void Fields(V& v) {
    v("index", index);
    v("limits", limits);
    v("useLimits", useLimits);
  }
};

struct DistJointSaveData {
  int index = 0;  // in Properties::joints
  float dist = 0;
  template <class V>
  void Fields(V& v) {
    v("index", index);
    v("dist", dist);
  }
};

// Written for completeness of the record; the loader never reads it.
struct CollisionIgnore {
  int thisColliderIndex = 0;
  int otherColliderIndex = 0;
  std::vector<int> otherTransformIndex;
  template <class V>
  void Fields(V& v) {
    v("thisColliderIndex", thisColliderIndex);
    v("otherColliderIndex", otherColliderIndex);
    v("otherTransformIndex", otherTransformIndex);
  }
};

// One field of a component as text. Only a spray's "effectName" and "effectColor" are written
// and read.
struct AdditionalSaveData {
  std::string type;
  std::string fieldName;
  std::string fieldData;
  template <class V>
  void Fields(V& v) {
    v("type", type);
    v("fieldName", fieldName);
    v("fieldData", fieldData);
  }
};

struct SavedMechanicConnection {
  int inputID = 0;
  InstanceRef inputMechanic;
  int outputID = 0;
  InstanceRef outputMechanic;
  template <class V>
  void Fields(V& v) {
    v("inputID", inputID);
    v("inputMechanic", inputMechanic);
    v("outputID", outputID);
    v("outputMechanic", outputMechanic);
  }
};

// A joint tool's joint or an activation wire, as a save holds it.
struct SavedConstraint {
  int constraintId = 0;
  Vec3 startPoint{0};
  Vec3 endPoint{0};
  InstanceRef joint;
  InstanceRef endObject;
  SavedMechanicConnection mechCon;
  float distance = 0;
  int startObjectId = 0;
  int endObjectId = 0;
  template <class V>
  void Fields(V& v) {
    v("constraintId", constraintId);
    v("startPoint", startPoint);
    v("endPoint", endPoint);
    v("joint", joint);
    v("endObject", endObject);
    v("mechCon", mechCon);
    v("distance", distance);
    v("startObjectId", startObjectId);
    v("endObjectId", endObjectId);
  }
};

struct SaveObject {
  int objectId = 0;           // the template's index in the catalogue, unless a mod
  std::string modedObjectId;  // the mod's id, "" for the built-in catalogue
  int localId = 0;            // 0 in files; the loader keeps the record's number here
  int parentId = -1;
  Vec3 position{0};  // a root: from the contraption's centre; else from its parent
  Vec3 rotation{0};  // world Euler angles, degrees
  Vec3 scale{0};
  Vec4 color{0};  // never read
  int layer = 0;
  std::string sortingLayer;  // "NULL" without a sprite renderer
  bool gravity = false;
  bool freezed = false;
  bool notBreakable = false;
  bool isHuman = false;
  std::vector<HumanData> humanData;
  std::vector<MechanicData> mechanicData;
  std::vector<int> brokenJoints;
  std::vector<HingeJointSaveData> hingeJoints;
  std::vector<DistJointSaveData> distJoints;
  std::vector<SavedConstraint> constraints;
  std::vector<CollisionIgnore> collisionIgnores;
  std::vector<AdditionalSaveData> addData;

  template <class V>
  void Fields(V& v) {
    v("objectId", objectId);
    v("modedObjectId", modedObjectId);
    v("localId", localId);
    v("parentId", parentId);
    v("position", position);
    v("rotation", rotation);
    v("scale", scale);
    v("color", color);
    v("layer", layer);
    v("sortingLayer", sortingLayer);
    v("gravity", gravity);
    v("freezed", freezed);
    v("notBreakable", notBreakable);
    v("isHuman", isHuman);
    v("humanData", humanData);
    v("mechanicData", mechanicData);
    v("brokenJoints", brokenJoints);
    v("hingeJoints", hingeJoints);
    v("distJoints", distJoints);
    v("constraints", constraints);
    v("collisionIgnores", collisionIgnores);
    v("addData", addData);
  }
};

// A part of an object: its own record, then how to find it again in a fresh copy.
struct SaveObjectChild : SaveObject {
  std::string childName;
  std::vector<int> childIndex;  // sibling indices from the object down to the part
  template <class V>
  void Fields(V& v) {
    SaveObject::Fields(v);
    v("childName", childName);
    v("childIndex", childIndex);
  }
};

// One object made from its own template, with its parts.
struct SaveObjectsContainer {
  SaveObject saveObjects;
  std::vector<SaveObjectChild> saveObjectChildren;
  template <class V>
  void Fields(V& v) {
    v("saveObjects", saveObjects);
    v("saveObjectChildren", saveObjectChildren);
  }
};

}  // namespace kb
