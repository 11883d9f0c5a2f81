// The colliders tab's list: one entry per collider of the edited object (the object, or the chosen
// limb), each with its shape, physics material, lock and remove button, a settings panel for its
// numbers and a handle box on the world canvas. What is edited here is what the packer stores.
//
// Shape codes, as stored in a mod: 0 box, 1 circle, 2 capsule, 3 polygon. A collider of any other
// class has no code, no settings panel and no handle box.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"

namespace kb {

class BoxCollider;
class BoxColliderPreviewResizer;
class CapsuleCollider;
class CapsuleColliderPreviewResizer;
class CircleCollider;
class CircleColliderPreviewResizer;
class Collider;
class Dropdown;
class GetSelectedObject;
class Image;
class InputField;
class PolygonCollider;
class PolygonColliderPreviewResizer;
class SetPolygonColliderSettings;
class Text;
class Toggle;

inline constexpr int kColliderShapes = 4;

// The shape code of a collider's exact class, -1 for any other class.
int ColliderShapeCode(const Collider& collider);
// Adds a collider of shape `code` to `object`, fitted to its picture (a unit square without one).
Collider* AddColliderOfShape(SceneObject& object, int code);
// Whether a field's text is a whole number expression; half-typed text ("-", "2*") is not.
bool IsTypedNumber(std::string_view text);
// A field's number, 0 for an empty field or text that is none.
float FieldNumber(const Ref<InputField>& field);

class SelectColliderSettingsByDropdown;

class CollidersInObject : public Component {
 public:
  Ref<GetSelectedObject> getSelectedObject;
  std::vector<Ref<Collider>> colliders;
  Template settingsPreset;  // the entry
  Ref<SceneObject> selectedObject, lastSelectedObject;
  Ref<SceneObject> container;  // the entries' parent (this object when empty)

  void OnStart() override;
  void OnFrame() override;
  void GetColliders();
  void AddCollider();
  void AddSettingsButton(int i);

 private:
  Ref<SceneObject> Container() const;
  void ReadColliders();
};

// The colour of an entry: shown on its frames and given to its handle box.
class ChangeColliderColor : public Component {
 public:
  std::vector<Ref<Image>> frames;
  Color color = Color::White();

  void SetColor(Color c);
};

class SelectColliderSettingsByDropdown : public Component {
 public:
  std::vector<Template> settingObjects;  // by shape code
  Ref<Dropdown> dropdown;                // the shape
  Ref<Dropdown> dropdownMaterial;        // Hub::physicMaterials, in order
  Ref<Collider> coll;
  Ref<CollidersInObject> collidersInObject;
  std::vector<Template> colliderSelectBoxes;  // by shape code
  Ref<SceneObject> thisColliderSelectBox;     // on the world canvas
  Ref<Toggle> lockToggle;
  int index = 0;
  Ref<SceneObject> thisObject;  // the live settings panel
  int lastDropdownValue = 0;

  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;
  void ChangeColliderType();
  void RemoveCollider();

 private:
  Color EntryColor() const;
  void MakePanel(int code);
};

class PhysicMaterialSelect : public Component {
 public:
  Ref<SelectColliderSettingsByDropdown> selectColliderSettingsByDropdown;
  Ref<Dropdown> dropdown;

  void OnStart() override;
  void Set();
};

// The rectangle shapes' panels: typed numbers reach the collider through the handle box. The box
// and capsule panels are the same but for their shape: X and Y for the offset, Width and Height
// for the size.
template <class Shape, class Preview>
class SizedColliderSettings : public Component {
 public:
  Ref<InputField> inputFieldX, inputFieldY, inputFieldHeight, inputFieldWidth;
  Vec2 position{0}, size{0};
  Ref<Preview> preview;

  void GetData();
  void SetValue();
  void GetValue();
  void SetCollider();

 protected:
  // The collider the panel edits, in the concrete panel's own named field.
  virtual Shape* Edited() const = 0;
};

extern template class SizedColliderSettings<BoxCollider, BoxColliderPreviewResizer>;
extern template class SizedColliderSettings<CapsuleCollider, CapsuleColliderPreviewResizer>;

class SetBoxColliderSettings : public SizedColliderSettings<BoxCollider, BoxColliderPreviewResizer> {
 public:
  Ref<BoxCollider> boxCollider;

 protected:
  BoxCollider* Edited() const override;
};

class SetCapsuleColliderSettings
    : public SizedColliderSettings<CapsuleCollider, CapsuleColliderPreviewResizer> {
 public:
  Ref<CapsuleCollider> capsuleCollider;

 protected:
  CapsuleCollider* Edited() const override;
};

class SetCircleColliderSettings : public Component {
 public:
  Ref<InputField> inputFieldX, inputFieldY, inputFieldRadius;
  Vec2 position{0};
  float radius = 0;
  Ref<CircleColliderPreviewResizer> preview;
  Ref<CircleCollider> circleCollider;

  void GetData();
  void SetValue();
  void GetValue();
  void SetCollider();
};

// One row of the polygon panel: a point's world coordinates.
class PolygonPoint : public Component {
 public:
  Ref<SetPolygonColliderSettings> setting;
  Ref<Text> text;
  Ref<InputField> inputFieldX, inputFieldY;

  void GetValue();
  void RemovePoint();
  // "Point:" and the number.
  void SetText(int index);
  // The row's place in its panel, -1 when it is not listed.
  int Index() const;
};

class SetPolygonColliderSettings : public Component {
 public:
  Ref<PolygonColliderPreviewResizer> preview;
  Ref<PolygonCollider> polygonCollider;
  std::vector<Ref<PolygonPoint>> pointsSettings;
  std::vector<Ref<SceneObject>> points;  // the handles
  Template pointSettingsTemplate;
  Template pointTemplate;
  Ref<SceneObject> container;
  bool addingPoint = false;
  Ref<SceneObject> thisAddPoint;  // the add mode's marker
  bool startedAddingPoint = false;

  static constexpr const char* kAddHint = "Touch the outline where the new point goes";

  void OnStart() override;
  void OnDestroy() override;
  void OnFrame() override;
  void GetData();
  void SetValue();
  void SetCollider();
  void GetValue(PolygonPoint& point);
  void AddPoint();
  void ClosePointMenu();
  void RemovePoint(PolygonPoint& point);

  static float DistanceBetweenLineAndPoint(Vec2 startPos, Vec2 endPos, Vec2 point);
  // Where a point at `marker` goes among `handles` (world positions): the index it takes.
  static size_t InsertionIndex(const std::vector<Vec2>& handles, Vec2 marker);

 private:
  void InsertPoint();
  void LeaveAddMode();
  Vec2 ClosestOnPolygon(Vec2 world) const;
  Event<>::Id applySubscription_ = 0;
  bool subscribed_ = false;
  bool cameraCouldDrag_ = false;
};

}  // namespace kb
