/*
 * Brings typed text into the digit form of the stored codes, and starts the scene-change curtain.
 * ScrambledDigits sends the text through Utf16 and ModPacker::EncryptJson, then joins the decimal
 * values. TriggerLevelLoader is separate from that path and uses FirstAnimator to search the
 * loader.
 */
#include "shell/eggs/egg_settings.h"

#include "persistence/mod_packer.h"
#include "platform/animation/animator.h"
#include "platform/scene/world.h"

namespace kb::eggs {

namespace {

// UTF-8 to UTF-16. A malformed byte becomes U+FFFD, so no typed text can fail the check harder
// than a wrong code does.
std::u16string Utf16(std::string_view text) {
  std::u16string out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = text[i];
    // The lead byte's high bits tell how many bytes follow: 0xE2 >> 4 is 14, so two. A stray
    // continuation byte fits no case and gives -1.
    const int extra = lead < 0x80         ? 0
                      : (lead >> 5) == 6  ? 1
                      : (lead >> 4) == 14 ? 2
                      : (lead >> 3) == 30 ? 3
                                          : -1;
    // Also catches a sequence cut off by the end of the text, which keeps text[i + k] below in
    // range.
    if (extra < 0 || i + extra >= text.size()) {
      out.push_back(u'\xFFFD');
      i++;
      continue;
    }
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; k++) {
      const unsigned char next = text[i + k];
      if ((next & 0xC0) != 0x80) ok = false;
      code = (code << 6) | (next & 0x3F);
    }
    if (!ok) {
      out.push_back(u'\xFFFD');
      // Skips the lead alone, so the bytes after it are read afresh and a valid character among
      // them survives.
      i++;
      continue;
    }
    if (code >= 0x10000) {
      // Codes above 16 bits become a surrogate pair: U+1F600 leaves 0xF600, which gives 0xD83D and
      // 0xDE00.
      code -= 0x10000;
      out.push_back(char16_t(0xD800 + (code >> 10)));
      out.push_back(char16_t(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(char16_t(code));
    }
    i += extra + 1;
  }
  return out;
}

// Searches depth first, so an object's own animator wins over its children's.
Animator* FirstAnimator(SceneObject& object) {
  if (Animator* own = object.Get<Animator>()) return own;
  for (int i = 0; i < object.ChildCount(); i++)
    if (Animator* found = FirstAnimator(object.Child(i))) return found;
  return nullptr;
}

}  // namespace

std::string ScrambledDigits(std::string_view typed) {
  std::string digits;
  for (char16_t code : ModPacker::EncryptJson(Utf16(typed))) digits += std::to_string(int(code));
  return digits;
}

bool TriggerLevelLoader() {
  SceneObject* loader = World::Get().Find("LevelLoader");
  Animator* animator = loader ? FirstAnimator(*loader) : nullptr;
  if (!animator) return false;
  animator->SetTrigger("Start");
  return true;
}

}  // namespace kb::eggs
