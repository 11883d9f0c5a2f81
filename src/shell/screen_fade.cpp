#include "shell/screen_fade.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/ui/graphic.h"

namespace kb {

void ScreenFade::DeclareMessages(Messages<ScreenFade>& m) {
  m.On("Whoosh", &ScreenFade::Whoosh);
}

void ScreenFade::Whoosh() {
  if (AudioSource* sound = Get<AudioSource>()) sound->Play();
}

void ScreenFade::OnLateFrame() {
  Image* image = Get<Image>();
  if (!image) return;
  image->color.a = std::clamp(alpha, 0.0f, 1.0f);
  const bool visible = image->color.a > 0;
  if (image->IsEnabled() != visible) image->SetEnabled(visible);
  // Windows opened since stay under it: the curtain covers the whole screen while it shows.
  if (visible && Object().Parent() && Object().SiblingIndex() != Object().ParentPtr()->ChildCount() - 1)
    Object().SetAsLastSibling();
}

}  // namespace kb
