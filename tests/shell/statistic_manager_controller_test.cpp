/*
 * Checks which analytics records each facade call leaves behind, in what order and with what
 * parameters. A test calls the facade, or the free file-size function, then reads the records back
 * from the process-wide AnalyticsService. As that service is shared, the table-driven tests reset
 * it before each row, so positions 0 and 1 belong to the current call alone.
 */
#include "shell/statistic_manager_controller.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/scene/scene_object.h"
#include "shell_fixture.h"

namespace kb {
namespace {

using Kind = AnalyticsRecord::Kind;

class StatisticManagerControllerTest : public ShellTest {
 protected:
  // The base set-up empties the service before the facade exists, so nothing the facade does while
  // starting is wiped. TheFirstFacadeServesTheWholeProcess relies on this when it expects the
  // service to be started already.
  void SetUp() override {
    ShellTest::SetUp();
    facade = World::Get().Create("Analytics")->Add<StatisticManagerController>();
    World::Get().Frame(1.0f / 60);
  }
  // Refers to the service's own list, oldest record first, so the contents change with a send or a
  // reset. Call it again after either one.
  static const std::deque<AnalyticsRecord>& Sent() { return AnalyticsService::Get().Recent(); }
  // Held as a Ref so the scene-load test can ask whether the facade still exists.
  Ref<StatisticManagerController> facade;
};

// Each sending operation, with what each service receives, in order: the tracker first.
TEST_F(StatisticManagerControllerTest, EachOperationFeedsItsServicesWithItsParameters) {
  // Listed values come without keys, so each is filed under its zero-based position: "b", the
  // second, becomes param_1.
  const AnalyticsParams indexed = {{"param_0", "a"}, {"param_1", "b"}, {"param_2", "c"}};
  // `design` says whether a Design record with the same parameters must follow the Tracker one:
  // sendEvent expects 2 records, sendTrackerEvent 1.
  struct Case {
    const char* what;
    std::function<void(StatisticManagerController&)> send;
    bool design;
    AnalyticsParams params;
  } cases[] = {
      {"sendEvent", [](auto& f) { f.sendEvent("E"); }, true, {}},
      {"sendEventWithParam", [](auto& f) { f.sendEventWithParam("E", "Crate"); }, true, {{"Crate", "true"}}},
      {"sendEventWithTwinParams",
       [](auto& f) { f.sendEventWithTwinParams("E", "Freeze", "null"); },
       true,
       {{"Freeze", "null"}}},
      {"sendEventWithParams",
       [](auto& f) {
         f.sendEventWithParams("E", {"a", "b", "c"});
       },
       true, indexed},
      {"sendEventWithParams, none", [](auto& f) { f.sendEventWithParams("E", {}); }, true, {}},
      {"sendTrackerEvent", [](auto& f) { f.sendTrackerEvent("E"); }, false, {}},
      {"sendTrackerEventWithParam",
       [](auto& f) { f.sendTrackerEventWithParam("E", "bad type"); },
       false,
       {{"bad type", "true"}}},
      {"sendTrackerEventWithTwinParam",
       [](auto& f) { f.sendTrackerEventWithTwinParam("E", "k", "v"); },
       false,
       {{"k", "v"}}},
      {"sendTrackerEventWithParams",
       [](auto& f) {
         f.sendTrackerEventWithParams("E", {"a", "b", "c"});
       },
       false, indexed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AnalyticsService::Get().Reset();
    AnalyticsService::Get().SetFilePath("");
    c.send(*facade);
    // Ends the test on a wrong count, because the lines below index the records and would read
    // past the end of a shorter list.
    ASSERT_EQ(Sent().size(), c.design ? 2u : 1u);
    EXPECT_EQ(Sent()[0].kind, Kind::Tracker);
    EXPECT_EQ(Sent()[0].name, "E");
    EXPECT_EQ(Sent()[0].params, c.params);
    if (c.design) {
      EXPECT_EQ(Sent()[1].kind, Kind::Design);
      EXPECT_EQ(Sent()[1].params, c.params);
    }
  }
}

TEST_F(StatisticManagerControllerTest, ProgressionGoesToTheDesignServiceFirstThenTheTracker) {
  // The level name takes a different place in each record: Start on "Moon" gives a Progression
  // record named Moon, then a Tracker record named LevelStart with {"Moon", "true"}. A status cast
  // from 9 must come out as "Undefined", like the Undefined status itself.
  struct Case {
    ProgressionStatus status;
    const char* trackerEvent;
  } cases[] = {{ProgressionStatus::Start, "LevelStart"},
               {ProgressionStatus::Complete, "Complete"},
               {ProgressionStatus::Fail, "Fail"},
               {ProgressionStatus::Undefined, "Undefined"},
               {static_cast<ProgressionStatus>(9), "Undefined"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trackerEvent);
    AnalyticsService::Get().Reset();
    AnalyticsService::Get().SetFilePath("");
    facade->sendProgressionEvent(c.status, "Moon");
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[0].kind, Kind::Progression);
    EXPECT_EQ(Sent()[0].name, "Moon");
    EXPECT_EQ(Sent()[1].kind, Kind::Tracker);
    EXPECT_EQ(Sent()[1].name, c.trackerEvent);
    EXPECT_EQ(Sent()[1].params, (AnalyticsParams{{"Moon", "true"}}));
  }
}

// A later scene's facade removes itself; the first keeps serving across the scene load, and the
// design-event service is started once.
TEST_F(StatisticManagerControllerTest, TheFirstFacadeServesTheWholeProcess) {
  EXPECT_TRUE(AnalyticsService::Get().IsStarted());
  EXPECT_EQ(StatisticManagerController::Instance(), facade.Get());
  World::Get().RegisterScene(
      "Next", [](World& world) { world.Create("Analytics")->Add<StatisticManagerController>(); });
  World::Get().LoadScene("Next");
  World::Get().Frame(1.0f / 60);
  World::Get().Frame(1.0f / 60);
  EXPECT_TRUE(facade) << "kept across the scene load";
  EXPECT_EQ(StatisticManagerController::Instance(), facade.Get());
  int facades = 0;
  // Instance() alone would not reveal a leftover second facade, so the live roots are counted; had
  // the one from "Next" stayed, this would give 2.
  for (const Ref<SceneObject>& root : World::Get().Roots())
    if (root && root->Get<StatisticManagerController>()) facades++;
  EXPECT_EQ(facades, 1);
}

TEST_F(StatisticManagerControllerTest, FileSizesAreSentByClass) {
  // Rows sit on both sides of the limits, since a limit belongs to its own class: 250 bytes still
  // give "250", 251 give "1000". The class is the parameter's key and the exact size its value, so
  // 251 bytes send {"1000", "251"}.
  struct Case {
    size_t bytes;
    const char* sizeClass;
  } cases[] = {{1, "50"},     {50, "50"},     {51, "250"},     {250, "250"},
               {251, "1000"}, {1000, "1000"}, {1001, "100000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    AnalyticsService::Get().Reset();
    AnalyticsService::Get().SetFilePath("");
    const std::filesystem::path file = dataDir / "car.vepsave";
    WriteText(file, std::string(c.bytes, 'x'));
    SendFileSizeEvent("SaveSize", file.string());
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[0].name, "SaveSize");
    EXPECT_EQ(Sent()[0].params, (AnalyticsParams{{c.sizeClass, std::to_string(c.bytes)}}));
  }
  // Clears the records of the 1001-byte row, so the final check sees only the two calls below.
  AnalyticsService::Get().Reset();
  WriteText(dataDir / "empty.vepsave", "");
  SendFileSizeEvent("SaveSize", (dataDir / "empty.vepsave").string());
  SendFileSizeEvent("SaveSize", (dataDir / "missing.vepsave").string());
  EXPECT_TRUE(Sent().empty()) << "an empty or missing file sends nothing";
}

}  // namespace
}  // namespace kb
