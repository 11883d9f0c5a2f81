// The game's UI kit: animated panels, layout widgets, messages and pop-ups, the confirmation
// window and the button sound, driven frame by frame on the world's clock.
#include "ui_kit_fixture.h"

namespace kb {

// ---- animated panels ----

TEST_F(UiKitTest, SlideTogglesOpenThenClosesFromWhereItStoodOverTheFullDuration) {
  Ref<SceneObject> panel = Ui("Panel");
  auto& slide = panel->Add<UISmoothSlide>();
  slide.rectTransform = panel->Get<RectTransform>();
  // Placed before the first frame, because this is the rest position the panel later closes to.
  slide.rectTransform->anchoredPosition = Vec2(100, 0);
  // An offset from rest, not a place on the canvas: the panel opens towards (100, 300), and its x
  // stays at 100.
  slide.targetPos = Vec2(0, 300);
  Frames(1);
  slide.Toggle();
  Frames(6);  // 0.1 s of 0.3
  float partly = slide.rectTransform->anchoredPosition.y;
  EXPECT_GT(partly, 0);
  EXPECT_LT(partly, 300);
  EXPECT_TRUE(slide.isMoving);
  slide.Toggle();
  // A reversal starts from the position reached so far, so the panel does not jump.
  EXPECT_EQ(slide.start, Vec2(100, partly));
  EXPECT_EQ(slide.target, Vec2(100, 0));
  Frames(9);  // 0.15 s: not yet back, the close takes the full 0.3 s
  EXPECT_GT(slide.rectTransform->anchoredPosition.y, 0);
  // With the 9 frames before, this makes 0.35 s, just past the full duration.
  Frames(12);
  EXPECT_EQ(slide.rectTransform->anchoredPosition, Vec2(100, 0));
  EXPECT_FALSE(slide.isMoving);
}

TEST_F(UiKitTest, SlideIgnoresOpenWhileInactiveAndEverythingWhileHeld) {
  Ref<SceneObject> panel = Ui("Panel");
  auto& slide = panel->Add<UISmoothSlide>();
  slide.rectTransform = panel->Get<RectTransform>();
  slide.targetPos = Vec2(50, 0);
  Ref<SceneObject> animated = World::Get().Create("Animated");
  slide.animator = &animated->Add<Animator>();
  Frames(1);
  panel->SetActive(false);
  // An inactive panel drops the command rather than keeping it for later: the target is still at
  // rest after the panel is active again.
  slide.Open();
  EXPECT_EQ(slide.target, Vec2(0));
  panel->SetActive(true);
  slide.hold = true;
  slide.Toggle();
  slide.Open();
  EXPECT_EQ(slide.target, Vec2(0));
  EXPECT_TRUE(slide.toggle) << "a held panel leaves the controller's parameter alone";
  slide.hold = false;
  // Once released, a toggle takes effect again and flips the flag, which started out true.
  slide.Toggle();
  EXPECT_EQ(slide.target, Vec2(50, 0));
  EXPECT_FALSE(slide.toggle);
}

TEST_F(UiKitTest, PanelsAnimateWhileTimeStandsStillButDelayedCloseWaitsForGameTime) {
  Ref<SceneObject> panel = Ui("Panel");
  auto& slide = panel->Add<UISmoothSlide>();
  slide.rectTransform = panel->Get<RectTransform>();
  slide.targetPos = Vec2(0, 200);
  Frames(1);
  World::Get().time.timeScale = 0;
  slide.Open();
  // Half a second of real time while game time stands still, so the movement must run on the
  // unscaled clock.
  Frames(30);
  EXPECT_EQ(slide.rectTransform->anchoredPosition, Vec2(0, 200));
  // The wait is counted in game time, unlike the movement: it starts to run down when the time
  // scale returns to 1, and the close follows within the next half second.
  slide.DelayedClose(0.1f);
  Frames(30);
  EXPECT_EQ(slide.target, Vec2(0, 200)) << "no game time has passed";
  World::Get().time.timeScale = 1;
  Frames(30);
  EXPECT_EQ(slide.rectTransform->anchoredPosition, Vec2(0));
}

TEST_F(UiKitTest, SlideShowsItsListWhileAwayFromRest) {
  Ref<SceneObject> panel = Ui("Panel");
  Ref<SceneObject> extra = Ui("Extra");
  auto& slide = panel->Add<UISmoothSlide>();
  slide.rectTransform = panel->Get<RectTransform>();
  slide.targetPos = Vec2(10, 0);
  slide.deactivate = true;
  slide.deactivateList = {extra};
  Frames(1);
  // The first frame hides the list, since the panel begins at rest.
  EXPECT_FALSE(extra->ActiveSelf());
  slide.Open();
  // Shown by the call itself, before any frame, so the list is there when the movement begins.
  EXPECT_TRUE(extra->ActiveSelf());
  Frames(30);
  slide.Close();
  Frames(2);
  // Still visible on the way back; it is hidden when the panel arrives, not when the close is
  // ordered.
  EXPECT_TRUE(extra->ActiveSelf());
  Frames(30);
  EXPECT_FALSE(extra->ActiveSelf());
}

TEST_F(UiKitTest, ColourRushesWithTheSquareRootAndFollowsTheHubsDuration) {
  Ref<SceneObject> o = Ui("Swatch");
  Image& image = o->Add<Image>();
  image.color = Color(0, 0, 0, 1);
  auto& smooth = o->Add<UISmoothColor>();
  smooth.targetColor = Color(1, 1, 1, 1);
  GlobalSetting::menuLerpTime = 0.4f;
  Frames(1);
  smooth.Open();
  Frames(6);  // a quarter of 0.4 s: smoothstep 0.15625, its square root 0.395
  EXPECT_NEAR(image.color.r, 0.395f, 0.01f);
  GlobalSetting::menuLerpTime = 0.2f;  // takes effect at once for the running animation
  // 0.1 s has already passed, so 0.1 s more completes the new 0.2 s. With the old duration the
  // animation would be half way, at the square root of 0.5, about 0.71.
  Frames(6);
  EXPECT_FLOAT_EQ(image.color.r, 1);
  smooth.Toggle();
  EXPECT_EQ(smooth.target, Color(0, 0, 0, 1)) << "open: the toggle closes";
}

TEST_F(UiKitTest, SizePanelShowsItsObjectOnlyWhenBothFlagsAreSet) {
  // Runs the same panel with deactivateOnClose on and off while deactivate stays on, so the second
  // round shows that one flag alone hides nothing.
  for (bool onClose : {true, false}) {
    Ref<SceneObject> group = Ui("Group");
    auto& column = group->Add<VerticalLayoutGroup>();
    column.childControlWidth = column.childControlHeight = false;  // the panel sizes itself
    auto& update = group->Add<VerticalLayoutGroupUpdate>();
    Ref<SceneObject> panel = Ui("Panel", group);
    panel->Get<RectTransform>()->sizeDelta = Vec2(100, 40);
    Ref<SceneObject> shown = Ui("Shown");
    auto& open = panel->Add<SmoothOpen>();
    open.rectTransform = panel->Get<RectTransform>();
    open.targetSize = Vec2(0, 200);
    open.deactivatedObject = shown;
    open.deactivate = true;
    open.deactivateOnClose = onClose;
    // Five frames are 0.083 s, so the panel's start size and its layout group have been picked up
    // by now.
    Frames(5);  // arms 0.02 s after it begins
    EXPECT_EQ(open.startSize, Vec2(100, 40));
    EXPECT_EQ(open.layoutGroupUpdate.Get(), &update);
    EXPECT_EQ(shown->ActiveSelf(), !onClose) << "at rest the object hides, when the rule is armed";
    open.Open();
    Frames(1);
    EXPECT_TRUE(shown->ActiveSelf());
    Frames(30);
    // The target size is added to the start size: (100, 40) + (0, 200) = (100, 240).
    EXPECT_EQ(open.rectTransform->sizeDelta, Vec2(100, 240));
    open.Close();
    Frames(30);
    EXPECT_EQ(shown->ActiveSelf(), !onClose);
  }
}

TEST_F(UiKitTest, WipeBandCoversTheCanvasAtTheMidpointAndStartsOutside) {
  Ref<SceneObject> band = Ui("Band");
  auto& wipe = band->Add<GradientMenu>();
  wipe.rectTransform = band->Get<RectTransform>();
  Vec2 canvasSize(1920, 1080);
  // PoseAt takes the progress and the canvas size and moves nothing, so the shape can be checked
  // without playing it.
  GradientMenu::BandPose mid = wipe.PoseAt(0.5f, canvasSize);
  EXPECT_FLOAT_EQ(mid.sizeDelta.x, 1920 + GradientMenu::kOverhang);
  EXPECT_FLOAT_EQ(mid.sizeDelta.y, 1080);
  EXPECT_FLOAT_EQ(mid.anchoredPosition.x, 0);
  EXPECT_FLOAT_EQ(wipe.PoseAt(0.03f, canvasSize).sizeDelta.x, 0) << "fully out for the first 5.7 %";
  wipe.vertical = true;
  EXPECT_FLOAT_EQ(wipe.PoseAt(0.5f, canvasSize).sizeDelta.y, 1080 + GradientMenu::kOverhang);
  // Played: before a command nothing moves; an open passes the middle half way through.
  wipe.vertical = false;
  wipe.lerpTime = 1;
  Frames(2);
  EXPECT_EQ(wipe.canvasRect.Get(), canvas->Get<RectTransform>());
  wipe.Open();
  // 30 frames are half of the 1 s duration, which brings the band close to its middle pose.
  Frames(30);
  EXPECT_NEAR(wipe.rectTransform->sizeDelta.x, canvas->Get<RectTransform>()->sizeDelta.x + 600, 60);
}

// ---- layout widgets ----

TEST_F(UiKitTest, ScrollClampHoldsTheContentBetweenItsFirstAndLastButtonsAndStopsTheGlide) {
  struct Case {
    int children;
    float at, expected;
    bool stopped;
  };
  for (Case c :
       {Case{5, 100, 100, false}, Case{5, 400, 260, true}, Case{5, -50, 0, true}, Case{2, 0, -130, true}}) {
    Ref<SceneObject> view = Ui("View");
    auto& scroll = view->Add<ScrollRect>();
    scroll.decelerationRate = 0.135f;
    Ref<SceneObject> content = Ui("Content", view);
    for (int i = 0; i < c.children; i++) Ui("Button", content);
    auto& clamp = content->Add<ScrollClamp>();
    clamp.scrollRect = &scroll;
    Frames(1);
    // The x of 7 is there to show that the clamp leaves the other axis alone.
    content->Get<RectTransform>()->anchoredPosition = Vec2(7, c.at);
    // Called directly after placing the content, so that nothing else in a frame can move it
    // first.
    clamp.OnFrame();
    EXPECT_FLOAT_EQ(content->Get<RectTransform>()->anchoredPosition.y, c.expected)
        << c.children << " at " << c.at;
    EXPECT_FLOAT_EQ(content->Get<RectTransform>()->anchoredPosition.x, 7);
    // Stopping the glide means setting the deceleration rate to 0. Without it the content would
    // keep pushing against the limit; inside the range the rate is untouched.
    EXPECT_FLOAT_EQ(scroll.decelerationRate, c.stopped ? 0 : 0.135f);
    World::Get().Destroy(view);
  }
}

// Width and height are limited separately: a child of 200 x 800 in a view of 500 x 300 gives 200 x
// 300, and one of 900 x 120 gives 500 x 120.
TEST_F(UiKitTest, SizeFitterTakesItsChildsSizeButNeverMoreThanTheViewport) {
  Ref<SceneObject> viewport = Ui("Viewport");
  viewport->Get<RectTransform>()->sizeDelta = Vec2(500, 300);
  Ref<SceneObject> fitter = Ui("Fitter", viewport);
  Ref<SceneObject> child = Ui("Child", fitter);
  auto& fit = fitter->Add<SizeFitterClamped>();
  fit.viewPort = viewport->Get<RectTransform>();
  child->Get<RectTransform>()->sizeDelta = Vec2(200, 800);
  Frames(2);
  EXPECT_EQ(fitter->Get<RectTransform>()->sizeDelta, Vec2(200, 300));
  // The fitter hangs half its own height down, -300 / 2, which follows the clamped height and not
  // the child's 800.
  EXPECT_FLOAT_EQ(fitter->Get<RectTransform>()->anchoredPosition.y, -150);
  child->Get<RectTransform>()->sizeDelta = Vec2(900, 120);
  Frames(1);
  EXPECT_EQ(fitter->Get<RectTransform>()->sizeDelta, Vec2(500, 120));
}

TEST_F(UiKitTest, UiScaleSettingSetsTheReferenceResolution) {
  Ref<SceneObject> settingsObject = World::Get().Create("Settings");
  GlobalSetting::settings = &settingsObject->Add<SettingsData>();
  auto& scaler = canvas->Add<UIScaler>();
  Frames(2);
  GlobalSetting::settings->UIScale = 50;
  Frames(1);
  EXPECT_EQ(canvas->Get<CanvasScaler>()->referenceResolution, Vec2(1920, 1080));
  GlobalSetting::settings->UIScale = 70;
  Frames(1);
  EXPECT_EQ(canvas->Get<CanvasScaler>()->referenceResolution, Vec2(1600, 900));
  GlobalSetting::settings->UIScale = 400;  // past the default: no canvas at all, so it is kept
  Frames(1);
  EXPECT_EQ(scaler.canvasScaler->referenceResolution, Vec2(1600, 900));
}

TEST_F(UiKitTest, CameraCanvasFollowsTheViewportShape) {
  Camera& cam = *GlobalSetting::mainCamera;
  glm::ivec2 target = cam.TargetSize();
  // A viewport cut to the shape of a 2400 x 1080 screen.
  cam.viewport = Vec4(0, 0, 1, (target.x * 1080.0f / 2400) / target.y);
  Ref<SceneObject> world = CreateCanvas("World canvas", CanvasMode::World).Self();
  auto& follow = world->Add<WorldCanvasToCamera>();
  Frames(2);
  // The height is fixed at 415 and the width follows the viewport's shape: 415 * 2400 / 1080 =
  // 922.2.
  EXPECT_NEAR(follow.rectTransform->sizeDelta.x, 922.2f, 0.5f);
  EXPECT_FLOAT_EQ(follow.rectTransform->sizeDelta.y, 415);
}

TEST_F(UiKitTest, ForcedRebuildZeroesTheSpacingOverThreeFrameEnds) {
  Ref<SceneObject> group = Ui("Group");
  auto& column = group->Add<VerticalLayoutGroup>();
  column.spacing = 40;
  auto& update = group->Add<VerticalLayoutGroupUpdate>();
  Frames(1);
  World::Get().time.timeScale = 0;
  update.UpdateLayout();  // paused: at once, no physics step to wait for
  Frames(1);
  // The rebuild works by changing the spacing, so after one frame the original 40 must already be
  // gone.
  EXPECT_LE(column.spacing, VerticalLayoutGroupUpdate::kSpacingNudge);
}

TEST_F(UiKitTest, ChildrenTakeTheWidthParallaxMovesAgainstItsRootAndParentHeightIsTakenOnce) {
  Ref<SceneObject> list = Ui("List");
  list->Get<RectTransform>()->sizeDelta = Vec2(300, 500);
  Ref<SceneObject> row = Ui("Row", list);
  row->Get<RectTransform>()->sizeDelta = Vec2(80, 40);
  Ref<SceneObject> cell = Ui("Cell", row);
  cell->Get<RectTransform>()->sizeDelta = Vec2(20, 10);
  // Placed on the list, yet it reaches the cell two levels down as well as the row. Heights are
  // left alone.
  list->Add<ChangeChildrenWidth>();

  Ref<SceneObject> root = World::Get().Create("Camera root");
  Ref<SceneObject> layer = Ui("Backdrop");
  auto& parallax = layer->Add<UIParalax>();
  parallax.root = root;
  parallax.paralaxEffect = 0.5f;

  Ref<SceneObject> tall = Ui("Tall", list);
  tall->Get<RectTransform>()->sizeDelta = Vec2(60, 30);
  tall->Add<UseParentScale>();
  Frames(1);
  EXPECT_EQ(row->Get<RectTransform>()->sizeDelta, Vec2(300, 40));
  EXPECT_EQ(cell->Get<RectTransform>()->sizeDelta, Vec2(300, 10));

  // Read after the first frame, so that the layer has already taken its starting place.
  float x0 = layer->Position().x;
  root->SetPosition(Vec3(10, 3, 0));
  Frames(1);
  // The root moved 10 in x and the factor is 0.5, so the layer goes 5 the other way.
  EXPECT_FLOAT_EQ(layer->Position().x, x0 - 5);

  Frames(2);  // 0.01 s of real time later, once
  EXPECT_EQ(tall->Get<RectTransform>()->sizeDelta, Vec2(300, 500)) << "its width was set by the list above";
  // Growing the parent afterwards must change nothing, as the height was copied a single time.
  list->Get<RectTransform>()->sizeDelta = Vec2(300, 700);
  Frames(2);
  EXPECT_FLOAT_EQ(tall->Get<RectTransform>()->sizeDelta.y, 500);
}

// ---- messages and pop-ups ----

class LoggerTest : public UiKitTest {
 protected:
  void SetUp() override {
    UiKitTest::SetUp();
    Ref<SceneObject> message = World::Get().CreateDormant("Message");
    message->Add<RectTransform>().sizeDelta = Vec2(600, 80);
    message->Add<Text>();
    message->Add<LogMessage>();
    Ref<SceneObject> o = Ui("Logger");
    logger = &o->Add<Logger>();
    logger->logMessage = World::Get().MakeTemplate(message);
    // The logger has to start before a test logs to it.
    Frames(1);
  }
  // The heights come in child order, oldest message first. Messages already marked for removal are
  // left out, as they stay among the children until the world clears them.
  std::vector<float> Heights() const {
    std::vector<float> ys;
    for (const Ref<SceneObject>& child : logger->Object().Children())
      if (child && !child->IsDestroyPending()) ys.push_back(child->Get<RectTransform>()->anchoredPosition.y);
    return ys;
  }
  Ref<Logger> logger;
};

TEST_F(LoggerTest, MessagesOfOneFrameStackAndEachNewOneLiftsTheOlders) {
  logger->Log("one");
  logger->Log("two");
  logger->Log("three");
  // Slots 195, 340, 485; each older one lifted by the 80 of each newer one.
  EXPECT_EQ(Heights(), (std::vector<float>{195 + 160, 340 + 80, 485}));
  EXPECT_EQ(logger->Object().Child(0).Get<Text>()->text, "one");
  // Half the message's width of 600, to the left.
  EXPECT_FLOAT_EQ(logger->Object().Child(0).Get<RectTransform>()->anchoredPosition.x, -300);
  Frames(1);
  logger->Log("later");
  std::vector<float> ys = Heights();
  ASSERT_EQ(ys.size(), 4u);
  EXPECT_FLOAT_EQ(ys[3], 195) << "a later frame starts again at the first slot";
  // The message had reached 485 and is lifted by another 80. The check is a lower bound, because
  // messages also rise by themselves as time passes.
  EXPECT_GT(ys[2], 485 + 80 - 1e-3f);
}

TEST_F(LoggerTest, MessagesFadeOnRealTimeAndAHalfTransparentOneLivesHalfAsLong) {
  World::Get().time.timeScale = 0;
  logger->Log("opaque");
  logger->Log("half");
  // Looks a message up by its text and gives an empty reference when there is none.
  auto byText = [this](const char* text) {
    for (const Ref<SceneObject>& child : logger->Object().Children())
      if (child->Get<Text>()->text == text) return child;
    return Ref<SceneObject>();
  };
  Ref<SceneObject> opaque = byText("opaque"), half = byText("half");
  // The remaining life follows from the alpha, so half the alpha means half the steps until the
  // message goes.
  half->Get<Text>()->color.a = 0.5f;
  float y0 = opaque->Position().y;
  Frames(60);
  EXPECT_GT(opaque->Position().y, y0 + 10) << "it rises while the world is paused";
  // 100 steps of at least 0.02 s for the half one, 200 for the opaque one.
  int halfFrames = 60, opaqueFrames = 60;
  // The reference turns false once the message is destroyed. The limit of 1000 keeps a message
  // that never goes from hanging the test. Counting starts at 60 for the frames already run.
  for (; half && halfFrames < 1000; halfFrames++) Frames(1);
  for (opaqueFrames = halfFrames; opaque && opaqueFrames < 1000; opaqueFrames++) Frames(1);
  EXPECT_GE(halfFrames * kFrame, 2 - 0.05f);
  EXPECT_NEAR(float(opaqueFrames) / halfFrames, 2, 0.05f)
      << halfFrames << " and " << opaqueFrames << " frames";
  EXPECT_TRUE(logger->OnLog.Empty()) << "a removed message stops listening";
}

TEST_F(UiKitTest, NoticeShowsTheTextAndClosesFourSecondsAfterEachCall) {
  Ref<SceneObject> panel = Ui("Notice");
  auto& slide = panel->Add<UISmoothSlide>();
  slide.rectTransform = panel->Get<RectTransform>();
  slide.targetPos = Vec2(0, -120);
  Ref<SceneObject> label = Ui("Text", panel);
  Text& text = label->Add<Text>();
  text.color = Color(1, 1, 1, 1);
  auto& notice = panel->Add<ShowDebugText>();
  notice.textLabel = &text;
  Frames(1);
  // With game time stopped, the notice can close only if its timer runs on real time.
  World::Get().time.timeScale = 0;
  notice.Log("first");
  CoreTest::RunFor(2);
  // Two seconds in, this replaces the text but does not restart the first call's timer, so the
  // panel closes at 4 s although the second text has then stood for just 2 s.
  notice.Log("second", Color(1, 0, 0, 1));
  EXPECT_EQ(text.text, "second");
  EXPECT_EQ(text.color, Color(1, 0, 0, 1));
  CoreTest::RunFor(2.5);  // 4.5 s after the first: its timer closed the panel
  EXPECT_EQ(slide.target, Vec2(0));
  notice.Log("third");
  EXPECT_EQ(text.color, Color(1, 1, 1, 1)) << "the default colour again";
}

TEST_F(UiKitTest, TutorialScalesInAndOutWithOneClickAndRemovesItself) {
  Ref<SceneObject> pop = Ui("Tip");
  auto& tip = pop->Add<Tutorial>();
  Frames(1);
  EXPECT_EQ(pop->LocalScale(), Vec3(0)) << "it starts from nothing";
  Frames(6);
  float partly = pop->LocalScale().x;
  EXPECT_GT(partly, 0);
  EXPECT_LT(partly, 1);
  int before = Voices();
  tip.Close();
  tip.Close();
  EXPECT_EQ(Voices(), before + 1) << "a second close plays no second click";
  // Closing starts from the scale reached, as a tip closed while opening would otherwise jump to
  // full size.
  EXPECT_FLOAT_EQ(tip.startScale.x, partly);
  Frames(25);
  EXPECT_FALSE(pop);
}

TEST_F(UiKitTest, ANewTipClosesTheOneStillOpenBesideIt) {
  Ref<SceneObject> first = Ui("First tip");
  Tutorial& older = first->Add<Tutorial>();
  // Half a second lets the first tip finish opening, and the check below makes sure it is not
  // closing by itself.
  Frames(30);
  ASSERT_FALSE(older.isClosing);
  // Created under the same canvas, so the two tips are siblings; this is how the newer one finds
  // the older.
  Ref<SceneObject> second = Ui("Second tip");
  Tutorial& newer = second->Add<Tutorial>();
  Frames(30);
  EXPECT_FALSE(first) << "the older tip went";
  ASSERT_TRUE(second);
  EXPECT_FALSE(newer.isClosing);
}

// ---- confirmation window ----

class ConfirmationTest : public UiKitTest {
 protected:
  void SetUp() override {
    UiKitTest::SetUp();
    Ui("Screen");  // the canvas's first child, where windows go by default
    Ref<SceneObject> window = World::Get().CreateDormant("Window");
    window->Add<RectTransform>();
    auto& links = window->Add<ConfirmationWindowLinks>();
    // Yes must be made before No: Click addresses the buttons by child index, 0 for Yes and 1 for
    // No.
    Ref<SceneObject> yes = World::Get().Create("Yes", window);
    Ref<SceneObject> no = World::Get().Create("No", window);
    yes->Add<RectTransform>();
    no->Add<RectTransform>();
    links.confirmationButton = &yes->Add<Button>();
    links.noConfirmationButton = &no->Add<Button>();
    links.confirmationText = &window->Add<Text>();
    links.confirmationText->text = "Sure?";
    // The template's own listener: either button closes the window.
    links.confirmationButton->onClick.Subscribe([window] { World::Get().Destroy(window); });
    Ref<SceneObject> owner = World::Get().Create("Question");
    question = &owner->Add<OpenConfirmation>();
    question->confirmationObject = World::Get().MakeTemplate(window);
    // The two counters are kept apart so that a button running the other's action would show.
    question->boundEvent = [this] { yesCount++; };
    question->closeBoundEvent = [this] { noCount++; };
  }
  // Raises the button's event directly, so no pointer, layout or hit test takes part.
  static void Click(SceneObject& window, int child) { window.Child(child).Get<Button>()->onClick.Raise(); }
  Ref<OpenConfirmation> question;
  int yesCount = 0, noCount = 0;
};

TEST_F(ConfirmationTest, YesAndNoRunOnlyTheirOwnActionAndTheTemplatesListenersStillRun) {
  Ref<SceneObject> window = question->Open();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->Parent(), canvas->Child(0).Self());
  EXPECT_EQ(window->Get<Text>()->text, "Sure?") << "an empty question keeps the template's text";
  // No is clicked first because it leaves the window standing in this template, so Yes can still
  // be tried on the same one.
  Click(*window, 1);
  EXPECT_EQ(noCount, 1);
  EXPECT_EQ(yesCount, 0);
  question->boundEvent = [this] { yesCount += 10; };  // the action as bound at the click
  Click(*window, 0);
  EXPECT_EQ(yesCount, 10);
  EXPECT_EQ(noCount, 1);
  // The destroyed window goes with the next frame, not within the click.
  Frames(1);
  EXPECT_FALSE(window) << "the template's own listener closed it";
}

