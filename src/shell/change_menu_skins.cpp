/*
 * Keeps each demo change behind a blank screen: ChangeMenuSkins::ChangeScene blanks the projector
 * at once, SwapDemo replaces the demo 0.3 s later, and ShowAgain brings the picture back at 0.6 s.
 * The swap delay must therefore stay below the blank time. playedScenes carries the cycle from one
 * swap to the next.
 */
#include "shell/change_menu_skins.h"

#include <algorithm>

#include "core/decal_manager.h"
#include "core/global_setting.h"
#include "platform/math/random.h"
#include "platform/physics/body.h"
#include "platform/render/camera.h"
#include "platform/ui/raw_image.h"

namespace kb {

namespace {

const Tag kParticleTag("Particle"), kRagdollTag("Ragdoll"), kBoundTag("Bound");

}  // namespace

void PreviewProjector::OnCreate() {
  if (!rawImage) rawImage = Get<RawImage>();
  // Kept now because ChangeScene overwrites the image's texture with `empty`, and ShowAgain needs
  // this one to restore.
  if (rawImage) localSprite = rawImage->GetTexture();
}

void PreviewProjector::OnPhysicsStep() {
  if (!rawImage) return;
  Random& random = Rng();
  const float shade = random.Range(0.99f, 1.0f);
  rawImage->color = Color(shade, shade, shade, random.Range(0.85f, 0.9f));
}

void PreviewProjector::ChangeScene() {
  if (rawImage) rawImage->SetTexture(empty);
  // A ShowAgain still waiting from an earlier change would end the new blank too soon.
  StopAllRoutines();
  StartRoutine(ShowAgain());
}

Routine PreviewProjector::ShowAgain() {
  co_await Wait::Seconds(kBlankSeconds);
  if (rawImage) rawImage->SetTexture(localSprite);
}

void ChangeMenuSkins::DeclareMessages(Messages<ChangeMenuSkins>& m) {
  m.On("ChangeScene", &ChangeMenuSkins::ChangeScene);
}

void ChangeMenuSkins::OnStart() {
  InvokeRepeating("ChangeScene", 0, kDemoSeconds);
}

void ChangeMenuSkins::ChangeScene() {
  if (projector) projector->ChangeScene();
  StartRoutine(SwapDemo());
}

// Redraws until the index is not in playedScenes: with four demos and {0, 2} played, a 2 is thrown
// away and a 1 or 3 is kept. The size test stops the loop from spinning forever once all are
// played. SwapDemo calls this only when `scenes` is not empty.
int ChangeMenuSkins::PickNext() {
  const int count = int(scenes.size());
  int pick = Rng().Range(0, count);
  auto played = [&](int i) {
    return std::find(playedScenes.begin(), playedScenes.end(), i) != playedScenes.end();
  };
  while (!playedScenes.empty() && played(pick) && int(playedScenes.size()) < count)
    pick = Rng().Range(0, count);
  return pick;
}

Routine ChangeMenuSkins::SwapDemo() {
  co_await Wait::Seconds(kSwapDelay);
  World& world = World::Get();
  if (thisScene) {
    world.Destroy(thisScene);
    for (SceneObject* particle : world.FindAllWithTag(kParticleTag)) world.Destroy(particle->Self());
    ClearEverything();
  }
  // The old demo is already gone here, so without a camera the stage stays empty.
  if (scenes.empty() || !cam) co_return;
  const int next = PickNext();
  playedScenes.push_back(next);
  // In front of the camera, on the plane of the world (the camera stands back from it).
  const Vec3 at = cam->Object().Position();
  thisScene = world.Instantiate(scenes[size_t(next)].Root(), cam->Object().Self(), Vec3(at.x, at.y, 0),
                                Quat(1, 0, 0, 0));
  // Detached from the camera it was created under, so later camera moves do not carry the demo
  // along.
  thisScene->SetParent({});
  if (DecalManager* decals = GlobalSetting::decalManager.Get()) decals->KillDecals();
  // Emptied as soon as the cycle is full, so the next draw is among all demos and may repeat the
  // one just shown.
  if (playedScenes.size() >= scenes.size()) playedScenes.clear();
}

void ChangeMenuSkins::ClearEverything() {
  World& world = World::Get();
  // Collected first and destroyed after the walk, so the root list does not change while it is
  // being read.
  std::vector<Ref<SceneObject>> doomed;
  for (const Ref<SceneObject>& root : world.Roots()) {
    const SceneObject* o = root.Get();
    if (!o || o->IsDormant() || o->tag == kBoundTag) continue;
    // Looks at root objects alone: a body deeper in a hierarchy goes only when its root qualifies.
    if (o->Get<Body>() || o->tag == kRagdollTag) doomed.push_back(root);
  }
  for (const Ref<SceneObject>& root : doomed) world.Destroy(root);
}

}  // namespace kb
