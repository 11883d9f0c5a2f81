/*
 * Drives the debug console with volume-key presses, injected touches and log calls, then checks
 * its flags, its on-screen text and the file it writes. The fixture puts the console and a
 * VolumeButtons component on one object and subscribes one to the other, so a press travels from
 * VolumeKeys through the buttons to HandleVolumeButton. Keys, input, world and log are shared by
 * the whole process, so the fixture resets the keys before and after a test and the input after
 * it. Presses and touches are followed by a frame before their outcome is read, while log messages
 * are checked at once.
 */
#include "shell/console_to_gui.h"

#include <gtest/gtest.h>

#include "content/kit/ui_kit.h"
#include "core/global_setting.h"
#include "core/ui/messages.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/services/volume_keys.h"
#include "platform/storage/file.h"
#include "platform/ui/text.h"
#include "shell/volume_buttons.h"
#include "shell_fixture.h"

namespace kb {
namespace {

using Key = VolumeButtonsEventType;

class ConsoleToGuiTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    VolumeKeys::Get().Reset();
    console = MakeConsole();
  }
  void TearDown() override {
    VolumeKeys::Get().Reset();
    // The two-finger test ends with both touches still down; without this reset they would carry
    // over into the next test.
    Input::Get().Reset();
    ShellTest::TearDown();
  }
  // Static and separate from SetUp so that a test can replace the console with a second one. The
  // frame at the end gives the new components one update before the caller uses them.
  static Ref<ConsoleToGUI> MakeConsole() {
    Ref<SceneObject> holder = World::Get().Create("Debug console");
    Ref<ConsoleToGUI> made = holder->Add<ConsoleToGUI>();
    VolumeButtons& keys = holder->Add<VolumeButtons>();
    keys.OnVolumeButtonEvent.Subscribe(made,
                                       [made](Key key, VolumeButtons*) { made->HandleVolumeButton(key); });
    World::Get().Frame(1.0f / 60);
    return made;
  }
  void Press(std::initializer_list<Key> keys) {
    // Each press costs one frame of 1/60 s, so eight of them use about 0.13 s of the window.
    for (Key key : keys) {
      VolumeKeys::Get().Press(int(key));  // the bridge's road, by object name
      World::Get().Frame(1.0f / 60);
    }
  }
  // Starts with an up press, the only one that can open a window: a count of 3 gives up, down, up.
  static std::vector<Key> Alternating(int count) {
    std::vector<Key> keys;
    for (int i = 0; i < count; i++) keys.push_back(i % 2 == 0 ? Key::VolumeUp : Key::VolumeDown);
    return keys;
  }
  void Press(const std::vector<Key>& keys) {
    // The braces choose the initializer_list overload, so this does not call itself.
    for (Key key : keys) Press({key});
  }
  static std::vector<std::string> LogFiles() {
    auto names = ListFiles((DataDir() / ConsoleToGUI::kLogFolder).string(), ".txt");
    // A listing that fails, for instance because the folder does not exist, counts as no files.
    return names ? names.Value() : std::vector<std::string>{};
  }
  static std::string FileText(const ConsoleToGUI& c) { return ReadText(c.filename); }

  Ref<ConsoleToGUI> console;
};

// The console flips at the end of a 15 s window with at least eight alternating presses.
TEST_F(ConsoleToGuiTest, EightAlternatingPressesFlipTheConsoleWhenTheWindowEnds) {
  Press(Alternating(7));
  RunFor(ConsoleToGUI::kWindowSeconds + 0.2);
  EXPECT_FALSE(console->doShow) << "seven are not enough";
  EXPECT_EQ(console->flag, 0);

  Press(Alternating(8));
  EXPECT_FALSE(console->doShow) << "not at the eighth press";
  // The frames of the eight presses have already run, so one more full window is enough to pass
  // its end.
  RunFor(ConsoleToGUI::kWindowSeconds);
  EXPECT_TRUE(console->doShow);

  Press(Alternating(8));
  RunFor(ConsoleToGUI::kWindowSeconds + 0.2);
  EXPECT_FALSE(console->doShow) << "another such window closes it";
}

TEST_F(ConsoleToGuiTest, PressesOutOfTurnAreIgnored) {
  Press({Key::VolumeDown, Key::VolumeMute});
  EXPECT_EQ(console->flag, 0);
  // One more frame gives a window the chance to open before the test asserts that none did.
  World::Get().Frame(1.0f / 60);
  EXPECT_FALSE(console->isRoutineStarted) << "a down press first starts no window";

  // Only a press that differs from the last counted one adds to the flag: up makes 1, the second
  // up is skipped, down makes 2, the second down is skipped.
  Press({Key::VolumeUp, Key::VolumeUp, Key::VolumeDown, Key::VolumeDown});
  EXPECT_EQ(console->flag, 2);
  EXPECT_TRUE(console->isRoutineStarted);
}

