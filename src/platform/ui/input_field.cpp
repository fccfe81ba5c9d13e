/*
 * Edits a UTF-8 string at a caret and mirrors it into a Text component. Typed text and SetText
 * share InsertFiltered, while HandleKey edits the string directly; edits that alter the text end
 * in Changed, which refreshes the display and then raises the event. Focus is requested from the
 * EventSystem, and Focus and Unfocus record the outcome. The caret is a byte offset that must stay
 * on a character boundary.
 */
#include "platform/ui/input_field.h"

#include <cmath>

#include "platform/core/utf8.h"
#include "platform/engine/reflect.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/ui/event_system.h"

namespace klonkaro::ui {

KLONKARO_REGISTER_COMPONENT(InputField);

namespace {
size_t CharCount(std::string_view s) {
  size_t n = 0;
  for (; !s.empty(); ++n) s.remove_prefix(DecodeUtf8(s).length);
  return n;
}
}  // namespace

// Control characters, line breaks and tabs included, are refused for every content type. In a
// number nothing may go before the minus: with "-5", a digit is refused at position 0 and accepted
// at 1.
bool InputField::Accepts(char32_t c, size_t position) const {
  if (c < 0x20 || c == 0x7f) return false;
  if (contentType == ContentType::kIntegerNumber) {
    if (c >= '0' && c <= '9') return !(position == 0 && !text_.empty() && text_[0] == '-');
    return c == '-' && position == 0 && (text_.empty() || text_[0] != '-');
  }
  return true;
}

bool InputField::InsertFiltered(std::string_view utf8) {
  bool changed = false;
  size_t count = CharCount(text_);
  while (!utf8.empty()) {
    const Utf8Char c = DecodeUtf8(utf8);
    // Refused characters do not use up the limit: pasting "1a2b3" into an empty number field
    // limited to 3 gives "123".
    if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
    if (Accepts(c.codepoint, caret_)) {
      // A bad byte goes in as U+FFFD, so the text stays valid and the caret steps over whole characters.
      std::string bytes;
      AppendUtf8(bytes, c.codepoint);
      text_.insert(caret_, bytes);
      caret_ += bytes.size();
      ++count;
      changed = true;
    }
    utf8.remove_prefix(c.length);
  }
  return changed;
}

void InputField::Insert(std::string_view utf8) {
  if (InsertFiltered(utf8)) Changed();
}

void InputField::SetText(std::string_view text) {
  std::string before = std::move(text_);
  text_.clear();
  caret_ = 0;
  InsertFiltered(text);
  // Compares the filtered result, so setting "12x" on a number field that holds "12" raises no
  // event. Show still runs because the caret has moved.
  if (text_ != before) {
    Changed();
  } else {
    Show();
  }
}

void InputField::HandleKey(EditKey key) {
  switch (key) {
    case EditKey::kBackspace:
      if (caret_ == 0) return;
      {
        // Steps back over continuation bytes to the character's first byte, so a two-byte letter
        // is removed whole.
        size_t start = caret_ - 1;
        while (start > 0 && IsUtf8Continuation(text_[start])) --start;
        text_.erase(start, caret_ - start);
        caret_ = start;
      }
      Changed();
      break;
    case EditKey::kDelete:
      if (caret_ >= text_.size()) return;
      text_.erase(caret_, DecodeUtf8(std::string_view(text_).substr(caret_)).length);
      Changed();
      break;
    case EditKey::kLeft:
      // The decrement inside the condition moves at least one byte; checking caret_ > 0 first
      // keeps it from wrapping below zero.
      while (caret_ > 0 && IsUtf8Continuation(text_[--caret_])) {
      }
      break;
    case EditKey::kRight:
      caret_ += DecodeUtf8(std::string_view(text_).substr(caret_)).length;
      break;
    case EditKey::kHome:
      caret_ = 0;
      break;
    case EditKey::kEnd:
      caret_ = text_.size();
      break;
    case EditKey::kSubmit:
      world().Service<EventSystem>().SetFocus(nullptr);
      break;
  }
  // Restarts the blink so the caret is visible right after a key; the second Show applies it.
  focusTime_ = Time::unscaledTime();
  Show();
}

void InputField::Changed() {
  Show();
  onValueChanged_.Raise(text_);
}

void InputField::Focus() {
  if (focused_) return;
  focused_ = true;
  caret_ = text_.size();
  focusTime_ = Time::unscaledTime();
  Show();
}

void InputField::Unfocus() {
  // Clearing focused_ before the event keeps a nested call from raising onEndEdit twice.
  if (!focused_) return;
  focused_ = false;
  Show();
  onEndEdit_.Raise(text_);
}

void InputField::Show() {
  if (Text* t = textComponent.get()) {
    t->text = text_;
    // The caret is on for the first half of each cycle: at 0.85 blinks per second, about 0.59 s on
    // and 0.59 s off.
    bool on = focused_ && (caretBlinkRate <= 0 ||
                           std::fmod((Time::unscaledTime() - focusTime_) * caretBlinkRate, 1.0) < 0.5);
    if (on) {
      t->SetCaret(caret_, caretColor, caretWidth);
    } else {
      t->SetCaret(std::nullopt);
    }
  }
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::Awake() {
  Selectable::Awake();
  caret_ = text_.size();
  Show();
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  // Refreshed every frame, as the blink depends on the time.
  Show();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // Only the focused field may clear the focus; otherwise disabling one field would take it from
  // another.
  if (focused_) world().Service<EventSystem>().SetFocus(nullptr);
}

void InputField::OnPointerClick(const PointerEventData& data) {
  if (data.button == 0 && IsInteractable()) world().Service<EventSystem>().SetFocus(this);
}

void InputField::Reflect(Visitor& v) {
  Selectable::Reflect(v);
  v.Field("text", text_);
  v.Field("contentType", contentType);
  v.Field("characterLimit", characterLimit);
  v.Field("textComponent", textComponent);
  v.Field("placeholder", placeholder);
  v.Field("caretColor", caretColor);
  v.Field("caretWidth", caretWidth);
  v.Field("caretBlinkRate", caretBlinkRate);
}

}  // namespace klonkaro::ui
