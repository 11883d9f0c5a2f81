/*
 * Keeps one colour in step between a dialog, sliders, a hex field and a wheel picture. In the
 * editor ColorPreview rebuilds its colour from the sliders every frame, so a colour that comes
 * from typed text or a picked pixel lasts only if it reaches them first. HexToColor and
 * GetPointerColor therefore set the preview's colour and at once call ColorToHex::ChangeColor,
 * which moves the sliders and rewrites the text. The dialog works apart from these, through a
 * material parameter.
 */
#include "core/ui/color_widgets.h"

#include <algorithm>
#include <cmath>

#include "core/global_setting.h"
#include "core/ui/ui_easing.h"
#include "core/ui/value_widgets.h"
#include "platform/render/camera.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace kb {

// ---- dialog ----

void ColorPickerDialog::OnStart() {
  if (image) colorMaterial = image->material;
  ScaleIn(openScale);
  ReadColor();
}

// With a control, its colour is written to the material and read straight back; without one, the
// material's own value is taken. Both setups end in `color`.
void ColorPickerDialog::ReadColor() {
  if (ColorPicker* picker = control.Get()) colorMaterial.SetColor(kColorParameter, picker->GetColor());
  color = colorMaterial.GetColor(kColorParameter, color);
}

void ColorPickerDialog::SetColor(Color initial) {
  // The control has to change too: ReadColor copies its colour over the material every frame, so
  // `initial` set on the material alone would be lost.
  if (ColorPicker* picker = control.Get()) picker->SetColor(initial);
  if (image) image->material.SetColor(kColorParameter, initial);
  color = initial;
}

void ColorPickerDialog::OnFrame() {
  ReadColor();
  StepScale();
}

void ColorPickerDialog::Apply() {
  if (isClosing) return;
  // Read again so that a pick made since the last OnFrame is the one reported.
  ReadColor();
  onApply.Raise(color);
  Close();
}

void ColorPickerDialog::Close() {
  ScaleOut();
}

// ---- preview ----

void ColorPreview::OnStart() {
  if (!image) image = Ref<Image>(Get<Image>());
}

void ColorPreview::OnFrame() {
  // A channel without a slider keeps the value it already has.
  auto value = [](const Ref<Slider>& s, float fallback) { return s ? s->Value() : fallback; };
  color = Vec3(value(redSlider, color.x), value(greenSlider, color.y), value(blueSlider, color.z));
  if (image) image->color = Color(color.x / kChannelMax, color.y / kChannelMax, color.z / kChannelMax, 1);
}

// ---- hex display ----

std::string ColorToHex::Hex(Vec3 color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (int i = 0; i < 3; i++) {
    // NaN and infinities become 0, and the clamp keeps both digit indexes within 0..15. 128.9 is
    // cut to 128, which is 8 * 16 + 0: "80".
    float c = std::isfinite(color[i]) ? std::clamp(color[i], 0.0f, ColorPreview::kChannelMax) : 0;
    int whole = static_cast<int>(c);  // towards zero
    hex += kDigits[whole / 16];
    hex += kDigits[whole % 16];
  }
  return hex;
}

void ColorToHex::OnFrame() {
  if (colorPreview && glm::length(colorPreview->color - lastColor) >= kChangeDistance) ChangeColor();
}

void ColorToHex::ChangeColor() {
  ColorPreview* preview = colorPreview.Get();
  if (!preview) return;
  colorHex = Hex(preview->color);
  Vec3 c = preview->color;
  if (preview->redSlider) preview->redSlider->SetValue(c.x);
  if (preview->greenSlider) preview->greenSlider->SetValue(c.y);
  if (preview->blueSlider) preview->blueSlider->SetValue(c.z);
  // Remembering the colour here keeps OnFrame from repeating the work until the preview changes
  // again.
  lastColor = preview->color;
  if (inputField) inputField->SetTextWithoutNotify(colorHex);
}

// ---- hex entry ----

std::string HexToColor::Repair(std::string_view typed) {
  constexpr size_t kDigitsNeeded = 6;
  std::string out;
  for (char raw : typed) {
    unsigned char c = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(raw)));
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))
      out += static_cast<char>(c);
    else if (c < '0')
      out += '0';
    else if (c >= 'G')
      out += 'F';
    // ':' to '@' (between the digits and the letters) are dropped.
  }
  while (out.size() < kDigitsNeeded) out += '0';
  return out;
}

void HexToColor::Apply() {
  if (!inputField) return;
  std::string text = Repair(inputField->GetText());
  inputField->SetTextWithoutNotify(text);
  // Repair leaves at least six hexadecimal digits, so neither substr nor stoi can throw. FF8000
  // gives 255, 128, 0; digits past the sixth are not read.
  auto pair = [&](int i) { return static_cast<float>(std::stoi(text.substr(i * 2, 2), nullptr, 16)); };
  color = Vec3(pair(0), pair(1), pair(2));
  if (ColorPreview* preview = colorPreview.Get()) preview->color = color;
  if (ColorToHex* hex = colorToHex.Get()) hex->ChangeColor();
}

// ---- wheel ----

void GetPointerColor::OnStart() {
  if (!rectTransform) rectTransform = Ref<RectTransform>(Get<RectTransform>());
}

// The picture's centre sits on the pivot. Picks are clamped to the last pixel, not one past it:
// a pick at the rim must not read outside the picture (transparent black).
Vec2 GetPointerColor::PixelAt(Vec2 local, Vec2 rectSize, const Picture& picture) {
  Vec2 size(picture.width, picture.height);
  Vec2 pixel;
  for (int i = 0; i < 2; i++) {
    // With a rectangle 100 wide and a picture 200 wide, 0 gives 100 and 50 gives 200, clamped to
    // 199. The picture must not be empty, or the upper bound would fall below the lower.
    float p = local[i] * size[i] / rectSize[i] + size[i] / 2;
    pixel[i] = std::clamp(std::isfinite(p) ? p : 0.0f, 0.0f, size[i] - 1);
  }
  return pixel;
}

void GetPointerColor::GetColor(Vec2 screenPoint) {
  RectTransform* rect = rectTransform.Get();
  if (!rect || !tex || tex->Empty()) return;
  Vec2 rectSize = rect->Size();
  if (!(rectSize.x > 0 && rectSize.y > 0)) return;
  Vec2 local;
  if (!rect->ScreenPointToLocalPoint(GlobalSetting::mainCamera.Get(), screenPoint, &local)) return;
  hitPos = PixelAt(local, rectSize, *tex);
  Log::Infof("Colour wheel: picked pixel ({}, {})", hitPos.x, hitPos.y);
  // The picture's own 0..255 channels: going through 0..1 floats would turn 255 into 254.99998,
  // which the hex display cuts to FE.
  Color32 picked = tex->At(static_cast<int>(hitPos.x), static_cast<int>(hitPos.y));
  if (ColorPreview* preview = colorPreview.Get()) preview->color = Vec3(picked.r, picked.g, picked.b);
  if (ColorToHex* hex = colorToHex.Get()) hex->ChangeColor();
}

}  // namespace kb
