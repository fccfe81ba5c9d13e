#pragma once
// A one-line text entry. A click focuses it (the event system then turns on the platform's text
// entry: SDL's text input, which is also the on-screen keyboard on phones and in the browser);
// typed text arrives through the event system, is filtered by contentType (kIntegerNumber takes
// digits and a leading minus only) and cut to characterLimit characters (0: no limit). Every
// change raises onValueChanged; losing focus or submitting raises onEndEdit. The text is shown
// in textComponent with a blinking caret; placeholder shows while the text is empty.

#include <string>
#include <string_view>

#include "platform/core/color.h"
#include "platform/core/enum_names.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace klonkaro::ui {

// Editing keys the input layer forwards while a field has focus.
enum class EditKey { kBackspace, kDelete, kLeft, kRight, kHome, kEnd, kSubmit };

class InputField final : public Selectable, public PointerClickHandler {
 public:
  enum class ContentType { kStandard, kIntegerNumber };

  ContentType contentType = ContentType::kStandard;
  int characterLimit = 0;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  Color caretColor = Color::black();
  float caretWidth = 2;          // pixels
  float caretBlinkRate = 0.85f;  // blinks per second; 0 keeps it on
  EventSink<const std::string&>& onValueChanged = onValueChanged_;
  EventSink<const std::string&>& onEndEdit = onEndEdit_;

  const std::string& text() const { return text_; }
  // Filtered and cut like typed text; moves the caret to the end.
  void SetText(std::string_view text);
  bool isFocused() const { return focused_; }
  // Byte offset of the caret in the text.
  size_t caretPosition() const { return caret_; }

  // From the event system.
  void Insert(std::string_view utf8);
  void HandleKey(EditKey key);
  void Focus();
  void Unfocus();

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEventData& data) override;
  void Reflect(Visitor& v) override;

 private:
  bool Accepts(char32_t c, size_t position) const;
  bool InsertFiltered(std::string_view utf8);
  void Changed();
  void Show();

  std::string text_;
  size_t caret_ = 0;
  bool focused_ = false;
  double focusTime_ = 0;
  Event<const std::string&> onValueChanged_;
  Event<const std::string&> onEndEdit_;
};
KLONKARO_ENUM_NAMES(InputField::ContentType, kStandard, kIntegerNumber)

}  // namespace klonkaro::ui
