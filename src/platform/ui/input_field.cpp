/*
 * Edits a text field from taps, typed text and keys, and draws its caret and selection as small
 * images on the text component. OnFrame applies the input to the focused field, and OnLateFrame
 * redraws the overlays from the resulting state. The text is stored as UTF-8 but decoded for each
 * edit, because the caret and anchor index code points. Typing, erasing and setting the text all
 * end in Commit, the one place that replaces the stored text, clamps the caret and tells
 * listeners.
 */
#include "platform/ui/input_field.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace kb {
namespace {

bool IsDigit(uint32_t c) {
  return c >= '0' && c <= '9';
}

bool IsAsciiLetter(uint32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Control characters never enter a field by typing; a line break only by Enter in a multi-line one.
bool IsPrintable(uint32_t c) {
  return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0);
}

// A rectangle child of `parent` placed by its bottom-left corner in the parent's local units.
void PlaceAt(SceneObject& o, const RectTransform& parent, Vec2 bottomLeft, Vec2 size) {
  RectTransform& r = *o.Get<RectTransform>();
  // With anchors and pivot all at the parent's bottom-left, the position is a plain offset from
  // that corner: a target of (-40, 5) in a parent whose minimum is (-50, -10) gives (10, 15).
  r.anchorMin = r.anchorMax = r.pivot = Vec2(0);
  r.anchoredPosition = bottomLeft - parent.Rect().min;
  r.sizeDelta = size;
}

Image& MakeOverlay(const char* name, Ref<SceneObject> parent, Color color) {
  SceneObject& o = CreateUiObject(name, parent);
  Image& image = o.Add<Image>();
  image.color = color;
  image.raycastTarget = false;  // taps go through to the field
  return image;
}

}  // namespace

void InputField::OnStart() {
  // Commit refreshes the text component and placeholder only when the text changes, so the
  // starting state has to be shown here.
  ShowText();
}

void InputField::OnDisable() {
  if (focused_) Unfocus();
  ShowCaret();
}

void InputField::Focus() {
  // Focusing again changes nothing, so a later tap does not select everything anew or restart the
  // blink.
  if (focused_ || !interactable) return;
  focused_ = true;
  blinkStart_ = World::Get().time.unscaledTime;
  if (selectAllOnFocus)
    SelectAll();
  else
    anchor_ = caret_;
}

void InputField::Unfocus() {
  if (!focused_) return;
  // Cleared before the event is raised, so a listener that calls Unfocus again returns at the
  // check above instead of raising onEndEdit twice.
  focused_ = false;
  anchor_ = caret_;
  ShowCaret();
  onEndEdit.Raise(text_);
}

void InputField::OnPointerClick(const PointerEvent& e) {
  if (!interactable) return;
  // Read before Focus changes it. The tap that focuses a selectAllOnFocus field must leave the
  // selection alone; moving the caret would collapse it.
  bool first = !focused_;
  Focus();
  if (first && selectAllOnFocus) return;
  Text* shown = textComponent.Get();
  Vec2 local;
  if (shown && shown->Rect().ScreenPointToLocalPoint(nullptr, e.position, &local))
    MoveCaret(shown->CaretIndexAt(local), false);
}

bool InputField::TappedElsewhere() const {
  for (const Touch& t : Input::Get().Touches()) {
    if (t.phase != TouchPhase::Began) continue;
    std::vector<Graphic*> hits = EventSystem::Get().RaycastAll(t.position);
    // Only the frontmost hit counts, so a tap on something covering the field ends the edit, as
    // does a tap that hits nothing.
    if (hits.empty() || !hits.front()->Object().IsChildOf(Object())) return true;
  }
  return false;
}

void InputField::OnFrame() {
  if (!focused_) return;
  if (TappedElsewhere()) {
    Unfocus();
    return;
  }
  const std::string& typed = Input::Get().TextThisFrame();
  // Text comes before keys, so an Enter in the same frame submits what was typed with it.
  if (!typed.empty()) Type(typed);
  HandleKeys();
}

void InputField::OnLateFrame() {
  ShowCaret();
}

