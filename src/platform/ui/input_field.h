// A text field: one or more lines of text the player types, with a caret that blinks on real time.
//
// A tap focuses it and places the caret (or, with selectAllOnFocus, selects everything on the
// first tap); a tap anywhere else ends the edit. While focused it reads the UTF-8 typed each frame
// and the editing keys, with key repeat. Typed text passes the content type's filter and the
// character limit; refused characters are dropped quietly, as a keyboard that lacks them would.
// Positions (caret, selection, limit) count code points, never bytes.
#pragma once

#include <string>
#include <string_view>

#include "platform/math/color.h"
#include "platform/scene/event.h"
#include "platform/ui/event_system.h"

namespace kb {

class Graphic;
class Image;
class Text;

enum class ContentType {
  Standard,      // anything printable
  Integer,       // digits with an optional leading '-'
  Decimal,       // digits, an optional leading '-' and one '.' (a typed ',' becomes '.')
  Alphanumeric,  // ASCII letters and digits
};
enum class LineType { SingleLine, MultiLine };

class InputField : public Component, public PointerClickHandler {
 public:
  // Each raises the whole text. onValueChanged: after every change by editing or SetText.
  // onEndEdit: when focus is lost (also after a submit). onSubmit: Enter in a single-line field.
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;
  Event<std::string> onSubmit;

  Ref<Text> textComponent;   // shows the text; the caret and selection are drawn on it
  Ref<Graphic> placeholder;  // enabled while the text is empty
  ContentType contentType = ContentType::Standard;
  LineType lineType = LineType::SingleLine;
  int characterLimit = 0;  // code points; 0 for none
  bool selectAllOnFocus = false;
  bool interactable = true;
  Color caretColor = Color(0.1f, 0.1f, 0.1f, 1);
  Color selectionColor = Color(0.66f, 0.81f, 1, 0.75f);
  float caretWidth = 3;             // canvas units
  float caretBlinkSeconds = 0.53f;  // each of the shown and hidden halves, unscaled time

  const std::string& GetText() const { return text_; }
  // Filtered and limited like typing, then shown; onValueChanged when it changed.
  void SetText(std::string_view text) { Replace(text, true); }
  void SetTextWithoutNotify(std::string_view text) { Replace(text, false); }

  bool IsFocused() const { return focused_; }
  void Focus();
  // Ends the edit: onEndEdit with the text.
  void Unfocus();

  // Code point positions; the selection runs between the anchor and the caret.
  size_t CaretPosition() const { return caret_; }
  void SetCaretPosition(size_t position);
  size_t SelectionStart() const { return std::min(anchor_, caret_); }
  size_t SelectionEnd() const { return std::max(anchor_, caret_); }
  void SelectAll();
  // Whether the caret is drawn this frame (focused, nothing selected, in the blink's shown half).
  bool CaretVisible() const;

  void OnStart() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnPointerClick(const PointerEvent& e) override;

 private:
  void Replace(std::string_view text, bool notify);
  // Typed text replaces the selection, character by character through the filter and limit.
  void Type(std::string_view utf8);
  bool Accepts(uint32_t codepoint, const std::u32string& before, const std::u32string& after) const;
  void EraseSelectionOr(int direction);  // -1 Backspace, +1 Delete
  void MoveCaret(size_t position, bool extend);
  void Commit(std::u32string text, size_t caret, bool notify);
  bool TappedElsewhere() const;
  void HandleKeys();
  void ShowText();
  void ShowCaret();
  Image& HighlightFor(size_t line);

  std::string text_;
  size_t caret_ = 0, anchor_ = 0;  // code points
  bool focused_ = false;
  double blinkStart_ = 0;               // unscaled time of the last edit or caret move
  Ref<Image> caretImage_;               // made on start under the text, shared by clones that copy it
  std::vector<Ref<Image>> highlights_;  // one per selected line, made as needed
};

}  // namespace kb
