// The builder's behaviour tab on the builder's screen: what it offers, adding a behaviour, the
// breakable settings' effect chooser; and the file tab's name field, which keeps a file name.
#include <gtest/gtest.h>

#include "builder_fixture.h"
#include "content/modbuilder/builder_tabs_content.h"
#include "content/modbuilder/mod_builder_scene.h"
#include "content/mods/mod_loading.h"
#include "core/breakable.h"
#include "interaction/spawn/spawn_buttons_list.h"
#include "modbuilder/behaviour_scripts.h"
#include "modbuilder/builder_tabs.h"
#include "modbuilder/effect_select.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "modbuilder/select_template.h"
#include "platform/input/input.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace kb {
namespace {

using Hub = ModMenuGlobalSettings;

// Breaks like the game's own, but is another class: it is no breakable behaviour of exactly its class.
class GlassBreakable : public Breakable {};

// Works on the whole builder scene through the hub's static fields. Tests that need a part call
// StartMisc first; OpenTab then shows a tab for whatever is selected.
class BehaviourTabTest : public BuilderSceneTest {
 protected:
  // Starts a build as a template button would, from the misc base, which gives the hub a selected
  // object.
  static void StartMisc() {
    Ref<SceneObject> button = World::Get().Create("Start");
    SpawnModTemplate& start = button->Add<SpawnModTemplate>();
    start.templateToSpawn = ModBases().misc;
    start.mode = 0;
    start.SpawnTemplate();
    Frames(1);
  }
  // Opens `which` afresh and lets it start.
  static SceneObject& OpenTab(BuilderTab which) {
    OpenBuilderTemplate& host = *Hub::builder->Get<OpenBuilderTemplate>();
    host.ChangeTab(int(which));
    Frames(1);
    return *host.thisTab;
  }
  static std::vector<std::string> Offers(const GetScritpsInObject& tab) {
    std::vector<std::string> names;
    // A destroyed button stays among the children until the world removes it, so those awaiting
    // destruction are skipped. This lets a test read the list right after a change, without
    // running a frame.
    for (const Ref<SceneObject>& button : tab.buttonsTransform->Children())
      if (button && !button->IsDestroyPending()) names.push_back(button->GetInChildren<Text>(true)->text);
    return names;
  }
  static int Breakables() {
    int count = 0;
    // Compares the exact class of each component, so a GlassBreakable is not counted although it
    // is a Breakable.
    for (const Ref<Component>& c : Hub::selectedObject->Components())
      if (c && !c->IsDestroyPending() && typeid(*c) == typeid(Breakable)) count++;
    return count;
  }
};

TEST_F(BehaviourTabTest, OnlyAPartWithoutABreakableOfExactlyThatClassIsOfferedOne) {
  StartMisc();
  struct Case {
    const char* name;
    std::function<void(SceneObject&)> give;
    size_t offers;
  };
  // The order matters, because all cases add to the same selected part. By the third it carries
  // both the subclass and the real Breakable, and only the latter takes the offer away.
  const Case cases[] = {
      {"plain", [](SceneObject&) {}, 1},
      {"subclass", [](SceneObject& o) { o.Add<GlassBreakable>(); }, 1},
      {"breakable", [](SceneObject& o) { o.Add<Breakable>(); }, 0},
  };
  for (const Case& c : cases) {
    c.give(*Hub::selectedObject);
    // The tab is opened anew for each case, since the offers are read from the part when it opens.
    GetScritpsInObject& tab = *OpenTab(BuilderTab::Behaviour).Get<GetScritpsInObject>();
    EXPECT_EQ(Offers(tab).size(), c.offers) << c.name;
    if (c.offers) {
      EXPECT_EQ(Offers(tab)[0], "Breakable") << c.name;
    }
  }
}

TEST_F(BehaviourTabTest, AddingTheBehaviourOpensItsSettingsAndTheOfferGoesAtOnce) {
  StartMisc();
  GetScritpsInObject& tab = *OpenTab(BuilderTab::Behaviour).Get<GetScritpsInObject>();
  int closed = 0;
  tab.closeEvent.Subscribe([&] { closed++; });
  AddScriptButton& offer = *tab.buttonsTransform->Child(0).Get<AddScriptButton>();
  // No frame runs between the two presses, so the button still exists for the second one although
  // its offer has been used.
  offer.AddScript();
  offer.AddScript();  // pressed again before the list was rebuilt: nothing more
  EXPECT_EQ(Breakables(), 1);
  EXPECT_FLOAT_EQ(Hub::selectedObject->Get<Breakable>()->health, Breakable::kDefaultHealth);
  // The second press must not raise the close event again either.
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(Offers(tab).empty());
  ASSERT_EQ(tab.settingsTransform->ChildCount(), 1);
  EXPECT_NE(tab.settingsTransform->Child(0).Get<BreakableScriptSettings>(), nullptr);

  // A new opening of the tab reads the part again: still nothing to offer.
  EXPECT_TRUE(Offers(*OpenTab(BuilderTab::Behaviour).Get<GetScritpsInObject>()).empty());
}

TEST_F(BehaviourTabTest, WithNothingBeingEditedThereIsNothingToOfferOrAdd) {
  GetScritpsInObject& tab = *OpenTab(BuilderTab::Behaviour).Get<GetScritpsInObject>();
  EXPECT_TRUE(Offers(tab).empty());
  // Index 0 has no offer behind it here and 7 is beyond any list; both calls must leave the
  // settings empty.
  tab.AddScript(0);
  tab.AddScript(7);
  EXPECT_EQ(tab.settingsTransform->ChildCount(), 0);
}

TEST_F(BehaviourTabTest, TheBreakableSettingsOpenOneChooserOnTheirLastChoice) {
  StartMisc();
  GetScritpsInObject& tab = *OpenTab(BuilderTab::Behaviour).Get<GetScritpsInObject>();
  tab.AddScript(0);
  Frames(1);
  BreakableScriptSettings& settings = *tab.settingsTransform->Child(0).Get<BreakableScriptSettings>();

  settings.OpenEffectSelect();
  ASSERT_TRUE(settings.loaclEffectSelect);
  // Kept to show that a second opening reuses this chooser, and later to destroy it.
  Ref<SceneObject> first = settings.loaclEffectSelect;
  EXPECT_EQ(first->Parent(), Hub::mainCanvas);
  settings.OpenEffectSelect();
  EXPECT_EQ(settings.loaclEffectSelect, first);
  EffectSelect& chooser = *first->Get<EffectSelect>();
  EXPECT_EQ(chooser.index, 0);
  // Two steps forward from index 0 reach index 2, so at least three entries are needed. Entry 0 is
  // empty, the choice of no effect.
  ASSERT_GE(chooser.effects.size(), 3u);
  EXPECT_FALSE(chooser.effects[0]);
  chooser.NextEffect();
  chooser.NextEffect();
  chooser.GetColor(Color(0, 0, 1, 1));
  // Apply hands the chosen effect and colour to the settings, which are what a later chooser
  // starts from.
  chooser.Apply();
  EXPECT_EQ(settings.selectedEffect, chooser.effects[2]);
  EXPECT_EQ(settings.effectColor, Color(0, 0, 1, 1));

  // With the first chooser gone, the next opening has to create a new one, so its index and colour
  // can only come from the settings.
  World::Get().Destroy(first);
  Frames(1);
  settings.OpenEffectSelect();
  ASSERT_TRUE(settings.loaclEffectSelect);
  EffectSelect& again = *settings.loaclEffectSelect->Get<EffectSelect>();
  // The index must be right as soon as the chooser opens, while the colour is checked only after a
  // frame has run.
  EXPECT_EQ(again.index, 2);
  Frames(1);
  EXPECT_EQ(again.color, Color(0, 0, 1, 1));
}

TEST_F(BehaviourTabTest, TheFileTabsNameFieldKeepsAFileName) {
  StartMisc();
  SceneObject& tab = OpenTab(BuilderTab::File);
  // The tab may hold several input fields, so the wanted one is found by its object's name.
  InputField* name = nullptr;
  for (InputField* field : tab.GetAllInChildren<InputField>(true))
    if (field->Object().name == "File name") name = field;
  ASSERT_NE(name, nullptr);
  name->SetText("My Mod_1!");  // as typing would, one change at a time
  // The space stays, while the underscore and the exclamation mark are dropped.
  EXPECT_EQ(name->GetText(), "My Mod1");
  // SetText does not end the edit, so the event is raised by hand; the hub's file name is checked
  // after it.
  name->onEndEdit.Raise(name->GetText());
  EXPECT_EQ(Hub::fileName, "My Mod1");
  // An empty name is replaced when the edit ends, both in the field and in the hub.
  name->SetText("");
  name->onEndEdit.Raise(name->GetText());
  EXPECT_EQ(name->GetText(), "Untitled");
  EXPECT_EQ(Hub::fileName, "Untitled");

  // The name beside the icon follows the field on the next frame.
  name->SetText("Rocket");
  World::Get().Frame(1.0f / 60);
  const Text* shown = nullptr;
  for (Text* text : tab.GetAllInChildren<Text>(true))
    if (text->Object().name == "Name beside the icon") shown = text;
  ASSERT_NE(shown, nullptr);
  // No end of edit was raised for this text, so the label must follow the field itself and not
  // wait for the finished name.
  EXPECT_EQ(shown->text, "Rocket");
}

}  // namespace
}  // namespace kb