void InputField::HandleKeys() {
  const Input& in = Input::Get();
  bool shift = in.GetKey(Key::Shift);
  std::u32string cps = DecodeUtf8(text_);
  // Home and End go by the line breaks in the text, not by the lines of the layout: in "ab\ncd"
  // with the caret at 4 they lead to 3 and 5.
  auto lineStart = [&] {
    size_t p = caret_;
    while (p > 0 && cps[p - 1] != U'\n') p--;
    return p;
  };
  auto lineEnd = [&] {
    size_t p = caret_;
    while (p < cps.size() && cps[p] != U'\n') p++;
    return p;
  };
  if (in.GetKey(Key::Control) && in.GetKeyDown(Key::A)) SelectAll();
  if (in.GetKeyRepeat(Key::Backspace)) EraseSelectionOr(-1);
  if (in.GetKeyRepeat(Key::Delete)) EraseSelectionOr(+1);
  if (in.GetKeyRepeat(Key::Left)) {
    // Without shift, a selection collapses to its start rather than moving past it.
    size_t to = !shift && anchor_ != caret_ ? SelectionStart() : caret_ > 0 ? caret_ - 1 : 0;
    MoveCaret(to, shift);
  }
  if (in.GetKeyRepeat(Key::Right)) {
    // Mirrors Left: a selection from 2 to 5 collapses to 5, otherwise the caret steps forward and
    // stops at the end of the text.
    size_t to = !shift && anchor_ != caret_ ? SelectionEnd() : std::min(caret_ + 1, cps.size());
    MoveCaret(to, shift);
  }
  if (in.GetKeyRepeat(Key::Home)) MoveCaret(lineStart(), shift);
  if (in.GetKeyRepeat(Key::End)) MoveCaret(lineEnd(), shift);
  if (in.GetKeyRepeat(Key::Enter)) {
    if (lineType == LineType::MultiLine) {
      Type("\n");
    } else {
      // Listeners hear onSubmit before onEndEdit. If one of them sets the text, onEndEdit carries
      // the new text.
      onSubmit.Raise(text_);
      Unfocus();
      return;
    }
  }
  if (in.GetKeyDown(Key::Escape)) Unfocus();
}

bool InputField::Accepts(uint32_t c, const std::u32string& before, const std::u32string& after) const {
  bool isNewline = c == U'\n';
  if (isNewline ? lineType != LineType::MultiLine : !IsPrintable(c)) return false;
  // Looks on both sides of the insertion point, so "1.5" takes no second point wherever the caret
  // stands.
  auto contains = [&](char32_t x) {
    return before.find(x) != std::u32string::npos || after.find(x) != std::u32string::npos;
  };
  // A minus is accepted only at the very front and not ahead of another one: at position 0 of "-5"
  // it is refused.
  bool signFits = c == '-' && before.empty() && (after.empty() || after.front() != U'-');
  switch (contentType) {
    case ContentType::Standard:
      return true;
    case ContentType::Integer:
      return IsDigit(c) || signFits;
    case ContentType::Decimal:
      return IsDigit(c) || signFits ||
             (c == '.' && !contains(U'.') && (after.empty() || after.front() != U'-'));
    case ContentType::Alphanumeric:
      return IsDigit(c) || IsAsciiLetter(c);
  }
  return false;
}

void InputField::Type(std::string_view utf8) {
  std::u32string cps = DecodeUtf8(text_);
  size_t start = SelectionStart(), end = SelectionEnd();
  // The selected part is left out of both halves. Typing "x" over positions 1 to 3 of "abcd" joins
  // "a", "x" and "d" and puts the caret at 2.
  std::u32string before = cps.substr(0, start), after = cps.substr(end);
  bool changed = start != end;
  for (char32_t c : DecodeUtf8(utf8)) {
    // Fields for numbers take '.' as the decimal point whatever the keyboard's locale sends.
    if (contentType == ContentType::Decimal && c == U',') c = U'.';
    // Counted without the selection, so a full field still lets selected text be replaced.
    bool full = characterLimit > 0 && before.size() + after.size() >= size_t(characterLimit);
    if (full || !Accepts(uint32_t(c), before, after)) continue;
    // Each accepted character joins the text the next one is judged against: "1.2.3" typed at once
    // into an empty decimal field leaves "1.23".
    before += c;
    changed = true;
  }
  if (changed) Commit(before + after, before.size(), true);
}

void InputField::EraseSelectionOr(int direction) {
  std::u32string cps = DecodeUtf8(text_);
  size_t start = SelectionStart(), end = SelectionEnd();
  // Without a selection the range is widened by one code point in the given direction. At the end
  // of the text in that direction it stays empty, and nothing is erased.
  if (start == end) {
    if (direction < 0 && start > 0) start--;
    if (direction > 0 && end < cps.size()) end++;
  }
  if (start == end) return;
  cps.erase(start, end - start);
  Commit(std::move(cps), start, true);
}

void InputField::Commit(std::u32string text, size_t caret, bool notify) {
  std::string encoded = EncodeUtf8(text);
  // Caret, anchor and blink are reset even when the text turns out the same. The text is stored
  // before the event, so a listener that reads GetText sees the new value.
  caret_ = anchor_ = std::min(caret, text.size());
  blinkStart_ = World::Get().time.unscaledTime;
  if (encoded == text_) return;
  text_ = std::move(encoded);
  ShowText();
  if (notify) onValueChanged.Raise(text_);
}

