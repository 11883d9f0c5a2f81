// The polygon panel: one row per point, the point handles, and the add mode.
#include "modbuilder/collider_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "core/global_setting.h"
#include "core/ui/smooth_panels.h"
#include "core/ui/value_widgets.h"
#include "modbuilder/builder_tabs.h"
#include "modbuilder/collider_editing.h"
#include "modbuilder/collider_handles.h"
#include "modbuilder/input_check.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "platform/input/input.h"
#include "platform/math/random.h"
#include "platform/physics/polygon_colliders.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/services/expression_evaluator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace kb {

namespace {

using Hub = ModMenuGlobalSettings;
using collider_editing::OverScreenControls;
using collider_editing::SetImageColors;
using collider_editing::Show;
using collider_editing::ToLocal;
using collider_editing::ToWorld;

}  // namespace

void PolygonPoint::GetValue() {
  if (setting) setting->GetValue(*this);
}

void PolygonPoint::RemovePoint() {
  if (setting) setting->RemovePoint(*this);
}

void PolygonPoint::SetText(int index) {
  if (text) text->text = "Point:" + std::to_string(index);
}

// Finds the row by identity in the panel's list, counting from 0 where the label counts from 1.
// Gives -1 when there is no panel or the row is no longer listed, and callers must check for that
// before indexing.
int PolygonPoint::Index() const {
  if (!setting) return -1;
  const auto& rows = setting->pointsSettings;
  for (size_t i = 0; i < rows.size(); i++)
    if (rows[i].Get() == this) return int(i);
  return -1;
}

void SetPolygonColliderSettings::OnStart() {
  Ref<SetPolygonColliderSettings> self(this);
  applySubscription_ = Hub::onApplyEditor.Subscribe(Ref<Component>(self), [self] {
    if (self) self->ClosePointMenu();
  });
  subscribed_ = true;
}

void SetPolygonColliderSettings::OnDestroy() {
  // The event is static and outlives this panel, so the handler has to be taken off it here.
  if (subscribed_) Hub::onApplyEditor.Unsubscribe(applySubscription_);
  subscribed_ = false;
  // The mode changed things outside this panel, such as the slides and the camera drag flag;
  // leaving it puts them back.
  if (addingPoint) LeaveAddMode();
}

// Rebuilds rows and handles from the collider's first path; further paths are not edited. The old
// ones are destroyed before the early return, so a missing collider or one without paths leaves
// the panel empty. Row i, handle i and path point i are meant to be the same point, which the
// other methods rely on when they index by position.
void SetPolygonColliderSettings::GetData() {
  World& world = World::Get();
  for (Ref<PolygonPoint>& row : pointsSettings)
    if (row) world.Destroy(row->ObjectRef());
  for (Ref<SceneObject>& handle : points)
    if (handle) world.Destroy(handle);
  pointsSettings.clear();
  points.clear();
  if (!polygonCollider || polygonCollider->paths.empty()) return;
  const std::vector<Vec2> path = polygonCollider->paths.front();
  Ref<SetPolygonColliderSettings> self(this);
  for (size_t i = 0; i < path.size(); i++) {
    if (pointSettingsTemplate && container) {
      Ref<SceneObject> rowObject = world.Instantiate(pointSettingsTemplate.Root(), container);
      if (auto* row = rowObject->GetInChildren<PolygonPoint>(true)) {
        row->setting = self;
        row->SetText(int(i) + 1);
        pointsSettings.emplace_back(row);
      }
    }
    if (pointTemplate && preview) {
      Ref<SceneObject> handle = world.Instantiate(pointTemplate.Root(), preview->ObjectRef());
      PlaceOnCanvas(*handle, ToWorld(path[i]));
      if (auto* drag = handle->GetInChildren<PointDrag>(true)) drag->resizer = preview;
      if (auto* label = handle->GetInChildren<Text>(true)) label->text = std::to_string(i + 1);
      points.push_back(handle);
    }
  }
  // Fills the new rows from the handles and writes the path back from the same positions.
  SetValue();
  if (preview && preview->lineRenderer)
    SetImageColors(preview->Object(), preview->lineRenderer->startColor, false);
}

// The handles are the source here: rows show their world positions, while SetCollider stores the
// same points in local units.
void SetPolygonColliderSettings::SetValue() {
  for (size_t i = 0; i < pointsSettings.size() && i < points.size(); i++) {
    if (!pointsSettings[i] || !points[i]) continue;
    const Vec3 at = points[i]->Position();
    Show(pointsSettings[i]->inputFieldX, at.x);
    Show(pointsSettings[i]->inputFieldY, at.y);
  }
  SetCollider();
}

