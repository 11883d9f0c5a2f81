// The UI kit tests' shared fixture: a screen canvas on a main camera, as the game has it.
#pragma once

#include <gtest/gtest.h>

#include "content/sounds.h"
#include "core/settings_data.h"
#include "core/ui/color_widgets.h"
#include "core/ui/layout_widgets.h"
#include "core/ui/messages.h"
#include "core/ui/open_confirmation.h"
#include "core/ui/smooth_panels.h"
#include "core/ui/value_widgets.h"
#include "core_fixture.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace kb {

inline constexpr float kFrame = 1.0f / 60;

inline void Frames(int n) {
  for (int i = 0; i < n; i++) World::Get().Frame(kFrame);
}

// A screen canvas on a main camera, as the game has it, with the shared UI click source.
class UiKitTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    camera = World::Get().Create("Main Camera");
    GlobalSetting::mainCamera = &camera->Add<Camera>();
    canvas = CreateCanvas("Canvas", CanvasMode::Screen, camera).Self();
    Ref<SceneObject> sound = World::Get().Create("UI Sound", camera);
    click = &sound->Add<AudioSource>();
    ASSERT_FALSE(GameSounds("ui/click").empty());
    click->clip = GameSounds("ui/click").front();
    GlobalSetting::UISoundSource = click;
    Frames(1);
  }
  Ref<SceneObject> Ui(const char* name, Ref<SceneObject> parent = {}) {
    return CreateUiObject(name, parent ? parent : canvas).Self();
  }
  static int Voices() { return Mixer::Get().ActiveVoiceCount(); }

  Ref<SceneObject> camera, canvas;
  Ref<AudioSource> click;
};

}  // namespace kb
