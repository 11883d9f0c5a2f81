/*
 * Lays the tiles side by side once at start, then moves them left frame by frame and carries a
 * tile that has gone far enough back to the right end. Both tile lists grow in step, so one index
 * finds a tile's picture and its number. Pictures are drawn in strip order and compared with the
 * shared lastSprite, which is what keeps neighbours different.
 */
#include "shell/maps_scene.h"

#include <algorithm>

#include "core/global_setting.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace kb {

namespace {

constexpr int kRareOneIn = 10;
constexpr int kMaxNumber = 99;

// Slot and rectangle must both match, so two pieces cut from one slot count as different pictures.
bool SameSprite(const Sprite& a, const Sprite& b) {
  return a.Slot() == b.Slot() && a.Rect() == b.Rect();
}

bool HasOtherThan(const std::vector<Sprite>& list, const Sprite& sprite) {
  return std::any_of(list.begin(), list.end(), [&](const Sprite& s) { return !SameSprite(s, sprite); });
}

// Needs a non-empty list; the upper bound of Range is exclusive, so the size itself is never an
// index.
const Sprite& Pick(const std::vector<Sprite>& list) {
  return list[size_t(Rng().Range(0, int(list.size())))];
}

void SizeDigit(Image* digit, const Sprite& sprite) {
  if (!digit) return;
  digit->sprite = sprite;
  digit->Rect().sizeDelta =
      Vec2(float(sprite.Rect().width), float(sprite.Rect().height)) * GateNumbersMenu::kDigitScale;
}

}  // namespace

void GateNumbersMenu::ChangeNum(int num) {
  if (sprites.size() < 10) return;
  // The clamp keeps both digit indexes within 0..9; 7 then shows as "07" (7 / 10 = 0, 7 % 10 = 7).
  num = std::clamp(num, 0, kMaxNumber);
  SizeDigit(Dec.Get(), sprites[size_t(num / 10)]);
  SizeDigit(Num.Get(), sprites[size_t(num % 10)]);
}

Sprite MapsScene::GetRandomSprite() {
  if (sprites.empty() && rareSprites.empty()) return {};
  // Drawing again until the picture changes would never end with a single picture to choose from.
  const bool anotherExists = HasOtherThan(sprites, lastSprite) || HasOtherThan(rareSprites, lastSprite);
  Sprite next;
  do {
    // With one list empty the other serves every draw. With one ordinary and one rare picture, the
    // loop repeats after the ordinary one until the one-in-ten chance comes up, so the two
    // alternate.
    const bool rare = !rareSprites.empty() && (sprites.empty() || Rng().Range(0, kRareOneIn) == 0);
    next = Pick(rare ? rareSprites : sprites);
  } while (anotherExists && SameSprite(next, lastSprite));
  lastSprite = next;
  return next;
}

void MapsScene::OnStart() {
  // Must come before the tiles are laid out, since TileWidth() derives from this height; without a
  // canvas the preset height stays.
  if (Camera* camera = GlobalSetting::mainCamera.Get(); camera && camera->Object().ChildCount() > 0)
    if (auto* canvas = camera->Object().Child(0).Get<RectTransform>()) canvasHeight = canvas->sizeDelta.y;
  if (!gateTemplate) return;
  for (int i = 0; i < maxImgs; i++) {
    Ref<SceneObject> tile = World::Get().Instantiate(gateTemplate.Root(), Object().Self());
    Image* image = tile->Get<Image>();
    if (!image) continue;
    images.push_back(image);
    image->sprite = GetRandomSprite();
    GateNumbersMenu* numbers = tile->Get<GateNumbersMenu>();
    // Stored even when null, so that the indexes of the two lists keep matching.
    gateNumbersMenus.push_back(numbers);
    if (numbers) numbers->ChangeNum(Rng().Range(0, kMaxNumber + 1));
    RectTransform& rect = image->Rect();
    rect.sizeDelta = Vec2(TileWidth(), canvasHeight);
    rect.anchoredPosition = Vec2(TileWidth() * float(i), 0);
  }
}

void MapsScene::OnFrame() {
  const float dt = World::Get().time.unscaledDeltaTime;
  const float width = TileWidth();
  for (size_t i = 0; i < images.size(); i++) {
    Image* image = images[i].Get();
    if (!image) continue;
    RectTransform& rect = image->Rect();
    rect.anchoredPosition.x -= speed * dt;
    if (rect.anchoredPosition.x < -2 * width) {
      // Adding the strip's whole length keeps the overshoot: with four tiles of width w, one at
      // -2w - 5 lands at 2w - 5, exactly one width after its neighbour at w - 5.
      rect.anchoredPosition.x += width * float(maxImgs);
      image->sprite = GetRandomSprite();
      if (i < gateNumbersMenus.size() && gateNumbersMenus[i])
        gateNumbersMenus[i]->ChangeNum(Rng().Range(0, kMaxNumber + 1));
    }
  }
}

}  // namespace kb
