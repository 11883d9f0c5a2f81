// Clothing: a spawnable set is a root object with a `WearRoot` and one child piece per body part it
// covers. Each piece carries a `Wear`. When a piece touches its body part on a human (or the set is
// spawned over it), the whole set is put on: every piece the human has a part for is fastened on
// that part, the rest bursts and disappears with the set's root.
//
// A worn piece is a child of its limb without a body of its own, drawn just in front of it; its
// mass is added to the limb and the set's catalogue id is listed in the limb's `clothesIds`. Both
// are given back when the piece goes, however it goes (taken off, undone, broken).
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"

namespace kb {

class HumanController;
class Properties;

class Wear : public Component {
 public:
  static constexpr float kWearVolume = 0.3f;

  int wearIndex = 0;                  // template: the `partIndex` of the body part this piece fits
  Vec3 posApplier{0};                 // template: offset from the part's origin, in its unscaled local units
  Template PartBreak;                 // template: the burst shown when the piece breaks off or cannot be worn
  Ref<SceneObject> trgObject;         // the body part it is worn on
  std::vector<AudioClip> wearSounds;  // template: one plays when the set is put on
  float massAddition = 0;             // template: kg added to the body part
  float sortingPos = 1;               // template: world units in front of the part
  bool weared = false;
  std::vector<Ref<SceneObject>> otherParts;  // every object of the set, recorded before the first frame
  Ref<SceneObject> root;                     // the set's root while unworn
  Ref<Properties> properties;

  static void DeclareMessages(Messages<Wear>& m);

  void WearToObj(Ref<SceneObject> obj, int index);
  void WearToParent(Ref<SceneObject> obj, int index);
  void TakeOff();
  void PlaySound(const AudioClip& clip, float volume);

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;
  void OnContactBegin(const Contact& contact) override;

 private:
  // The human's body part this loose piece may put its set on, or nullptr.
  HumanController* Fits(const SceneObject& object) const;
  void PutSetOn(HumanController& touched);
  void RecordSet();
  void Place(SceneObject& self, const SceneObject& limb) const;
  void Break();
  void GiveBack();

  int wornId = -1;  // the set's catalogue id, as listed on the limb
};

// The top of a clothing set. Its direct children are the pieces.
class WearRoot : public Component {
 public:
  bool added = false;  // the set has recorded its undo group

  void AddUndoStep();
};

}  // namespace kb
