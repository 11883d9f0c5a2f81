/*
 * Builds the menu's map tiles from the level catalogue once and dresses each with the picture of
 * the theme remembered for its map. The object name carries the choice onward: Init writes the map
 * key into it, and OnButton copies the name of its own object to the variable that MapLoader
 * reads.
 */
#include "shell/map_select_controller.h"

#include "core/global_setting.h"
#include "core/ui/smooth_panels.h"
#include "platform/animation/animator.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "shell/change_scene.h"
#include "shell/player_model.h"
#include "shell/scenes_transition_variables.h"

namespace kb {

void LevelPreviewController::Init(const std::string& name, const Sprite& bgSprite, Ref<Animator> transition,
                                  Vec2 bgOffset) {
  levelName = name;
  if (bgSprite && levelBG) {
    levelBG->sprite = bgSprite;
    // Added to the position authored in the template, so a second Init with the same offset would
    // shift the picture twice.
    levelBG->Rect().anchoredPosition += bgOffset;
  }
  // An empty argument keeps the animator the tile already has.
  if (transition) transitionAnimator = transition;
  if (!changeSceneScript) {
    Log::Info("ChangeSceneScript == null!!");
    return;
  }
  changeSceneScript->transition = transitionAnimator;
  changeSceneScript->Object().name = levelName;
}

void LevelPreviewController::OnButton() {
  ScenesTransitionVariables::mapName = Object().name;
}

void MapSelectController::OnStart() {
  InitLayot();
}

Vec2 MapSelectController::reurnPreviewOffsetForMapAndBG(LevelNameType map,
                                                        const LevelBackgroundAsset& theme) {
  Vec2 offset(0);
  // The last matching entry wins; a map without one gets no shift.
  for (const LevelPreviewBGYOffset& entry : theme.levelPreviewBGYOffsets)
    if (entry.levelNameType == map) offset = entry.bgOffset;
  return offset;
}

void MapSelectController::InitLayot() {
  // A second run would add another full set of tiles under layoutGroup.
  if (built_) return;
  built_ = true;
  PlayerModel& memory = EnsurePlayerModel();
  for (const auto& level : GlobalSetting::levels) {
    if (!level || !level->levelPreviewTemplate) continue;
    Ref<SceneObject> tile =
        World::Get().Instantiate(level->levelPreviewTemplate.Root(), layoutGroup, Vec3(0), Quat(1, 0, 0, 0));
    if (!tile) continue;
    const LevelBackgroundAsset* theme =
        ThemeAt(*level, memory.ReturnBgIndexForMapIndex(int(level->levelNameType)));
    LevelPreviewController* preview = tile->Get<LevelPreviewController>();
    // The tile has already been created, so without a preview controller it stays in the layout as
    // authored.
    if (!preview) continue;
    // An empty sprite makes Init keep the template's own picture and position.
    const Sprite picture = theme ? theme->levelPreviewBackground : Sprite();
    const Vec2 offset = theme ? reurnPreviewOffsetForMapAndBG(level->levelNameType, *theme) : Vec2(0);
    preview->Init(level->levelName, picture, transition, offset);
  }
}

void MapSelectController::Activate() {
  if (smoothSlide) smoothSlide->Open();
}

void MapSelectController::Deactivale() {
  if (smoothSlide) smoothSlide->Close();
}

}  // namespace kb
