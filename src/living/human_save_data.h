// HumanData: the saved form of one limb of a human, and the two halves of its round trip. The
// save writer captures a limb into it; the loader restores it onto a freshly made human before
// that human's first frame, so the limb's wound model starts from the saved picture.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/result.h"

namespace kb {

class HumanController;

struct HumanData {
  std::vector<uint8_t> texture;  // version 0 files: the limb's picture as PNG bytes; empty now
  std::string textureOPT;        // versions 1 and 2: the same PNG bytes as nibble text
  Vec2 textureSize{0};           // the picture's width and height in pixels
  std::vector<int> clothesIds;   // catalogue ids of what is worn on the limb, in wearing order
  float integrity = 0;           // the head's brain, shared by every limb's record
  float health = 0;
  float blood = 0;
  float rottenScale = 0;
  bool infected = false;
  bool isFireProof = false;
  bool immortal = false;
  int takenObjectId = -1;  // what the hand holds, in the save's numbering; -1 for nothing
  int anId = 0;            // the pose: 0 none, 1 seated, 2 walking
  Color bloodColor{0, 0, 0, 0};

  template <class V>
  void Fields(V& v) {
    v("texture", texture);
    v("textureOPT", textureOPT);
    v("textureSize", textureSize);
    v("clothesIds", clothesIds);
    v("integrity", integrity);
    v("health", health);
    v("blood", blood);
    v("rottenScale", rottenScale);
    v("infected", infected);
    v("isFireProof", isFireProof);
    v("immortal", immortal);
    v("takenObjectId", takenObjectId);
    v("anId", anId);
    v("bloodColor", bloodColor);
  }
};

// The largest limb picture a save may carry, per side; the game's limbs are far smaller.
inline constexpr int kMaxLimbPictureSide = 1024;

// The record of one limb. `numberOf` gives an object's number in the save (-1 when not saved).
HumanData CaptureHuman(const HumanController& limb, const std::function<int(const SceneObject&)>& numberOf);

// Everything but the worn items and the held object onto `limb`, from a record of file version
// `version`: the picture (its size from the PNG, pixels per unit and pivot kept from the limb's
// current sprite), the limb's state, the head's brain and blood colour, the pose. An error for a
// picture that does not decode; the limb is then left as it was.
Status RestoreHuman(HumanController& limb, const HumanData& data, int version);

// Makes and puts on each worn item of `data.clothesIds` from `catalogue`; ids outside it are passed
// over (the loader refuses such files before it makes anything).
void RestoreWornItems(HumanController& limb, const HumanData& data,
                      const std::vector<Ref<SceneObject>>& catalogue);

}  // namespace kb
