/*
 * Puts a black image over the whole canvas and fades it with three animator states. FadeClip turns
 * alpha keys into a clip for ScreenFade, CurtainController gathers the clips into one controller
 * shared by each curtain, and AddTransitionCurtain builds the object that plays them. The curtain
 * starts black and in the state "Lift", so a scene is uncovered without any call.
 */
#include "content/menu/transition.h"

#include <memory>

#include "content/sounds.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "shell/change_scene.h"
#include "shell/map_loader.h"
#include "shell/screen_fade.h"

namespace kb {

namespace {

ClipRef FadeClip(const char* name, std::vector<Keyframe> keys, bool whoosh) {
  // The clip is as long as its last key's time, so `keys` must not be empty and must be in time
  // order.
  auto clip = std::make_shared<AnimationClip>(name, keys.back().time, false);
  clip->AnimateField<ScreenFade>("", "alpha", std::move(keys));
  if (whoosh) clip->AddEvent(0, "Whoosh");
  return clip;
}

ControllerRef CurtainController() {
  static ControllerRef controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->parameters.push_back({ChangeScene::kStartTrigger, ParameterType::Trigger});
    AnimatorLayer layer;
    layer.defaultState = "Lift";
    AnimatorState lift{"Lift", FadeClip("Lift", {{0, 1}, {kCurtainLift, 0}}, false)};
    AnimatorState fall{"Start", FadeClip("Fall", {{0, 0}, {kCurtainFall, 1}}, true)};
    // Black at 0.3 s and clear again at 0.6 s.
    AnimatorState cross{MapLoader::kCrossFadeState,
                        FadeClip("CrossFade", {{0, 0}, {kCrossFadeHalf, 1}, {2 * kCrossFadeHalf, 0}}, true)};
    layer.states = {lift, fall, cross};
    // This is the only transition: the cross-fade has to be played by its state name.
    layer.anyStateTransitions.push_back({.to = "Start", .conditions = {{ChangeScene::kStartTrigger}}});
    c->layers.push_back(layer);
    return c;
  }();
  return controller;
}

}  // namespace

Ref<Animator> AddTransitionCurtain(Ref<SceneObject> screenCanvas) {
  SceneObject& curtain = CreateUiObject("LevelLoader", screenCanvas);
  RectTransform& rect = *curtain.Get<RectTransform>();
  rect.anchorMin = Vec2(0);
  rect.anchorMax = Vec2(1);
  rect.sizeDelta = Vec2(0);
  Image& image = curtain.Add<Image>();
  image.color = Color(0, 0, 0, 1);
  image.raycastTarget = false;
  // Matches the first key of "Lift", so the scene does not flash before the animator runs.
  curtain.Add<ScreenFade>().alpha = 1;
  auto& sound = curtain.Add<AudioSource>();
  sound.output = MixerGroup::UI;
  if (const std::vector<AudioClip>& clips = GameSounds("menu/curtain"); !clips.empty()) sound.clip = clips[0];
  Animator& animator = curtain.Add<Animator>();
  animator.controller = CurtainController();
  animator.updateMode = Animator::UpdateMode::Unscaled;
  // Later siblings draw on top, so this must come after the canvas's other children are added.
  curtain.SetAsLastSibling();
  return &animator;
}

}  // namespace kb
