/*
 * Builds the tab where a part is given behaviours and their settings. BuildBehaviourTab lays out a
 * row for offers, a notice and a column for settings, then hands the row and the column to
 * GetScritpsInObject with two templates: the offer button and the Breakable settings window. Both
 * templates are built together on first use and shared by later tabs. Two small components look at
 * the state each frame instead of being told of changes: BreakEffectView mirrors the chosen effect
 * on its button, and NothingToAdd shows the notice when no offer is left.
 */
#include "content/modbuilder/behaviour_tab.h"

#include <string>

#include "content/modbuilder/effect_select_content.h"
#include "content/ui/builders.h"
#include "content/ui/controls.h"
#include "content/ui/theme.h"
#include "core/breakable.h"
#include "core/ui/value_widgets.h"
#include "modbuilder/behaviour_scripts.h"
#include "modbuilder/effect_select.h"
#include "modbuilder/input_check.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace kb {

namespace {

constexpr float kFieldLabelWidth = 300;
constexpr float kNumberFieldWidth = 260;
// In both limits x is the lowest value and y the highest: health cannot go below 1, while a break
// force of 0 is allowed.
constexpr Vec2 kHealthLimits{1, 100000};
constexpr Vec2 kBreakForceLimits{0, 1000};  // world units per second of contact speed

// Builds `build`'s tree under a dormant holder and lifts it out as a template of its own.
Template Lifted(World& world, const std::function<Ref<SceneObject>(Ref<SceneObject> holder)>& build) {
  // The ui builders need a parent to build into, so a holder with a rectangle and a layout group
  // stands in for the real one.
  Ref<SceneObject> holder = world.CreateDormant("Holder");
  holder->Add<RectTransform>();
  holder->Add<VerticalLayoutGroup>();
  Ref<SceneObject> root = build(holder);
  // Must come before the holder is destroyed, or the new tree would go with it.
  root->SetParent({}, false);
  world.Destroy(holder);
  return world.MakeTemplate(root);
}

Template OfferButtonTemplate(World& world) {
  return Lifted(world, [](Ref<SceneObject> holder) {
    kb::Button& button = ui::IconTextButton(holder, "plus", "Behaviour", {});
    AddScriptButton& add = button.Object().Add<AddScriptButton>();
    Ref<AddScriptButton> addRef(&add);
    // Subscribed here and not passed to the builder above, because AddScriptButton can only be
    // added once the button exists.
    button.onClick.Subscribe([addRef] { addRef->AddScript(); });
    return button.ObjectRef();
  });
}

// A number field that works out arithmetic and keeps to `limits` when the edit ends.
InputField& NumberRow(Ref<SceneObject> parent, const std::string& label, float value, Vec2 limits) {
  Ref<SceneObject> row = ui::Row(parent);
  row->name = label + " row";
  Text& caption = ui::Label(row, label);
  caption.alignment = Alignment::MiddleLeft;
  // Minimum and preferred width are the same, so a long label cannot push its field out of line
  // with the rows above and below.
  ui::LayoutOf(caption.Object()).minWidth = ui::LayoutOf(caption.Object()).preferredWidth = kFieldLabelWidth;
  InputField& field = ui::TextField(row, label, ShownNumber(value));
  field.contentType = ContentType::Standard;  // operators can be typed
  ui::LayoutOf(field.Object()).preferredWidth = kNumberFieldWidth;
  InputCheck& check = field.Object().Add<InputCheck>();
  check.inputField = Ref<InputField>(&field);
  check.limits = limits;
  Ref<InputCheck> checkRef(&check);
  // Checked when the edit ends and not at each key, so a half-typed sum such as "2*" is left alone
  // until it is finished.
  field.onEndEdit.Subscribe([checkRef](const std::string&) { checkRef->Check(); });
  return field;
}

// Shows the breakable settings' chosen effect and colour on the button that opens the chooser.
class BreakEffectView : public Component {
 public:
  Ref<BreakableScriptSettings> settings;
  Ref<Text> name;
  Ref<Image> swatch;

  void OnStart() override { Show(); }
  // The effect and colour are chosen in another window that does not know of this view, so they
  // are read again each frame.
  void OnFrame() override { Show(); }

