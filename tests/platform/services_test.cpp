/*
 * Checks the platform services, which are process-wide, by replacing their links to the outside: a
 * fixed clock, a recording spawner, a settable time source and injected keys. The base fixture
 * sorts log messages by kind, so a refusal can be checked by its warning. Its TearDown puts the
 * services back, because overrides left in place would leak into later tests and may refer to
 * objects that no longer exist. The ad tests derive a second fixture whose Advance moves the time
 * source and the world's frames together. The browser and analytics tests also use real files, in
 * temporary folders named after the process id.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/input/input.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "platform/services/ad_service.h"
#include "platform/services/analytics_service.h"
#include "platform/services/application.h"
#include "platform/services/browser.h"
#include "platform/services/clock.h"
#include "platform/services/expression_evaluator.h"
#include "platform/services/system_info.h"
#include "platform/services/volume_keys.h"
#include "platform/storage/file.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset(3);
    sink_ = Log::AddSink([this](LogType type, std::string_view message) {
      if (type == LogType::Warning || type == LogType::Error) warnings_.emplace_back(message);
      if (type == LogType::Exception) exceptions_.emplace_back(message);
      // Kept whatever the type, so a test can also show that some text was not logged at all.
      lines_.emplace_back(message);
    });
  }
  void TearDown() override {
    // Removed first, so that what the resets below may log is not counted against the test.
    Log::RemoveSink(sink_);
    Clock::ClearOverride();
    // Tests install spawners that capture their local variables by reference, so none may stay
    // behind.
    Browser::SetSpawner({});
    VolumeKeys::Get().Reset();
    Input::Get().Reset();
    AdService::Get().Reset();
    AdService::Get().SetTimeSource({});
    AnalyticsService::Get().Reset();
    Application::ClearQuitRequest();
    World::Get().Reset();
    // A throw inside a world callback is only logged and would otherwise go unnoticed, so each
    // test of this fixture ends with this check.
    EXPECT_TRUE(exceptions_.empty());
  }
  std::vector<std::string> warnings_, exceptions_, lines_;
  int sink_ = 0;
};

// ---- expressions ----

TEST_F(ServicesTest, EvaluatorFollowsPrecedenceAndSigns) {
  struct Case {
    const char* text;
    double value;
  };
  // Equal operators group from the left: 10-4-3 is 3, where grouping from the right would give 9.
  // The remainder takes the sign of the left operand, so -7%3 is -1 and 7%-3 is 1. Division is not
  // cut to whole numbers: 6/4 is 1.5.
  const Case cases[] = {
      {"2*3", 6},   {"1+2*3", 7}, {"(1+2)*3", 9}, {"10-4-3", 3},      {"8/4/2", 1},   {"-5", -5},
      {"+5", 5},    {"--5", 5},   {"-2*3", -6},   {"2*-3", -6},       {"-(1+2)", -3}, {"7%3", 1},
      {"-7%3", -1}, {"7%-3", 1},  {"5.5%2", 1.5}, {"0.5+0.25", 0.75}, {".5+5.", 5.5}, {" 2 * ( 3 + 4 ) ", 14},
      {"1/3*3", 1}, {"6/4", 1.5},
  };
  for (const Case& c : cases) {
    Result<double> r = ExpressionEvaluator::Evaluate(c.text);
    // ASSERT leaves the test here, so Value() below is not read from a failed result.
    ASSERT_TRUE(r) << c.text << ": " << r.ErrorMessage();
    EXPECT_DOUBLE_EQ(r.Value(), c.value) << c.text;
  }
}

TEST_F(ServicesTest, EvaluatorRefusesWhatIsNoExpression) {
  // One bracket deeper than the cap and otherwise well formed, so depth alone is the reason to
  // refuse it.
  std::string deep = std::string(ExpressionEvaluator::kMaxDepth + 1, '(') + "1" +
                     std::string(ExpressionEvaluator::kMaxDepth + 1, ')');
  // Signs may be stacked, as "--5" shows, so a long run of them has to count towards the depth cap
  // as well.
  std::string manyMinus = std::string(ExpressionEvaluator::kMaxDepth + 1, '-') + "1";
  // Each factor, 1 followed by 200 zeros, fits a double, but the product of about 1e400 does not.
  // An infinite result must be refused, not returned.
  std::string overflow = "1" + std::string(200, '0') + "*1" + std::string(200, '0');
  // One character longer than kMaxLength.
  std::string tooLong = "1" + std::string(ExpressionEvaluator::kMaxLength, '+');
  // Exponents, hexadecimal and the words inf and nan are refused although the C library's number
  // parsing takes them. The last entry gives its length explicitly, because a plain literal would
  // end at the zero byte and become the valid text "1".
  const std::string cases[] = {"",
                               "abc",
                               "1+",
                               "2 3",
                               "1/0",
                               "1%0",
                               "(1+2",
                               "1+2)",
                               "1e5",
                               "inf",
                               "nan",
                               "1,5",
                               "1..2",
                               "2^3",
                               ".",
                               "0x10",
                               deep,
                               manyMinus,
                               overflow,
                               tooLong,
                               "1/(1-1)",
                               "5 % (2-2)",
                               std::string("1\0", 2)};
  for (const std::string& text : cases) {
    Result<double> r = ExpressionEvaluator::Evaluate(text);
    // The value is read for the message only if the evaluation succeeded against expectation.
    EXPECT_FALSE(r) << "'" << text << "' gave " << (r ? r.Value() : 0);
    if (!r) {
      EXPECT_FALSE(r.ErrorMessage().empty());
    }
  }
  // Just within the cap still evaluates.
  std::string atCap = std::string(ExpressionEvaluator::kMaxDepth - 1, '(') + "1" +
                      std::string(ExpressionEvaluator::kMaxDepth - 1, ')');
  EXPECT_TRUE(ExpressionEvaluator::Evaluate(atCap));
}

// ---- clock and system ----

TEST_F(ServicesTest, ClockOverrideMakesAnyDayTheFirstOfApril) {
  // Month, day, hour, minute and second all have one digit, so the expected texts also check the
  // padding with zeros.
  ASSERT_TRUE(Clock::SetOverride({2026, 4, 1, 8, 4, 5}));
  EXPECT_EQ(Clock::Today(), (LocalDate{2026, 4, 1}));
  EXPECT_EQ(Clock::NowText(), "2026-04-01_08-04-05");
  EXPECT_EQ(Clock::NowText("%d.%m"), "01.04");
  EXPECT_EQ(Clock::NowText(""), "2026-04-01_08-04-05");
  // An empty format and one with too long a result both fall back to the default format instead of
  // giving an empty or cut text.
  EXPECT_EQ(Clock::NowText(std::string(200, 'x')), "2026-04-01_08-04-05") << "too long";

  // No such moments: the clock stays on 1 April.
  for (LocalDateTime bad : {LocalDateTime{2026, 2, 29}, LocalDateTime{2026, 13, 1}, LocalDateTime{2026, 4, 0},
                            LocalDateTime{2026, 4, 1, 24}, LocalDateTime{2026, 4, 1, 0, -1}})
    EXPECT_FALSE(Clock::SetOverride(bad));
  // 2024 is divisible by 4 and 2026 is not, so the same 29 February is taken here and refused
  // above.
  EXPECT_TRUE(Clock::SetOverride({2024, 2, 29}));  // a leap day is real
  Clock::ClearOverride();
  // The real clock runs again, so only loose checks are possible: a plausible year and the fixed
  // width of 19 characters.
  LocalDate today = Clock::Today();
  EXPECT_GE(today.year, 2024);
  EXPECT_EQ(Clock::NowText().size(), std::string("2026-12-29_08-44-25").size());
}

TEST_F(ServicesTest, SystemDescribesLinuxOnADesktop) {
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(SystemInfo::OperatingSystemText().rfind("Linux", 0), 0u);
  EXPECT_EQ(SystemInfo::CurrentPlatform(), Platform::Linux);
  EXPECT_FALSE(SystemInfo::IsPhone());
}

TEST_F(ServicesTest, QuitIsOneRequestUntilCleared) {
  int raised = 0;
  // The handler refers to a local variable, while the event outlives the test. TearDown only
  // clears the request, so the test has to clear the event itself at its end.
  Application::OnQuitRequested().Subscribe([&] { raised++; });
  EXPECT_FALSE(Application::QuitRequested());
  Application::Quit();
  // The second call finds the request already set and must not raise the event again.
  Application::Quit();
  EXPECT_TRUE(Application::QuitRequested());
  EXPECT_EQ(raised, 1);
  Application::ClearQuitRequest();
  EXPECT_FALSE(Application::QuitRequested());
  Application::OnQuitRequested().Clear();
}

// ---- browser ----

TEST_F(ServicesTest, BrowserOpensOnlyPlainWebAddressesAndNeverLogsThem) {
  std::vector<std::vector<std::string>> spawned;
  // Stands in for starting a process: it records the argument list and reports success, so nothing
  // is launched.
  Browser::SetSpawner([&](const std::vector<std::string>& argv) {
    spawned.push_back(argv);
    return true;
  });
  // The accepted forms include an upper-case scheme, a port, a query, a fragment and a complete
  // percent escape.
  const char* good[] = {"https://example.org/privacy", "http://example.org",
                        "HTTPS://a-b.example:8080/p?x=1#top", "https://example.org/a%20b"};
  for (const char* url : good) EXPECT_TRUE(Browser::Open(url)) << url;
  // ASSERT, because spawned[0] is read next and needs at least one entry.
  ASSERT_EQ(spawned.size(), std::size(good));
  EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", "https://example.org/privacy"}));

  spawned.clear();
  warnings_.clear();
  // Covers other schemes, a missing host, a user part, characters with a meaning to a shell,
  // spaces and line breaks, a cut percent escape, an empty host label, a port out of range and
  // bytes beyond ASCII. The ampersand is refused too, although web addresses may contain it.
  const char* bad[] = {"file:///etc/passwd",
                       "javascript:alert(1)",
                       "ftp://example.org",
                       "example.org",
                       "https://",
                       "https://user@example.org/",
                       "https://example.org/$(reboot)",
                       "https://example.org/;rm",
                       "https://example.org/`id`",
                       "https://example.org/a b",
                       "https://example.org/'q'",
                       "https://example.org/a&b",
                       "https://example.org/a|b",
                       "https://example.org/%2",
                       "https://ex..ample.org",
                       "https://example.org:99999999/",
                       "https://example.org/\xc3\xa9",
                       "-https://example.org",
                       "https://example.org/a\nb"};
  for (const char* url : bad) EXPECT_FALSE(Browser::Open(url)) << url;
  EXPECT_TRUE(spawned.empty()) << "nothing runs for a refused address";
  // One warning for each refusal, no more and no fewer.
  EXPECT_EQ(warnings_.size(), std::size(bad));

  warnings_.clear();
  EXPECT_FALSE(Browser::Open(""));
  EXPECT_TRUE(warnings_.empty()) << "an empty address is silent";
  // lines_ has been filling since SetUp, so this covers the accepted addresses as well as the
  // refused ones.
  for (const std::string& line : lines_) EXPECT_EQ(line.find("example.org"), std::string::npos) << line;

  // An address that passes the checks must still give false when the program cannot be started.
  Browser::SetSpawner([](const std::vector<std::string>&) { return false; });
  EXPECT_FALSE(Browser::Open("https://example.org"));
}

TEST_F(ServicesTest, BrowserRunsXdgOpenFromThePathWithTheAddressAsOneArgument) {
  // The process id keeps test runs at the same time out of each other's folder.
  fs::path folder = fs::temp_directory_path() / fmt::format("kb-browser-{}", getpid());
  fs::create_directories(folder);
  fs::path script = folder / "xdg-open";
  fs::path out = folder / "argument";
  {
    // The inner block closes the file before the script is used, so its text is fully written and
    // no open writer keeps the system from running it.
    std::ofstream file(script);
    // The script writes its argument count and first argument to a side file and then renames it.
    // The loop below waits for the final name, so it cannot catch a half-written file.
    file << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out.string() << ".tmp' && mv '" << out.string()
         << ".tmp' '" << out.string() << "'\n";
  }
  // Includes the execute permission, without which the script could not be started.
  fs::permissions(script, fs::perms::owner_all);
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  // Put in front, so the lookup finds this script before an installed xdg-open. The old entries
  // stay, because the script itself needs mv.
  setenv("PATH", (folder.string() + ":" + oldPath).c_str(), 1);
  EXPECT_TRUE(Browser::Open("https://example.org/p?a=1#x"));
  setenv("PATH", oldPath.c_str(), 1);
  // Open returns without waiting for the script to finish, so this polls for up to 200 times 10
  // ms, about two seconds.
  for (int i = 0; i < 200 && !fs::exists(out); i++) usleep(10000);
  auto text = ReadFileText(out.string(), 1024);
  // The leading 1 shows that the address arrived as a single argument, with nothing split off at
  // the question mark or the hash.
  EXPECT_TRUE(text && text.Value() == "1|https://example.org/p?a=1#x") << (text ? text.Value() : "not run");
  fs::remove_all(folder);
}

// ---- volume keys ----

struct VolumeListener : Component {
  std::vector<std::string> keys;
  static void DeclareMessages(Messages<VolumeListener>& m) {
    m.On(std::string(VolumeKeys::kMessage), &VolumeListener::OnKey);
  }
  void OnKey(std::string text) { keys.push_back(std::move(text)); }
};

TEST_F(ServicesTest, VolumeKeysReachRegisteredListenersByNameAndMoveTheLevel) {
  VolumeKeys& volume = VolumeKeys::Get();
  Ref<SceneObject> object = World::Get().Create("VolumeButtons");
  VolumeListener& listener = object->Add<VolumeListener>();
  Ref<SceneObject> other = World::Get().Create("Other");
  VolumeListener& unregistered = other->Add<VolumeListener>();
  volume.Register("VolumeButtons");
  // Registering a name twice must not make it a double entry, or each press would arrive twice.
  volume.Register("VolumeButtons");
  EXPECT_EQ(volume.Listeners().size(), 1u);

  volume.Press(1);
  volume.Press(-1);
  volume.Press(0);
  // The press direction travels as text, so the handler takes a string and not a number.
  EXPECT_EQ(listener.keys, (std::vector<std::string>{"1", "-1", "0"}));
  EXPECT_TRUE(unregistered.keys.empty());

  // More presses than there are levels: the level has to stop at kMaxLevel, and below at 0.
  for (int i = 0; i < 20; i++) volume.Press(1);
  EXPECT_EQ(volume.SystemVolumeLevel(), VolumeKeys::kMaxLevel);
  for (int i = 0; i < 20; i++) volume.Press(-1);
  EXPECT_EQ(volume.SystemVolumeLevel(), 0);

  warnings_.clear();
  volume.Press(2);
  EXPECT_EQ(warnings_.size(), 1u);
  // 3 presses at the start plus 20 up and 20 down make 43, so presses at either end of the range
  // are still delivered.
  EXPECT_EQ(listener.keys.size(), 43u) << "a refused press reaches nobody";

  volume.Unregister("VolumeButtons");
  volume.Press(1);
  EXPECT_EQ(listener.keys.size(), 43u);

  // Page Up and Page Down reach the listener through Input within the frame.
  volume.Register("VolumeButtons");
  Input::Get().InjectKey(Key::PageDown, true);
  World::Get().Frame(1.0f / 60);
  // Releasing one key and pressing the other fall into the same frame, and only the press may
  // produce a message.
  Input::Get().InjectKey(Key::PageDown, false);
  Input::Get().InjectKey(Key::PageUp, true);
  World::Get().Frame(1.0f / 60);
  // Compares just the last two entries; a message for the release would stand among them and break
  // the match.
  EXPECT_EQ(std::vector<std::string>(listener.keys.end() - 2, listener.keys.end()),
            (std::vector<std::string>{"-1", "1"}));
  volume.Unregister("VolumeButtons");

  // A registered name with no active object is reported, not a crash.
  volume.Register("Gone");
  warnings_.clear();
  volume.Press(1);
  EXPECT_EQ(warnings_.size(), 1u);
}

// ---- ads ----

class AdsTest : public ServicesTest {
 protected:
  // Runs the base setup first, then writes each ad event to the journal as one line, so a single
  // comparison checks order, unit and reason together.
  void SetUp() override {
    ServicesTest::SetUp();
    AdService& ads = AdService::Get();
    ads.SetTimeSource([this] { return now_; });
    ads.OnLoaded.Subscribe([this](const std::string& unit) { journal_.push_back("loaded " + unit); });
    ads.OnLoadFailed.Subscribe([this](const std::string& unit, const std::string& why) {
      journal_.push_back("load failed " + unit + ": " + why);
    });
    ads.OnDisplayed.Subscribe([this](const std::string& unit) { journal_.push_back("displayed " + unit); });
    ads.OnDisplayFailed.Subscribe([this](const std::string& unit, const std::string& why) {
      journal_.push_back("display failed " + unit + ": " + why);
    });
    ads.OnDismissed.Subscribe([this](const std::string& unit) { journal_.push_back("dismissed " + unit); });
  }
  void TearDown() override {
    AdService& ads = AdService::Get();
    // These three share one event type and fit in one list; the two failure events carry a reason
    // as well and are cleared separately. All handlers capture this, so they must go before the
    // fixture does.
    for (auto* e : {&ads.OnLoaded, &ads.OnDisplayed, &ads.OnDismissed}) e->Clear();
    ads.OnLoadFailed.Clear();
    ads.OnDisplayFailed.Clear();
    ServicesTest::TearDown();
  }
  // Runs world frames of 1/60 s of simulated real time for `seconds`.
  void Advance(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      // The time source moves before the frame, so the services updated in that frame already see
      // the new time.
      now_ += 1.0 / 60;
      World::Get().Frame(1.0f / 60);
    }
  }
  // A made-up time that moves only in Advance, so loading and showing take no real waiting.
  double now_ = 1000;
  std::vector<std::string> journal_;
};

TEST_F(AdsTest, WithoutAKeyNoAdIsEverReady) {
  AdService& ads = AdService::Get();
  ads.Initialize({.key = "", .userId = "USER_ID"});
  ads.LoadInterstitial("unit");
  EXPECT_TRUE(journal_.empty()) << "callbacks wait for the next update";
  Advance(10);
  EXPECT_FALSE(ads.IsInterstitialReady("unit"));
  ads.ShowInterstitial("unit");
  Advance(0.1);
  // Both requests fail with the same reason, each through its own event, and in the order in which
  // they were made.
  EXPECT_EQ(journal_, (std::vector<std::string>{"load failed unit: no ad key configured",
                                                "display failed unit: no ad key configured"}));
  EXPECT_FALSE(ads.IsShowing());
}

TEST_F(AdsTest, WithAKeyAnAdLoadsAfterTheDelayShowsOnceThenDismisses) {
  AdService& ads = AdService::Get();
  // This request fails for good; it is not kept and retried after Initialize, so the unit has to
  // be requested again.
  ads.LoadInterstitial("unit");  // before initialising
  ads.Initialize({.key = "test_key", .userId = "USER_ID"});
  ads.LoadInterstitial("unit");
  ads.LoadInterstitial("unit");  // one load is under way: ignored
  Advance(AdService::kLoadSeconds - 0.1);
  EXPECT_FALSE(ads.IsInterstitialReady("unit"));
  World::Get().time.timeScale = 0;  // a paused world still loads: real time
  // Brings the total to 0.1 s past kLoadSeconds, after the check at 0.1 s before it.
  Advance(0.2);
  EXPECT_TRUE(ads.IsInterstitialReady("unit"));
  EXPECT_FALSE(ads.IsInterstitialReady("other"));

  ads.ShowInterstitial("unit");
  // The second call fails with an event of its own and must not disturb the ad already on screen.
  ads.ShowInterstitial("unit");
  EXPECT_TRUE(ads.IsShowing());
  EXPECT_FALSE(ads.IsInterstitialReady("unit")) << "an ad shows once";
  Advance(AdService::kShowSeconds / 2);
  // Time moves in steps of 1/60 s, so half the show time is met only to within a frame; hence the
  // tolerance.
  EXPECT_NEAR(ads.ShowProgress(), 0.5f, 0.02f);
  Advance(AdService::kShowSeconds / 2 + 0.1);
  EXPECT_FALSE(ads.IsShowing());
  // The three requests for the same unit lead to a single "loaded" line, because repeats during a
  // running load are ignored without an event.
  EXPECT_EQ(journal_,
            (std::vector<std::string>{"load failed unit: not initialised", "loaded unit", "displayed unit",
                                      "display failed unit: another ad is on screen", "dismissed unit"}));
  // A failed load may ask again from its handler without looping inside one update.
  journal_.clear();
  ads.OnLoadFailed.Subscribe(
      [&](const std::string& unit, const std::string&) { ads.LoadInterstitial(unit); });
  ads.LoadInterstitial("");
  ads.Update();
  // The handler asks again during the update. That new failure has to wait for the next update;
  // handled in the same one, it would call the handler again without end.
  EXPECT_EQ(journal_.size(), 1u);
}

// ---- analytics ----

TEST_F(ServicesTest, AnalyticsRecordsInOrderInMemoryAndAsJsonLines) {
  fs::path folder = fs::temp_directory_path() / fmt::format("kb-analytics-{}", getpid());
  fs::create_directories(folder);
  std::string path = (folder / AnalyticsService::kFileName).string();
  AnalyticsService& analytics = AnalyticsService::Get();
  analytics.Reset();  // events of earlier suites in this process
  analytics.SetFilePath(path);
  // A fixed time makes the written lines fully predictable, so the whole file can be compared as
  // text.
  ASSERT_TRUE(Clock::SetOverride({2026, 12, 29, 8, 44, 25}));

  analytics.TrackerEvent("LevelStart", {{"Park", "true"}});
  analytics.ProgressionEvent(ProgressionStatus::Start, "Park");
  analytics.DesignEvent("ContextMenu", {{"Delete", "null"}, {"quote\"d", "a\\b"}});
  // 9 is outside the named values. The event must still be recorded, with its status turned into
  // Undefined.
  analytics.ProgressionEvent(static_cast<ProgressionStatus>(9), "Park");

  const auto& recent = analytics.Recent();
  ASSERT_EQ(recent.size(), 4u);
  EXPECT_EQ(recent[0].kind, AnalyticsRecord::Kind::Tracker);
  EXPECT_EQ(recent[1].kind, AnalyticsRecord::Kind::Progression);
  EXPECT_EQ(recent[2].params[1].second, "a\\b");
  EXPECT_EQ(recent[3].status, ProgressionStatus::Undefined);
  // Sequence numbers start at 1 after Reset and rise by one across all kinds of event, so the
  // order can be read from the records alone.
  for (size_t i = 0; i < recent.size(); i++) EXPECT_EQ(recent[i].sequence, i + 1);

  auto text = ReadFileText(path, 1 << 20);
  ASSERT_TRUE(text);
  // One JSON object per line, each ended by a newline. Quotes and backslashes in keys and values
  // are escaped in the file, while the records in memory keep the plain text.
  EXPECT_EQ(text.Value(),
            "{\"seq\":1,\"time\":\"2026-12-29T08:44:25\",\"service\":\"tracker\",\"event\":\"LevelStart\","
            "\"params\":{\"Park\":\"true\"}}\n"
            "{\"seq\":2,\"time\":\"2026-12-29T08:44:25\",\"service\":\"design\",\"kind\":\"progression\","
            "\"status\":\"Start\",\"level\":\"Park\"}\n"
            "{\"seq\":3,\"time\":\"2026-12-29T08:44:25\",\"service\":\"design\",\"event\":\"ContextMenu\","
            "\"params\":{\"Delete\":\"null\",\"quote\\\"d\":\"a\\\\b\"}}\n"
            "{\"seq\":4,\"time\":\"2026-12-29T08:44:25\",\"service\":\"design\",\"kind\":\"progression\","
            "\"status\":\"Undefined\",\"level\":\"Park\"}\n");

  // The ring keeps the latest; over-long texts are cut and ill-formed UTF-8 repaired.
  for (size_t i = 0; i < AnalyticsService::kRingCapacity; i++) analytics.TrackerEvent(fmt::format("e{}", i));
  EXPECT_EQ(analytics.Recent().size(), AnalyticsService::kRingCapacity);
  // As many new events as the ring holds push out the four from before, so the oldest left is the
  // first of this loop.
  EXPECT_EQ(analytics.Recent().front().name, "e0");
  warnings_.clear();
  analytics.TrackerEvent(std::string(1000, 'x') + "\xff");
  // The text is cut to the limit in bytes and still recorded, with one warning.
  EXPECT_EQ(analytics.Recent().back().name.size(), AnalyticsService::kMaxTextBytes);
  EXPECT_EQ(warnings_.size(), 1u);
  analytics.TrackerEvent("bad\xff");
  // The byte 0xff cannot occur in UTF-8. It becomes the replacement character U+FFFD, which takes
  // three bytes.
  EXPECT_EQ(analytics.Recent().back().name, "bad\xef\xbf\xbd");

  // A folder that cannot take the file keeps events in memory, with one warning.
  analytics.SetFilePath((folder / "missing" / "a.jsonl").string());
  warnings_.clear();
  analytics.TrackerEvent("one");
  analytics.TrackerEvent("two");
  // The second event meets the same bad path but adds no warning, so a lasting file error does not
  // flood the log.
  EXPECT_EQ(warnings_.size(), 1u);
  EXPECT_EQ(analytics.Recent().back().name, "two");
  fs::remove_all(folder);
}

}  // namespace
}  // namespace kb
