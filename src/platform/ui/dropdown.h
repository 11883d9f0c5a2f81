// A drop-down: shows the chosen option and, when tapped, opens a list of all options over
// everything else on the screen. Choosing an item, or tapping anywhere outside the list, closes it.
//
// The list is built from `listTemplate`, an inactive object laid out where the open list should
// appear relative to the drop-down (usually just below it). Somewhere inside it one object carries
// a DropdownItem: it is cloned once per option, the clones stacked downwards from it (or arranged by
// its parent's layout group), and the list grows by the extra items' height, keeping its top edge.
// A list that would leave the bottom of the screen opens above the drop-down instead.
#pragma once

#include <string>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/scene/event.h"
#include "platform/ui/event_system.h"

namespace kb {

class Image;
class Text;
class Toggle;

struct DropdownOption {
  std::string text;
  Sprite image;  // optional
};

// One row of the open list: its label, optional picture and the toggle that takes the tap and
// shows (through its graphic) which option is chosen.
class DropdownItem : public Component {
 public:
  Ref<Text> text;
  Ref<Image> image;
  Ref<Toggle> toggle;
};

class Dropdown : public Component, public PointerClickHandler {
 public:
  // Canvas order of the open list: in front of every ordinary canvas.
  static constexpr int kListCanvasOrder = 30000;

  // Raised with the new index when a choice or SetValue changes it; never by the silent setter.
  Event<int> onValueChanged;
  std::vector<DropdownOption> options;
  Ref<SceneObject> listTemplate;
  Ref<Text> captionText;    // shows the chosen option's text
  Ref<Image> captionImage;  // shows its picture, disabled when it has none
  bool interactable = true;

  // The chosen index; -1 only while there are no options.
  int Value() const { return value_; }
  // Clamps to the options and shows the choice.
  void SetValue(int index) { Set(index, true); }
  void SetValueWithoutNotify(int index) { Set(index, false); }
  // Shows the chosen option again, after `options` changed.
  void RefreshShownValue();

  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(list_.value); }
  // The open list's root (empty when closed).
  Ref<SceneObject> ShownList() const { return list_.value; }

  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerClick(const PointerEvent& e) override;

 private:
  void Set(int index, bool notify);
  int Clamped(int index) const;
  Ref<SceneObject> MakePopup();
  void FillItems(SceneObject& list);
  ResetOnCopy<Ref<SceneObject>> popup_;  // what Hide destroys: the list's canvas (or holder) and blocker
  ResetOnCopy<Ref<SceneObject>> list_;
  int value_ = 0;
};

// Covers the screen behind an open list: a press on it closes the list and goes no further.
class DropdownBlocker : public Component, public PointerDownHandler {
 public:
  Ref<Dropdown> dropdown;
  void OnPointerDown(const PointerEvent&) override {
    if (dropdown) dropdown->Hide();
  }
};

}  // namespace kb