// Replaces the whole first path with the handles' places in list order, creating that path if the
// collider has none. With no handles it returns early, so an empty list never wipes the polygon.
void SetPolygonColliderSettings::SetCollider() {
  if (!polygonCollider || points.empty()) return;
  std::vector<Vec2> path;
  for (Ref<SceneObject>& handle : points)
    if (handle) path.push_back(Vec2(ToLocal(handle->Position())));
  if (polygonCollider->paths.empty())
    polygonCollider->paths.push_back(std::move(path));
  else
    polygonCollider->paths.front() = std::move(path);
}

// Moves only the handle belonging to the edited row, then rebuilds the path from all handles. A
// row without a live handle is ignored.
void SetPolygonColliderSettings::GetValue(PolygonPoint& point) {
  const int i = point.Index();
  if (i < 0 || size_t(i) >= points.size() || !points[size_t(i)]) return;
  PlaceOnCanvas(*points[size_t(i)], Vec3(FieldNumber(point.inputFieldX), FieldNumber(point.inputFieldY), 0));
  SetCollider();
}

// Refuses at three points, the fewest that enclose an area. With four points, removing index 1
// keeps old points 0, 2 and 3, and GetData labels them 1 to 3.
void SetPolygonColliderSettings::RemovePoint(PolygonPoint& point) {
  if (points.size() <= 3 || !polygonCollider || polygonCollider->paths.empty()) return;
  const int i = point.Index();
  std::vector<Vec2> path = polygonCollider->paths.front();
  if (i < 0 || size_t(i) >= path.size()) return;
  path.erase(path.begin() + i);
  polygonCollider->paths.front() = std::move(path);
  // Destroys every row, the caller's `point` included, so `point` must not be used after this.
  GetData();
}

void SetPolygonColliderSettings::AddPoint() {
  addingPoint = true;
  // Cleared so that lifting a finger already down when the mode opens does not insert a point; a
  // new touch has to begin first.
  startedAddingPoint = false;
  if (Hub::polygonAddPanel) {
    Hub::polygonAddPanel->SetActive(true);
    for (Text* text : Hub::polygonAddPanel->GetAllInChildren<Text>(true))
      if (text->Object().name == "Hint") text->text = kAddHint;
  }
  // The builder panel slides away so that the whole polygon can be touched; Apply comes up.
  if (Hub::builderSlide) Hub::builderSlide->Close();
  if (Hub::applySlide) Hub::applySlide->Open();
  // A finger in the mode places the point: it does not pan the view.
  cameraCouldDrag_ = Hub::canDragCamera;
  Hub::canDragCamera = false;
}

void SetPolygonColliderSettings::ClosePointMenu() {
  if (!addingPoint && !thisAddPoint) return;
  LeaveAddMode();
}

// Shared exit for Apply, a finished point, a changed selection and destruction. The marker is
// removed in any case.
void SetPolygonColliderSettings::LeaveAddMode() {
  if (thisAddPoint) World::Get().Destroy(thisAddPoint);
  thisAddPoint = {};
  const bool wasAdding = addingPoint;
  addingPoint = startedAddingPoint = false;
  // Only a real exit from the mode goes further; otherwise a second call would reopen the builder
  // panel and overwrite the camera flag with an old value.
  if (!wasAdding) return;
  if (Hub::polygonAddPanel) Hub::polygonAddPanel->SetActive(false);
  if (Hub::builderSlide) Hub::builderSlide->Open();
  if (Hub::applySlide) Hub::applySlide->Close();
  Hub::canDragCamera = cameraCouldDrag_;
}

Vec2 SetPolygonColliderSettings::ClosestOnPolygon(Vec2 world) const {
  if (!polygonCollider) return world;
  return polygonCollider->ClosestPoint(world);
}

