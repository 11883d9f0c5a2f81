/*
 * Builds a hidden grid of tiles at start, then shows it and starts one delayed routine for each
 * random draw. Routines refer to plates by index, so the vector keeps its size and destroyed
 * plates leave empty references behind.
 */
#include "shell/eggs/plates.h"

#include "platform/math/random.h"
#include "platform/particles/particle_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace kb {

void PlateDropper::Drop() {
  if (image) image->color = Color(0, 0, 0, 0);
  if (particles) {
    // The shards leave the plate before it is destroyed; as its children they would vanish with
    // it.
    particles->Object().SetParent(Object().Parent(), true);
    particles->Play();
  }
  World::Get().Destroy(ObjectRef());
}

void Plates::OnStart() {
  if (!plate) return;
  plates.reserve(kCount);
  // Column by column: column i, row j gets index i * 20 + j.
  for (int i = 0; i < kColumns; i++)
    for (int j = 0; j < kRows; j++) {
      Ref<SceneObject> one = World::Get().Instantiate(plate.Root(), ObjectRef());
      if (RectTransform* rect = one->Get<RectTransform>())
        rect->anchoredPosition = Vec2(float(i) * kPitch.x, float(j) * kPitch.y);
      one->SetActive(false);
      plates.push_back(one);
    }
}

void Plates::DropPlates() {
  if (wasDropped) return;
  for (Ref<SceneObject>& one : plates)
    if (one) one->SetActive(true);
  for (int k = 0; k < kDrops; k++) {
    const int index = Rng().Range(0, kLastDrawable + 1);
    if (plates.size() > size_t(index) && plates[index]) plates[index]->SetActive(true);
    StartRoutine(DropPlate(index));
  }
  wasDropped = true;
}

Routine Plates::DropPlate(int index) {
  co_await Wait::Seconds(float(Rng().Range(1, 3)));
  // Several routines may hold the same index; the first to wake destroys the plate and the later
  // ones stop here.
  if (size_t(index) >= plates.size() || !plates[index]) co_return;
  if (PlateDropper* dropper = plates[index]->Get<PlateDropper>()) dropper->Drop();
}

void Plates::DisablePlates() {
  for (Ref<SceneObject>& one : plates)
    if (one) one->SetActive(false);
}

}  // namespace kb
