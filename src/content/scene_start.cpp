/*
 * Gathers a new scene's objects under one inactive staging object and releases them together.
 * Create and Instantiate note each object in order_, and Finish, called directly or by the
 * destructor, moves them out to the root and destroys the staging object.
 */
#include "content/scene_start.h"

#include "platform/render/post_effects.h"

namespace kb {

SceneStart::SceneStart(World& world) : world_(world) {
  staging_ = world.Create("Scene being built");
  staging_->SetActive(false);
  hubObject_ = world.Create("Global Setting", staging_);
  hub_ = hubObject_->Add<GlobalSetting>();
  settings_ = hubObject_->Add<SettingsData>();
  hub_->settingsPublic = settings_;
  hub_->volumePublic = &PostEffects::Get();
}

SceneStart::~SceneStart() {
  Finish();
}

Ref<SceneObject> SceneStart::Create(std::string name) {
  Ref<SceneObject> object = world_.Create(std::move(name), staging_);
  order_.push_back(object);
  return object;
}

Ref<SceneObject> SceneStart::Instantiate(const Template& t, Vec3 position, Quat rotation) {
  Ref<SceneObject> object = world_.Instantiate(t.Root(), staging_, position, rotation);
  order_.push_back(object);
  return object;
}

void SceneStart::Finish() {
  // An empty staging_ marks a finished scene, so the destructor's call after an explicit Finish
  // stops here.
  if (!staging_) return;
  // The hub and the settings share one object, in that component order: OnCreate runs in it.
  if (SceneObject* hub = hubObject_.Get()) hub->SetParent({});
  // Skips objects destroyed meanwhile, and those since given another parent, which a move to the
  // root would tear away from it.
  for (const Ref<SceneObject>& object : order_)
    if (SceneObject* o = object.Get(); o && o->ParentPtr() == staging_.Get()) o->SetParent({});
  world_.Destroy(staging_);
  staging_ = {};
}

}  // namespace kb
