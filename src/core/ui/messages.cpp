/*
 * Puts short texts and pop-ups on the screen and takes them away again. Logger::Log clones a
 * template, places it and ties it to the logger's event, so that later messages push it up; the
 * clone then fades and destroys itself. ShowDebugText reuses one panel instead, and Tutorial
 * scales in and out through StepScale, called every frame.
 */
#include "core/ui/messages.h"

#include <cmath>

#include "core/ui/smooth_panels.h"
#include "core/ui/ui_easing.h"
#include "core/ui/value_widgets.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace kb {

// ---- logger ----

void Logger::OnFrame() {
  a = 1;
}

void Logger::Log(const std::string& logText) {
  if (!logMessage) {
    Log::Warningf("Logger on {} has no message template: \"{}\" not shown", Object().name, logText);
    return;
  }
  Ref<SceneObject> clone = World::Get().Instantiate(logMessage.Root(), ObjectRef());
  LogMessage* message = clone->Get<LogMessage>();
  if (!message) {
    Log::Warning("Logger: the message template has no LogMessage");
    World::Get().Destroy(clone);
    return;
  }
  // The refs are needed right away, so this does not wait for the clone's OnStart, which fills
  // only those still empty.
  message->FindParts();
  if (message->text) message->text->text = logText;
  float height = 0;
  if (RectTransform* rect = message->rectTransform.Get()) {
    // The first message of a frame sits at 1 * 145 + 50 = 195, a second one at 340.
    rect->anchoredPosition = Vec2(-0.5f * rect->sizeDelta.x, a * kSlotHeight + kFirstHeight);
    height = rect->Size().y;
  }
  // Raised before the new message subscribes; otherwise it would be pushed up by its own height
  // too.
  OnLog.Raise(height);
  Ref<LogMessage> ref(message);
  message->logger = this;
  message->subscription = OnLog.Subscribe(ref, [ref](float addition) {
    if (LogMessage* m = ref.Get()) m->AddPosition(addition);
  });
  a++;
}

// ---- one message ----

void LogMessage::FindParts() {
  if (!rectTransform) rectTransform = Ref<RectTransform>(Get<RectTransform>());
  if (!text) text = Ref<Text>(Object().GetInChildren<Text>(true));
}

void LogMessage::OnStart() {
  FindParts();
  StartRoutine(Life());
}

void LogMessage::OnDestroy() {
  if (Logger* owner = logger.Get()) owner->OnLog.Unsubscribe(subscription);
}

void LogMessage::AddPosition(float addition) {
  if (RectTransform* rect = rectTransform.Get()) rect->anchoredPosition.y += addition;
}

Routine LogMessage::Life() {
  while (true) {
    co_await Wait::RealSeconds(kStepSeconds);
    Text* label = text.Get();
    // An opaque label lasts about 200 steps of 0.005 and rises some 60 units on its own. A message
    // without a label goes after the first wait.
    if (!label || !(label->color.a > 0)) break;
    Vec3 p = Object().Position();
    Object().SetPosition(Vec3(p.x, p.y + kRisePerStep, p.z));
    label->color.a -= kFadePerStep;
  }
  World::Get().Destroy(ObjectRef());
}

// ---- notice ----

void ShowDebugText::OnStart() {
  if (!uiSmoothSlide) uiSmoothSlide = Ref<UISmoothSlide>(Get<UISmoothSlide>());
  if (textLabel) defaultColor = textLabel->color;
}

void ShowDebugText::Log(const std::string& text) {
  // Passing the saved colour each time keeps a tinted notice from colouring the plain ones after
  // it.
  Log(text, defaultColor);
}

void ShowDebugText::Log(const std::string& text, Color color) {
  if (Text* label = textLabel.Get()) {
    label->color = color;
    label->text = text;
  }
  if (UISmoothSlide* slide = uiSmoothSlide.Get()) slide->Open();
  StartRoutine(CloseLater());
}

Routine ShowDebugText::CloseLater() {
  co_await Wait::RealSeconds(kShowSeconds);
  if (UISmoothSlide* slide = uiSmoothSlide.Get()) slide->Close();
}

// ---- tutorial pop-up ----

void Tutorial::OnStart() {
  // One tip at a time: a tip still open beside this one goes, so tips never stack unread.
  if (Ref<SceneObject> parent = Object().Parent())
    for (const Ref<SceneObject>& sibling : parent->Children())
      if (Tutorial* other = sibling ? sibling->Get<Tutorial>() : nullptr;
          other && other != this && !other->isClosing)
        other->Close();
  ScaleIn(Vec3(1));
}

void Tutorial::OnFrame() {
  StepScale();
}

void Tutorial::Close() {
  ScaleOut();
}

}  // namespace kb
