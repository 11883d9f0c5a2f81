// The context menu's buttons that open an editor window instead of acting at once. They act even
// while the menu still animates.
#include "interaction/context_menu.h"
#include "interaction/context_menu/layer_menu.h"
#include "interaction/context_menu/set_object_transform.h"
#include "platform/ui/rect_transform.h"

namespace kb {

Ref<SceneObject> ContextMenu::OpenWindow(const Template& window) {
  if (!window || !Object().ParentPtr()) return {};
  Ref<SceneObject> canvas = Object().Parent();
  Ref<SceneObject> opened = World::Get().Instantiate(window.Root(), canvas);
  // Kept inside the canvas as the menu keeps itself, by the menu's open size.
  if (RectTransform* rect = opened->Get<RectTransform>())
    if (RectTransform* area = rect->ParentRect()) {
      const Vec2 open = isClosing ? startScale : targetScale;
      const Vec2 half = glm::max((area->Size() - open) * 0.5f, Vec2(0));
      rect->anchoredPosition = glm::clamp(rect->anchoredPosition, -half, half);
    }
  opened->SetSiblingIndex(std::max(0, canvas->ChildCount() - kAboveMenu));
  return opened;
}

void ContextMenu::OpenLayerEditor() {
  if (Ref<SceneObject> window = OpenWindow(layersEditor))
    if (LayerMenu* menu = window->Get<LayerMenu>()) {
      menu->trg = trg;
      if (TargetInSelection()) menu->trgs = Targets();
    }
  Finish("SetLayer");
}

void ContextMenu::SetTransform() {
  if (Ref<SceneObject> window = OpenWindow(transformEditor))
    if (SetObjectTransform* editor = window->Get<SetObjectTransform>()) editor->trg = trg;
  Finish("SetTransform");
}

}  // namespace kb