TEST_F(ConfirmationTest, EachOpenMakesANewWindowWithTheQuestionAndTheContainerSwitchesTheParent) {
  question->confirmationText = "Delete \"car\"?";
  // Setting a container moves the window from the canvas's first child to the canvas itself; the
  // object given here does not become the parent.
  question->confirmationContainer = camera;
  Ref<SceneObject> first = question->Open();
  Ref<SceneObject> second = question->Open();
  EXPECT_NE(first, second);
  EXPECT_EQ(second->Parent(), canvas);
  EXPECT_EQ(second->Get<Text>()->text, "Delete \"car\"?");
  // The windows are answered in reverse order, and both count: opening a second one does not
  // detach the first from the question.
  Click(*second, 0);
  Click(*first, 0);
  EXPECT_EQ(yesCount, 2);
  // The canvas is reached through the main camera, so without one Open gives back an empty
  // reference.
  GlobalSetting::mainCamera = {};
  EXPECT_FALSE(question->Open()) << "no screen canvas: nothing to show it on";
}

TEST_F(UiKitTest, ButtonSoundPlaysTheSharedClickOverWhatPlays) {
  auto& sound = Ui("Button")->Add<UIButtonSound>();
  int before = Voices();
  sound.Play();
  // The second click in the same frame adds a voice and does not cut the first one off.
  sound.Play();
  EXPECT_EQ(Voices(), before + 2);
  GlobalSetting::UISoundSource = {};
  sound.Play();  // no source: silent, no fault
  EXPECT_EQ(Voices(), before + 2);
}

}  // namespace kb
