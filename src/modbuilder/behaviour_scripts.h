// The behaviour tab: which behaviours can still be added to the part being edited (one offer
// button each), adding one with its class's defaults and opening its settings window; and the
// settings window of the breakable behaviour, which picks a break effect through the effect
// chooser.
//
// Mod files keep no record of behaviours: an added behaviour lives on the builder's object only,
// and nothing of its settings window reaches the component or the file.
#pragma once

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace kb {

class InputField;

// The class of a behaviour: adds one with its defaults, and tells a component of exactly that
// class (not of a subclass) from others.
struct ScriptClass {
  std::function<Component&(SceneObject&)> add;
  std::function<bool(const Component&)> isExactly;

  template <class T>
  static ScriptClass Of() {
    return {[](SceneObject& o) -> Component& { return o.Add<T>(); },
            [](const Component& c) { return typeid(c) == typeid(T); }};
  }
  explicit operator bool() const { return add && isExactly; }
};

// One behaviour the tab can add.
struct AvailableScript {
  std::string name;  // the offer button's label
  Template window;   // its settings window, opened when it is added
  ScriptClass script;
};

class GetScritpsInObject : public Component {
 public:
  std::vector<Ref<Component>> scriptsInObject;          // the edited part's components, in order
  std::vector<AvailableScript> availableScriptButtons;  // entry 0: the breakable behaviour
  Event<> closeEvent;                                   // raised after a behaviour was added
  Template availableScriptButton;                       // an offer button (an AddScriptButton)
  Template breakableSciptWindow;
  Ref<SceneObject> buttonsTransform;   // the offer buttons' parent
  Ref<SceneObject> settingsTransform;  // the opened settings windows' parent

  void OnStart() override;
  // Reads the components of the part being edited.
  void GetScripts();
  // One offer button for each behaviour the part has none of exactly its class.
  void SetAvailableScriptList();
  // Adds behaviour `index` to the part being edited, opens its settings window and offers the rest.
  void AddScript(int index);
  // True when the part carries a component of exactly the class of behaviour `index`.
  bool HasScript(int index) const;
};

// On an offer button.
class AddScriptButton : public Component {
 public:
  Ref<GetScritpsInObject> getScritpsInObject;
  int index = 0;  // in getScritpsInObject's availableScriptButtons

  void AddScript();
};

// The breakable behaviour's settings window. Its fields are shown but read by nothing: mod files
// keep no behaviours.
class BreakableScriptSettings : public Component {
 public:
  Ref<InputField> breakForceInputField;
  Ref<InputField> healthInputField;
  Template effectSelect;  // the effect chooser window
  Template selectedEffect;
  std::vector<AudioClip> breakSounds;
  Color effectColor = Color::White();
  Ref<SceneObject> loaclEffectSelect;  // the chooser this window opened, while it exists

  // Opens the chooser under the builder's screen canvas on the effect and colour chosen before;
  // nothing while the one it opened is still there.
  void OpenEffectSelect();
  void GetEffect(Template effect, Color color);
};

}  // namespace kb