TEST_F(ConsoleToGuiTest, TwoFingersCloseTheConsoleAtOnce) {
  console->doShow = true;
  Input::Get().InjectTouch(0, Input::Injected::Down, {100, 100});
  World::Get().Frame(1.0f / 60);
  EXPECT_TRUE(console->doShow) << "one finger plays on";
  // Finger 0 was never lifted, so this makes two at once.
  Input::Get().InjectTouch(1, Input::Injected::Down, {300, 100});
  World::Get().Frame(1.0f / 60);
  EXPECT_FALSE(console->doShow);
}

// Each message is one line of the file, line breaks and all; the screen keeps the newest 700
// characters; the engine's complaint about the console itself is dropped.
TEST_F(ConsoleToGuiTest, MessagesBecomeOneLineEachInTheFileAndTheNewest700OnScreen) {
  Log::Info("No map");
  Log::Warning("Crate.vepmod is corrupted! line one\nline two\r\nline three");
  Log::Info(ConsoleToGUI::kIgnoredMessage);
  ASSERT_FALSE(console->filename.empty());
  EXPECT_TRUE(console->filename.starts_with((DataDir() / "YOUR_LOGS" / "log-").string()));
  // Both \n and \r\n turn into the two characters \\n, and a real line break ends each entry.
  EXPECT_EQ(FileText(*console),
            "Log :: No map\n"
            "Warning :: Crate.vepmod is corrupted! line one\\nline two\\nline three\n");
  // On screen the break comes before each entry instead, after a heading that the file lacks.
  EXPECT_EQ(
      console->myLog,
      "*begin log\nLog :: No map\nWarning :: Crate.vepmod is corrupted! line one\\nline two\\nline three");

  const std::string longMessage(1000, 'x');
  Log::Info(longMessage);
  // The 1000 characters alone exceed the limit, so the heading, the older lines and even this
  // entry's own prefix are cut off.
  EXPECT_EQ(console->myLog, std::string(700, 'x'));
}

TEST_F(ConsoleToGuiTest, ANewConsoleWritesANewFile) {
  Log::Info("first scene");
  World::Get().Destroy(console->Object().Self());
  World::Get().Frame(1.0f / 60);
  Ref<ConsoleToGUI> next = MakeConsole();
  Log::Info("second scene");
  ASSERT_EQ(LogFiles().size(), 2u) << "two consoles within one second still get a file each";
  EXPECT_EQ(FileText(*next), "Log :: second scene\n");
  EXPECT_EQ(next->myLog, "*begin log\nLog :: second scene");
}

TEST_F(ConsoleToGuiTest, AFileThatCannotBeWrittenLosesNothingOnScreen) {
  // A plain file now occupies the folder's path before the first message, so no log file can be
  // created below it.
  WriteText(DataDir() / ConsoleToGUI::kLogFolder, "a file where the folder should be");
  Log::Info("still shown");
  EXPECT_EQ(console->myLog, "*begin log\nLog :: still shown");
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(ConsoleToGuiTest, VolumeKeyTextsThatAreNoNumberRaiseNothing) {
  VolumeButtons& keys = *console->Get<VolumeButtons>();
  keys._OnVolumeButtonEvent("up");
  // The text begins with a digit but is still refused as a whole; each of the two bad texts leaves
  // one warning.
  keys._OnVolumeButtonEvent("1x");
  EXPECT_EQ(console->flag, 0);
  EXPECT_EQ(warnings.size(), 2u);

  Ref<SceneObject> lone = World::Get().Create("Lone keys");
  lone->Add<VolumeButtons>()._OnVolumeButtonEvent("1");
  // The fixture's own console is still listening to the log, so it shows the complaint of the
  // unrelated key object.
  EXPECT_NE(console->myLog.find("Log :: No event subscribed!"), std::string::npos);
}

// The on-screen variant: each message rises as "Type: message", on one line, the ignored one not.
TEST_F(ConsoleToGuiTest, ConsoleToUiShowsEachMessageAsARisingText) {
  Ref<SceneObject> loggerObject = World::Get().Create("Logger");
  Logger& logger = loggerObject->Add<Logger>();
  logger.logMessage = ui::Kit(World::Get()).logMessage;
  GlobalSetting::logger = &logger;
  World::Get().Create("On screen")->Add<ConsoleToUI>();
  World::Get().Frame(1.0f / 60);
  Log::Warning("Crate.vepmod is corrupted!\nbad type");
  Log::Info(ConsoleToGUI::kIgnoredMessage);
  std::vector<std::string> shown;
  for (Text* text : loggerObject->GetAllInChildren<Text>()) shown.push_back(text->text);
  // Comparing the whole list also proves that the ignored message created no text.
  EXPECT_EQ(shown, std::vector<std::string>{"Warning: Crate.vepmod is corrupted!\\nbad type"});
}

}  // namespace
}  // namespace kb