// Runs the add mode from the first touch: its start creates the marker, movement slides it along
// the polygon's outline, and its release inserts the point and ends the mode.
void SetPolygonColliderSettings::OnFrame() {
  if (!addingPoint) return;
  // Another limb picked meanwhile: the point would land on the wrong part.
  if (!polygonCollider || Hub::selectedObject != polygonCollider->ObjectRef()) {
    LeaveAddMode();
    return;
  }
  Input& input = Input::Get();
  if (input.TouchCount() == 0 || !Hub::mainCamera) return;
  const Touch touch = input.GetTouch(0);
  const Vec3 finger = Hub::mainCamera->ScreenToWorld(touch.position);
  auto follow = [&] {
    if (thisAddPoint) PlaceOnCanvas(*thisAddPoint, Vec3(ClosestOnPolygon(Vec2(finger)), 0));
  };
  switch (touch.phase) {
    case TouchPhase::Began:
      // A touch on the banner or the Apply button is no point.
      if (OverScreenControls(touch.position)) return;
      if (!thisAddPoint && pointTemplate && Hub::worldCanvas) {
        thisAddPoint = World::Get().Instantiate(pointTemplate.Root(), Hub::worldCanvas);
        // The marker's own dragging is off because `follow` alone places it, which keeps it on the
        // outline.
        if (auto* drag = thisAddPoint->GetInChildren<PointDrag>(true)) drag->SetEnabled(false);
        if (auto* label = thisAddPoint->GetInChildren<Text>(true)) label->text = "+";
        if (preview && preview->lineRenderer)
          SetImageColors(*thisAddPoint, preview->lineRenderer->startColor, false);
      }
      startedAddingPoint = true;
      follow();
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      follow();
      break;
    case TouchPhase::Ended:
      // A touch that started on the screen controls while the flag was clear ends here without
      // adding a point.
      if (!startedAddingPoint) return;
      follow();  // a quick tap never moved: the point goes where it landed
      InsertPoint();
      break;
    case TouchPhase::Canceled:
      break;
  }
}

// Measures to the endless line through both positions, not just the stretch between them. From
// (0,0) to (4,0), the points (1,2) and (9,2) both give 8/4 and 72-free 2: only the height above
// the line counts. Equal positions give 0/0, which is NaN.
float SetPolygonColliderSettings::DistanceBetweenLineAndPoint(Vec2 startPos, Vec2 endPos, Vec2 point) {
  const float length = glm::length(endPos - startPos);
  return std::abs((endPos.y - startPos.y) * point.x - (endPos.x - startPos.x) * point.y +
                  endPos.x * startPos.y - endPos.y * startPos.x) /
         length;
}

// Returns where the new point goes so that it falls between the ends of the nearest edge line. For
// the square (0,0), (4,0), (4,4), (0,4) and marker (4,1), the closing edge gives 4, the first edge
// 1 and the second 0, so the result is 2, between (4,0) and (4,4). Marker (0,1) lies on the
// closing edge and gives 4, an append.
size_t SetPolygonColliderSettings::InsertionIndex(const std::vector<Vec2>& handles, Vec2 marker) {
  const size_t n = handles.size();
  if (n < 2) return n;
  // The closing edge first and it wins ties; a zero-length edge gives NaN, which never compares
  // smaller, so a closing edge of zero length keeps every point appended.
  float best = DistanceBetweenLineAndPoint(handles[0], handles[n - 1], marker);
  size_t place = n;
  for (size_t j = 0; j + 1 < n; j++) {
    const float distance = DistanceBetweenLineAndPoint(handles[j], handles[j + 1], marker);
    if (distance < best) {
      best = distance;
      place = j + 1;
    }
  }
  return place;
}

// Compares the marker with the handles in world space, then stores it in the collider's local
// units.
void SetPolygonColliderSettings::InsertPoint() {
  if (!polygonCollider || !thisAddPoint) {
    LeaveAddMode();
    return;
  }
  std::vector<Vec2> handles;
  for (Ref<SceneObject>& handle : points)
    if (handle) handles.push_back(Vec2(handle->Position()));
  const Vec3 marker = thisAddPoint->Position();
  const size_t place = InsertionIndex(handles, Vec2(marker));
  if (polygonCollider->paths.empty()) polygonCollider->paths.emplace_back();
  std::vector<Vec2>& path = polygonCollider->paths.front();
  const Vec2 local = Vec2(ToLocal(marker));
  // The place is counted in handles, so it is checked against the path's own size; the closing
  // edge gives a place at the end.
  if (place >= path.size())
    path.push_back(local);
  else
    path.insert(path.begin() + long(place), local);
  // Inserting shifts the later indexes, so rows, handles and their numbers are all made anew.
  GetData();
  // Each visit to the mode adds one point; another needs AddPoint again.
  LeaveAddMode();
}

}  // namespace kb
