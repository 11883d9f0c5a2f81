// The theme memory: what it reads from and writes to "levelsBG", and how it answers for maps it
// has no entry for.
#include <gtest/gtest.h>

#include "shell/player_model.h"
#include "shell_fixture.h"

namespace kb {
namespace {

class PlayerModelTest : public ShellTest {
 protected:
  PlayerModel& StartModel() {
    PlayerModel& model = EnsurePlayerModel();
    World::Get().Frame(1.0f / 60);  // its start reads and rewrites the preference
    return model;
  }
  static std::string Stored() { return Preferences::Get().GetString(PlayerModel::kPreferenceKey); }
  std::string StoredOnDisk() { return ReadText(dataDir / kPreferencesFile); }
};

// First start and a broken value both give 25 zeros, written back at once; a valid list of any
// length is taken as it stands.
TEST_F(PlayerModelTest, StartReadsTheListOrFallsBackToZeros) {
  const std::string zeros = "{\"list\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}";
  struct Case {
    const char* stored;  // nullptr: no key
    std::string expected;
  } cases[] = {
      {nullptr, zeros}, {"{\"list\":[0,2,1]}", "{\"list\":[0,2,1]}"}, {"not json", zeros}, {"[1,2]", zeros}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    World::Get().Reset(7);
    Preferences::Get().DeleteAll();
    if (c.stored) Preferences::Get().SetString(PlayerModel::kPreferenceKey, c.stored);
    StartModel();
    EXPECT_EQ(Stored(), c.expected);
    EXPECT_NE(StoredOnDisk().find("levelsBG"), std::string::npos) << "flushed to storage at once";
  }
}

// Indices outside the list (a map added later, or a negative one) read as theme 0, and storing
// for them changes nothing, though the preference is still written.
TEST_F(PlayerModelTest, MapsOutsideTheListReadAsThemeZeroAndStoreNothing) {
  Preferences::Get().SetString(PlayerModel::kPreferenceKey, "{\"list\":[3,1]}");
  PlayerModel& model = StartModel();
  EXPECT_EQ(model.ReturnBgIndexForMapIndex(0), 3);
  EXPECT_EQ(model.ReturnBgIndexForMapIndex(2), 0);
  EXPECT_EQ(model.ReturnBgIndexForMapIndex(-1), 0);

  Preferences::Get().DeleteAll();
  model.SetMapBGIndex(5, 2, true);
  model.SetMapBGIndex(-1, 2, true);
  EXPECT_EQ(Stored(), "{\"list\":[3,1]}");
  model.SetMapBGIndex(1, 2, false);
  EXPECT_EQ(Stored(), "{\"list\":[3,1]}") << "not saved when not asked";
  model.SetMapBGIndex(0, 0, true);
  EXPECT_EQ(Stored(), "{\"list\":[0,2]}");
}

// One instance for the whole process: it outlives scene loads and a second one removes itself.
TEST_F(PlayerModelTest, FirstInstanceSurvivesScenesAndLaterOnesGo) {
  World::Get().RegisterScene("Empty", [](World&) {});
  PlayerModel& model = StartModel();
  model.SetMapBGIndex(4, 1, false);
  Ref<SceneObject> second = World::Get().Create("Second");
  second->Add<PlayerModel>();
  World::Get().LoadScene("Empty");
  World::Get().Frame(1.0f / 60);
  EXPECT_FALSE(second);
  ASSERT_EQ(PlayerModel::Instance(), &model);
  EXPECT_EQ(model.ReturnBgIndexForMapIndex(4), 1) << "the list is read once per process";
}

}  // namespace
}  // namespace kb