 private:
  void Show() {
    // The settings, name and swatch are tested one by one: without settings the button keeps what
    // it last showed, and a missing label does not stop the swatch.
    if (!settings) return;
    if (name) name->text = EffectSelect::EffectName(settings->selectedEffect);
    if (swatch) swatch->color = settings->effectColor;
  }
};

Template MakeBreakableWindow(World& world) {
  return Lifted(world, [&world](Ref<SceneObject> holder) {
    Ref<SceneObject> panel = ui::Panel(holder);
    panel->name = "Breakable settings";
    BreakableScriptSettings& settings = panel->Add<BreakableScriptSettings>();
    settings.effectSelect = EffectSelectWindow(world);
    ui::Heading(panel, "Breakable");
    // The starting values are Breakable's own defaults, so a change to them there shows here too.
    // The settings keep references to both fields.
    settings.healthInputField =
        Ref<InputField>(&NumberRow(panel, "Health", Breakable::kDefaultHealth, kHealthLimits));
    settings.breakForceInputField =
        Ref<InputField>(&NumberRow(panel, "Break force", Breakable::kDefaultBreakForce, kBreakForceLimits));

    Ref<SceneObject> effectRow = ui::Row(panel);
    effectRow->name = "Break effect row";
    Text& caption = ui::Label(effectRow, "Effect");
    caption.alignment = Alignment::MiddleLeft;
    ui::LayoutOf(caption.Object()).minWidth = ui::LayoutOf(caption.Object()).preferredWidth =
        kFieldLabelWidth;
    // The click comes after this function has returned, so the handler captures a Ref by value and
    // not the local reference.
    Ref<BreakableScriptSettings> self(&settings);
    EffectButtonParts button = EffectButton(effectRow, "Break effect", [self] { self->OpenEffectSelect(); });
    // Sits on the panel beside the settings it reads, and writes to the label and swatch inside
    // the effect button.
    BreakEffectView& view = panel->Add<BreakEffectView>();
    view.settings = self;
    view.name = button.name;
    view.swatch = button.swatch;

    Text& note = ui::Caption(panel, "Mod files keep no behaviours: these settings are not stored.");
    note.horizontalOverflow = HorizontalWrap::Wrap;
    return panel;
  });
}

struct Built {
  Template offerButton, breakableWindow;
};
// Only the offer button is tested, and it stands for both templates, so anything added to Built
// must be made in the same branch.
const Built& BuiltTemplates() {
  static Built built;
  if (!built.offerButton) {  // first use, or the world was reset
    World& world = World::Get();
    built.offerButton = OfferButtonTemplate(world);
    built.breakableWindow = MakeBreakableWindow(world);
  }
  return built;
}

// Shows `notice` while the offer list is empty.
class NothingToAdd : public Component {
 public:
  Ref<SceneObject> offers;
  Ref<SceneObject> notice;

  void OnFrame() override {
    if (!offers || !notice) return;
    int live = 0;
    // A destroyed offer can still be among the children for a while, so those waiting to go are
    // not counted. With one offer left and its destruction pending, the count is 0 and the notice
    // shows.
    for (const Ref<SceneObject>& o : offers->Children())
      if (o && !o->IsDestroyPending()) live++;
    // SetActive is called only when the state has to change, not on each frame.
    if (notice->ActiveSelf() != (live == 0)) notice->SetActive(live == 0);
  }
};

}  // namespace

// The parameter is not used: the template comes from the shared pair, which is built in
// World::Get().
Template BreakableSettingsWindow(World& world) {
  (void)world;
  return BuiltTemplates().breakableWindow;
}

// Children stack in the order they are made here: heading, offers, notice, settings. `tab` may
// come without a VerticalLayoutGroup; then only the height setting is skipped.
void BuildBehaviourTab(Ref<SceneObject> tab) {
  const Built& built = BuiltTemplates();
  // Stacked from the top at their own heights; what is left stays below.
  if (auto* column = tab->Get<VerticalLayoutGroup>()) column->childForceExpandHeight = false;
  ui::Heading(tab, "Behaviour");

  Ref<SceneObject> offers = ui::Row(tab);
  offers->name = "Offers";
  Text& nothing = ui::Caption(tab, "This part has every behaviour there is to add.");
  nothing.Object().name = "Nothing to add";
  // Hidden at first; NothingToAdd turns it on if a frame finds the offers row empty.
  nothing.Object().SetActive(false);
  Ref<SceneObject> settingsColumn = ui::Column(tab);
  settingsColumn->name = "Behaviour settings";

  GetScritpsInObject& scripts = tab->Add<GetScritpsInObject>();
  scripts.availableScriptButton = built.offerButton;
  scripts.breakableSciptWindow = built.breakableWindow;
  // One entry for each behaviour on offer: its label, its settings window and its component class.
  // Another behaviour needs its own entry, with a window template of its own.
  scripts.availableScriptButtons = {{"Breakable", built.breakableWindow, ScriptClass::Of<Breakable>()}};
  scripts.buttonsTransform = offers;
  scripts.settingsTransform = settingsColumn;

  // Placed on the tab and not on the notice, as it has to keep running while the notice is
  // inactive.
  NothingToAdd& shows = tab->Add<NothingToAdd>();
  shows.offers = offers;
  shows.notice = nothing.ObjectRef();
}

}  // namespace kb
