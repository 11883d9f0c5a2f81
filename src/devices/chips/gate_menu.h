// The chip editor's palette: folding categories of gates, sorted by name, and a search field that
// swaps the categories for a flat list of the gates whose names contain the typed text. Pressing a
// gate's button places a copy on the canvas (and its hidden twin in the chip) that follows the
// finger until it lifts.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/event_system.h"

namespace kb {

class GateMenu;
class Image;
class Toggle;

struct GateSpawn {
  std::string name;
  Ref<SceneObject> gate;  // a gate template's root; in GateMenu::localGatesList a palette button
};

struct GatesType {
  std::string name;
  std::vector<GateSpawn> gates;
};

class GateMenu : public Component {
 public:
  std::vector<GatesType> gatesList;
  std::vector<Ref<SceneObject>> localGatesTypesList;  // the category entries made
  std::vector<GateSpawn> localGatesList;              // the search entries the categories made
  Template typeTemplate;                              // a category entry
  Ref<SceneObject> container;                         // the palette's vertical list

  // Case-insensitive; an empty text shows the categories again, each folded as it was.
  void Search(const std::string& text);
  void OnStart() override;
};

class GateMenuType : public Component {
 public:
  std::vector<GateSpawn> gates;
  Template gateTemplate;       // a palette button, with GateSpawner and a label as child 0
  Ref<SceneObject> container;  // the category's fold-out list
  Ref<GateMenu> gateMenu;
  Ref<Toggle> toggle;
  Ref<Image> dropImage;  // the fold arrow

  // Folds out (toggle on) or in.
  void Change();
  void OnStart() override;
};

// On a palette button: places on the press itself, so that the new gate follows the held finger.
// It also takes the drag that follows, so the palette does not scroll under the new gate.
class GateSpawner : public Component, public PointerDownHandler, public DragHandler {
 public:
  static constexpr int kNameSuffixMin = 10000, kNameSuffixEnd = 99999;

  Ref<SceneObject> gate;  // the gate template's root

  void Spawn();
  void OnPointerDown(const PointerEvent&) override { Spawn(); }
  void OnDrag(const PointerEvent&) override {}
};

// Index of a gate template in GlobalVSEditor::gateIDs, or -1.
int GateTemplateIndex(const SceneObject& templateRoot);

}  // namespace kb
