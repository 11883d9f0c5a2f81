// Bite: the mouth of an infected human. A living, infected human infects every limb of another
// human that enters this trigger: the bitten limb starts an infection at the bite's point.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kb {

class AudioSource;
class Head;

class Bite : public Component {
 public:
  Ref<AudioSource> source;  // template: the bite sound, on a child (hit sounds own the limb's sources)
  Ref<Head> head;           // the head of the human it belongs to, found before the first frame

  void OnStart() override;
  void OnTriggerBegin(Collider& other) override;

 private:
  bool CanBite() const;  // this human is infected and alive
};

}  // namespace kb
