// HumanController: the state of one body part of a ragdoll human (health, bones, blood, burns).
//
// Declared here so that the object component can find it on a limb; only the fields that other
// parts read so far are here, and the rest of the state and behaviour come with the human's own
// work.
#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kb {

class Head;

class HumanController : public Component {
 public:
  static constexpr float kFullHealth = 100;
  static constexpr float kFullBlood = 100;

  float health = kFullHealth;                   // 0..100; a limb with health 0 is dead
  float blood = kFullBlood;                     // 0..100
  Ref<SceneObject> head;                        // template: the head limb of this human
  Ref<Head> headScript;                         // template: the head's brain and blood colour
  std::vector<Ref<SceneObject>> woundsObjects;  // live blood streams parented to this limb
  bool isHead = false;         // template: this limb is the head, which keeps the body's heat even
  bool isOnEffect = false;     // a heal, an infection or a burn runs on this limb
  bool isImmortal = false;     // immune to damage; kept at full health
  bool infected = false;       // wounds turn purple-grey
  float healMultiply = 0;      // heal progress; 0 = no heal running
  float onInfectMultiply = 0;  // infection progress; 0 = none running
  float rottenScale = 0;       // rot stage 0..0.4: the flesh browns
  // Index, among the human root's children, of the tree this limb belongs to: 0 is the main body;
  // a limb that comes off moves under the human root as its last child and takes that index.
  int rootIndex = 0;
  int woundCount = 0;  // open wounds; drives bleeding
};

}  // namespace kb