void InputField::Replace(std::string_view text, bool notify) {
  // Filtered as if typed into an empty field, so that a set text obeys the same rules.
  std::u32string kept;
  for (char32_t c : DecodeUtf8(text)) {
    if (contentType == ContentType::Decimal && c == U',') c = U'.';
    if (characterLimit > 0 && kept.size() >= size_t(characterLimit)) break;
    if (Accepts(uint32_t(c), kept, {})) kept += c;
  }
  // Taken before the call because kept is moved from there, and the order in which arguments are
  // evaluated is not fixed. A caret at 8 lands on 3 when the new text has three code points.
  size_t length = kept.size();
  Commit(std::move(kept), std::min(caret_, length), notify);
}

void InputField::MoveCaret(size_t position, bool extend) {
  caret_ = std::min(position, DecodeUtf8(text_).size());
  // With extend the anchor stays behind, so the selection spans from it to the new caret.
  if (!extend) anchor_ = caret_;
  blinkStart_ = World::Get().time.unscaledTime;
}

void InputField::SetCaretPosition(size_t position) {
  MoveCaret(position, false);
}

void InputField::SelectAll() {
  anchor_ = 0;
  caret_ = DecodeUtf8(text_).size();
}

bool InputField::CaretVisible() const {
  if (!focused_ || anchor_ != caret_) return false;
  // With 0.53 the caret shows until 0.53, hides until 1.06 and then repeats, so 1.2 seconds after
  // the last move it is 0.14 into a shown half. Each edit or move restarts the count, which keeps
  // the caret visible while the player works.
  double half = IsFinite(caretBlinkSeconds) && caretBlinkSeconds > 0 ? caretBlinkSeconds : 0.5;
  double since = World::Get().time.unscaledTime - blinkStart_;
  return std::fmod(std::max(0.0, since), 2 * half) < half;
}

void InputField::ShowText() {
  if (Text* shown = textComponent.Get()) shown->text = text_;
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

Image& InputField::HighlightFor(size_t line) {
  // Each pass either appends an image or replaces a dead one at this index, until the line has a
  // live one. The text component must exist.
  while (highlights_.size() <= line || !highlights_[line]) {
    Image& image = MakeOverlay("Selection", textComponent->ObjectRef(), selectionColor);
    image.Object().SetAsFirstSibling();
    if (highlights_.size() <= line)
      highlights_.push_back(Ref<Image>(&image));
    else
      highlights_[line] = Ref<Image>(&image);
  }
  return *highlights_[line];
}

void InputField::ShowCaret() {
  Text* shown = textComponent.Get();
  // All highlights go off first and the needed ones come back on below, so a shrinking selection
  // leaves none behind.
  for (const Ref<Image>& h : highlights_)
    if (h) h->Object().SetActive(false);
  if (!shown) return;
  bool caretOn = CaretVisible() && IsActiveAndEnabled();
  if (!caretImage_ && caretOn)
    caretImage_ = Ref<Image>(&MakeOverlay("Caret", shown->ObjectRef(), caretColor));
  if (Image* caret = caretImage_.Get()) {
    caret->Object().SetActive(caretOn);
    if (caretOn) {
      Text::CaretSpot spot = shown->CaretAt(caret_);
      float width = IsFinite(caretWidth) && caretWidth > 0 ? caretWidth : 1;
      caret->color = caretColor;
      PlaceAt(caret->Object(), shown->Rect(), spot.bottom - Vec2(width / 2, 0), Vec2(width, spot.height));
    }
  }
  if (!focused_ || anchor_ == caret_ || !IsActiveAndEnabled()) return;
  const Text::Layout& layout = shown->CurrentLayout();
  size_t start = SelectionStart(), end = SelectionEnd();
  for (size_t l = 0; l < layout.lines.size(); l++) {
    const Text::CaretLine& line = layout.lines[l];
    size_t a = std::max(start, line.begin), b = std::min(end, line.end);
    if (a > b || (a == b && !(start <= line.begin && end > line.end))) continue;
    Image& h = HighlightFor(l);
    h.color = selectionColor;
    h.Object().SetActive(true);
    // The x values are indexed from the line's first code point. An empty line has equal ends and
    // is drawn one caret width wide.
    float x0 = line.x[a - line.begin], x1 = line.x[b - line.begin];
    PlaceAt(h.Object(), shown->Rect(), {x0, line.bottom},
            {std::max(x1 - x0, caretWidth), line.top - line.bottom});
  }
}

}  // namespace kb
